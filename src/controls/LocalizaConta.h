#pragma once
// The account search dialog, "Procurar conta": the choice "Pesquisar por" (by code or by
// name), the text field "Texto", OK and "Cancelar". By code the field takes the account
// number's digits under the mask 9.99.99.99.99.99 (any place may stay blank); by name it is
// free. Changing the choice switches the mask, clears the text and gives the field the focus.

#include <QDialog>

class QLineEdit;
class QRadioButton;

namespace tavro {

// The account-code mask in Qt's notation: optional digits, blanks shown as spaces.
inline const QString MascaraCodigoConta = QStringLiteral("0.00.00.00.00.00; ");

// The characters at the digit places of a text shown under the mask ("1.1 .  ..." gives
// "11" and nine blanks): the account number with blanks for the places left empty.
QString DigitosDaMascara(const QString& exibido);
// The inverse: the separators of the mask put back between the digits.
QString TextoNaMascara(const QString& digitos);

class TfrmLocalizaConta : public QDialog {
    Q_OBJECT
public:
    explicit TfrmLocalizaConta(QWidget* parent = nullptr);

    int modo() const;  // 0 by code, 1 by name
    // Sets the choice and its mask, with an empty text.
    void defineModo(int modo);
    // By code: the account number's 11 places, digits or blanks (the separators left out);
    // by name: the text as typed.
    QString texto() const;
    void defineTexto(const QString& texto);

    QLineEdit* campoTexto() const { return edtTexto_; }
    QRadioButton* opcaoCodigo() const { return rbCodigo_; }
    QRadioButton* opcaoNome() const { return rbNome_; }

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void aplicaModo();

    QRadioButton* rbCodigo_;
    QRadioButton* rbNome_;
    QLineEdit* edtTexto_;
};

}  // namespace tavro
