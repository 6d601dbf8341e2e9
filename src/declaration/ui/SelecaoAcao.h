#pragma once
// The opening screen and the open-only file list: the saved declarations, sortable by
// municipality or state, and (on the opening screen) the choice to create a new one.

#include "declaration/ListaArquivos.h"

#include <QDialog>

class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tavro {

class TfrmSelecaoAcao : public QDialog {
    Q_OBJECT
public:
    enum Modo { Abertura = 0, SomenteAbrir = 1 };
    enum class Acao { Cancelada, Nova, Abrir };

    // `arquivoIni` keeps the sort order between runs.
    TfrmSelecaoAcao(Modo modo, const QString& pasta, const QString& arquivoIni,
                    QWidget* parent = nullptr);

    // Shows the dialog modally; the chosen file is in arquivoEscolhido() for Acao::Abrir.
    Acao executa();
    QString arquivoEscolhido() const;

    // For tests and keyboard users alike.
    int linhas() const;
    QStringList municipios() const;
    bool okHabilitado() const;
    void clicaCabecalho(int coluna);  // 1 "Municípios", 2 "UF"

private:
    void preenche();
    void atualizaOk();
    QString caminhoDe(const QTreeWidgetItem* item) const;

    Modo modo_;
    QString arquivoIni_;
    std::vector<EntradaArquivo> entradas_;
    OrdemLista ordem_;
    QRadioButton* novo_;
    QRadioButton* abrir_;
    QTreeWidget* lista_;
    QPushButton* ok_;
};

}  // namespace tavro
