#pragma once
// The institution dialog: name, CNPJ, responsible person, telephone and e-mail of an
// indirect-administration institution, for adding and for editing.
//
// "Confirmar" checks, stopping at the first failure (error box, focus on the field, the dialog
// stays open): the name is filled, the CNPJ is filled, the CNPJ is valid. Leaving the CNPJ field
// with an invalid number shows "CNPJ inválido." and brings the focus back (not when the focus
// goes to one of the two buttons: "Confirmar" checks it itself, "Cancelar" drops it). Enter
// moves to the next field, from the last one to "Confirmar", the default button; Enter on a
// button presses it. Masked fields keep their digits only.

#include "model/OperacoesInstituicao.h"

#include <QDialog>

#include <memory>

class QLineEdit;
class QPushButton;

namespace tavro {

class TfrmDadosInstIndi : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDadosInstIndi(QWidget* parent = nullptr);

    // Fills the fields from the institution; empties them for null.
    void preenche(const TInstituicao* instituicao);
    // The entered data as a new institution: kind "I", level 2, code 0.
    std::unique_ptr<TInstituicao> instituicao() const;

    // Runs the dialog modally; the entered institution, or null when cancelled.
    static std::unique_ptr<TInstituicao> Executa(QWidget* parent, const QString& titulo,
                                                 const TInstituicao* inicial);

    // The checks of "Confirmar"; closes with success when they pass.
    void confirma();
    // The check made when the CNPJ field loses the focus; true when the number is accepted.
    bool verificaCnpj();

    QLineEdit* edtNome;
    QLineEdit* mskCNPJ;
    QLineEdit* edtResponsavel;
    QLineEdit* mskTelefone;
    QLineEdit* edtEmail;
    QPushButton* btnConfirmar;
    QPushButton* btnCancelar;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool verificando_ = false;
};

// The digits typed into a masked field: the mask's literals dropped, unfilled positions at the
// end dropped, unfilled positions between digits kept as spaces.
QString ValorCampoMascarado(const QLineEdit* campo);

// Asks through the dialog, parented to `pai`.
class FonteDadosInstituicaoDialogo : public FonteDadosInstituicao {
public:
    explicit FonteDadosInstituicaoDialogo(QWidget* pai = nullptr) : pai_(pai) {}
    std::unique_ptr<TInstituicao> pedeDados(const QString& titulo,
                                            const TInstituicao* inicial) override {
        return TfrmDadosInstIndi::Executa(pai_, titulo, inicial);
    }

private:
    QWidget* pai_;
};

}  // namespace tavro
