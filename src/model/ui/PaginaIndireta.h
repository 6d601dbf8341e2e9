#pragma once
// The indirect-administration page: "Instituições de Administração Indireta", a one-column list
// of the institutions (heading "Nome") and the buttons "Adicionar", "Editar" and "Excluir".
//
// The list follows the institution list by itself (it observes it). "Editar" and "Excluir" act
// on the institution of the current list row and are enabled only while there is one. A double
// click or Enter on a row asks the main window to go to that institution (irPara).
//
// The page works on the declaration's context (Declaracao::contextoInstituicoes()) and must not
// outlive the declaration.

#include "model/OperacoesInstituicao.h"

#include <QWidget>

#include <memory>

class QPushButton;
class QTableWidget;

namespace tavro {

class TfrmPaginaIndireta : public QWidget {
    Q_OBJECT
public:
    explicit TfrmPaginaIndireta(const ContextoInstituicoes& contexto, QWidget* parent = nullptr);
    ~TfrmPaginaIndireta() override;

    // Where the institution data are asked (the dialog by default; a script in tests). Not
    // owned; null puts the dialog back.
    void defineFonte(FonteDadosInstituicao* fonte);

    // Redraws the list and the buttons' enabled states.
    void atualiza();
    // The institution of the current list row, or null.
    TInstituicao* instituicaoAtual() const;

    void adiciona();
    void edita();
    void exclui();

    QTableWidget* lista() const { return lista_; }
    QPushButton* btnAdicionar;
    QPushButton* btnEditar;
    QPushButton* btnExcluir;

Q_SIGNALS:
    // An institution was added, edited or deleted (the declaration is already marked changed).
    void alterado();
    // Go to the node: collapse the tree under the root, select the node and expand it.
    void irPara(const tavro::TNodo* nodo);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    ContextoInstituicoes contexto_;
    std::unique_ptr<FonteDadosInstituicao> dialogo_;
    FonteDadosInstituicao* fonte_;
    QTableWidget* lista_;
    int observador_;
};

}  // namespace tavro
