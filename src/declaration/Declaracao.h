#pragma once
// The open declaration: the one object the main window, the file layer, the calculated values
// and the critique rules work on. It holds the general data, the unsaved-changes flag, the
// current file, the folder tree, the indirect-administration institutions, the municipality's
// reference data, the education-function demonstrative and the numbers of the critiques inhibited
// for the municipality. Windows bind to it; it never reads a widget.
//
// Invariant: DadosAlterados is set by every change of the data and cleared only by a successful
// save or by the version check after opening.

#include "declaration/DadosGerais.h"
#include "model/Arvore.h"
#include "model/DadosMunicipio.h"
#include "model/DemonstrativoFuncao.h"
#include "model/Instituicao.h"
#include "model/Metadados.h"
#include "model/OperacoesInstituicao.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace tavro {

class Declaracao : public QObject {
    Q_OBJECT
public:
    explicit Declaracao(Metadados& metadados, QObject* parent = nullptr);
    ~Declaracao() override;

    Metadados& metadados() const { return metadados_; }
    int ano() const { return metadados_.ano; }
    int periodo() const { return metadados_.periodo; }

    DadosGerais& gerais() { return gerais_; }
    const DadosGerais& gerais() const { return gerais_; }

    TArvore& arvore() { return arvore_; }
    const TArvore& arvore() const { return arvore_; }

    // The institutions in the order of their branches; the tree owns them.
    TListaInstituicao& instituicoes() { return instituicoes_; }
    const TListaInstituicao& instituicoes() const { return instituicoes_; }
    // What the institution operations work on: this tree and list, the changed flag, and the
    // folders' edit notification.
    ContextoInstituicoes contextoInstituicoes();
    // The folders' edit notification: sets DadosAlterados.
    TArvore::NotificacaoPasta notificacaoPastas();

    // The municipality's reference data (population, enrolments, transfers...).
    const TDadosMunicipio& municipio() const { return municipio_; }
    // Reads them for the chosen UF and municipality (Excecao when a reference table cannot be
    // read: the caller shows it when the municipality is chosen).
    void carregaDadosMunicipio();

    // The education-function demonstrative grid; its typed edits set DadosAlterados.
    TDemonstrativoFuncao& demonstrativo() { return demonstrativo_; }
    const TDemonstrativoFuncao& demonstrativo() const { return demonstrativo_; }

    // The numbers of the critique rules switched off for this municipality, as decimal texts in
    // the order of the inhibited-critiques table (a number listed twice stays twice). Loaded
    // once the municipality is known; a verification run reads it, never changes it.
    const QStringList& criticasInibidas() const { return criticasInibidas_; }
    void defineCriticasInibidas(QStringList numeros) { criticasInibidas_ = std::move(numeros); }

    bool dadosAlterados() const { return dadosAlterados_; }
    // Sets DadosAlterados and tells the observers that the declaration changed.
    void marcaAlteracao();
    void defineDadosAlterados(bool alterados);

    const QString& arquivoAtual() const { return arquivoAtual_; }
    void defineArquivoAtual(const QString& caminho);

    // Tells the observers that something changed without touching DadosAlterados (a selection,
    // a file name): the main window recomputes its enabled states.
    void notificaMudanca() { Q_EMIT mudou(); }

Q_SIGNALS:
    void mudou();
    void dadosAlteradosMudou(bool alterados);

private:
    Metadados& metadados_;
    DadosGerais gerais_;
    TArvore arvore_;
    // After the tree: destroyed first, so the institutions freed with the tree find no list.
    TListaInstituicao instituicoes_;
    TDadosMunicipio municipio_;
    TDemonstrativoFuncao demonstrativo_;
    QStringList criticasInibidas_;
    bool dadosAlterados_ = false;
    QString arquivoAtual_;
};

}  // namespace tavro
