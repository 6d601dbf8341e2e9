#pragma once
// The institution page: "Dados da Instituição" in a group captioned "Instituição de
// administração indireta" (or "... direta" for an institution of kind "D"), its five fields
// read-only, and the buttons "Editar" and "Excluir".
//
// Bound to one institution with vincula(); it lets go of it by itself when the institution
// leaves the list (deleted here, elsewhere, or freed with its branch). Works on the declaration's
// context and must not outlive the declaration.

#include "model/OperacoesInstituicao.h"

#include <QWidget>

#include <memory>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace tavro {

class TfrmPaginaInstituicao : public QWidget {
    Q_OBJECT
public:
    explicit TfrmPaginaInstituicao(const ContextoInstituicoes& contexto, QWidget* parent = nullptr);
    ~TfrmPaginaInstituicao() override;

    void defineFonte(FonteDadosInstituicao* fonte);
    // Shows the institution (null empties the page).
    void vincula(TInstituicao* instituicao);
    TInstituicao* instituicao() const { return instituicao_; }
    // Fills the fields again from the institution.
    void atualiza();

    void edita();
    void exclui();

    QGroupBox* grupo;
    QLineEdit* edtNome;
    QLineEdit* edtCNPJ;
    QLineEdit* edtResponsavel;
    QLineEdit* edtTelefone;
    QLineEdit* edtEmail;
    QPushButton* btnEditar;
    QPushButton* btnExcluir;

Q_SIGNALS:
    void alterado();

private:
    ContextoInstituicoes contexto_;
    std::unique_ptr<FonteDadosInstituicao> dialogo_;
    FonteDadosInstituicao* fonte_;
    TInstituicao* instituicao_ = nullptr;
    int observador_;
};

// "(99)9999-9999" for ten digits; other texts unchanged.
QString FormataTelefone(const QString& digitos);

}  // namespace tavro
