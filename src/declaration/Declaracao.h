#pragma once
// The open declaration: the one object the main window, the file layer, the calculated values
// and the critique rules work on. It holds the general data, the unsaved-changes flag, the
// current file and the folder tree (later: institutions, municipality data, demonstrative,
// calculated values, critique results). Windows bind to it; it never reads a widget.
//
// Invariant: DadosAlterados is set by every change of the data and cleared only by a successful
// save or by the version check after opening.

#include "declaration/DadosGerais.h"
#include "model/Arvore.h"
#include "model/Metadados.h"

#include <QObject>
#include <QString>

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
    bool dadosAlterados_ = false;
    QString arquivoAtual_;
};

}  // namespace tavro
