#pragma once
// An edit box for a masked identifier (CPF, CNPJ, telephone): the mask's literals are shown, the
// value is the digits alone (see shell/principal/CamposMascarados.h).
//
// `editado` is sent for the user's own changes only (not for defineValor). `saiu` is sent when
// the focus leaves for another field of the same window; a focus lost to another window or a
// popup (a message box, a menu) does not count, so a check that shows a box cannot loop.

#include <QLineEdit>

#include <functional>

namespace tavro {

class TCampoMascarado : public QLineEdit {
    Q_OBJECT
public:
    TCampoMascarado(const QString& mascara, QWidget* parent = nullptr);

    const QString& mascara() const { return mascara_; }
    QString valor() const;
    void defineValor(const QString& valor);

Q_SIGNALS:
    void editado(const QString& valor);
    void saiu();

protected:
    void focusOutEvent(QFocusEvent* evento) override;

private:
    QString mascara_;
    bool definindo_ = false;
};

// When the field is left with a value `aceito` refuses: the error box `mensagem` and the focus
// back in the field. The check runs once the focus change is over.
void ValidaAoSair(TCampoMascarado* campo, std::function<bool(const QString&)> aceito,
                  const QString& mensagem);

}  // namespace tavro
