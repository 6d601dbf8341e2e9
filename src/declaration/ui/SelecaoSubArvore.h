#pragma once
// The scope dialog of the CSV export and import: everything, or the node selected in the tree
// with every node below it.

#include "declaration/EscopoArvore.h"

#include <QDialog>

#include <optional>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace tavro {

class TfrmSelecaoSubArvore : public QDialog {
    Q_OBJECT
public:
    // `titulo`: "Exportar para arquivo..." or "Importar arquivo".
    explicit TfrmSelecaoSubArvore(const QString& titulo, QWidget* parent = nullptr);

    // Shows the dialog modally; the choice, or nullopt when cancelled.
    std::optional<EscopoArvore> executa();
    EscopoArvore escopo() const;

    QGroupBox* rdgImporta = nullptr;
    QRadioButton* rbtTodos = nullptr;
    QRadioButton* rbtSelecionado = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancelar = nullptr;
};

}  // namespace tavro
