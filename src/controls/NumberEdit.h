#pragma once
// TNumberEdit: a single-line, right-aligned edit box holding a number. While it has the focus it
// shows the plain number for typing (1234,5, all selected on entry); when the focus leaves, the
// text is cleaned and read (RegrasNumero.h) and shown again through Mask (1.234,50 with
// "#,##0.00"; nothing for 0 with "#########").
//
// A text that still is not a number after cleaning (a lone sign, two decimal separators)
// leaves Value as it was and shows it again.
//
// Change notification: the line edit's textChanged, as for any edit box, plus valueChanged when
// Value itself changes. While the box has the focus Value already answers with the number being
// typed, so an action that reads it without taking the focus away sees what the user typed.

#include <QLineEdit>

namespace tavro {

class TNumberEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumberEdit(QWidget* parent = nullptr);

    double Value() const;
    // Stores the number and shows it: in the display form, or in the typing form while the box
    // has the focus (so that leaving it does not round the number to the pattern).
    void SetValue(double valor);
    QString Mask() const { return mascara_; }
    void SetMask(const QString& mascara);

Q_SIGNALS:
    void valueChanged(double valor);

protected:
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void mostra();
    void leTexto();

    double valor_ = 0.0;
    QString mascara_;
    bool digitando_ = false;
};

}  // namespace tavro
