#pragma once
// The proxy settings dialog "Configuração de Proxy": follow the system's proxy or name a server
// and port, with optional Basic proxy authentication. Confirming writes "Proxy.ini"; cancelling
// changes nothing.
//
// Following the system's proxy (the check box; "do Windows" on Windows, "do sistema"
// elsewhere) disables the server and port and shows the system's values (empty and 0 when it
// has none); clearing it enables them and puts the focus on the server. The user and password
// are enabled exactly while "Autenticação" is checked. A server named by hand needs a port
// from 1 to 65535. Enter in a field moves to the next one; on a button it presses it ("Ok" is
// the default).
//
// 400 pixels wide; 320 high with the warning band "Por favor, verifique as configurações de
// Proxy." (shown just before a transmission), 275 without it.

#include "transmission/ConfiguracaoProxy.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tavro {

class TNumberEdit;

class TfrmConfiguracaoProxy : public QDialog {
    Q_OBJECT
public:
    explicit TfrmConfiguracaoProxy(ConfiguracaoProxy& configuracao, QWidget* parent = nullptr);

    // The fields from the parameters and the remembered "follow the system" flag; the band
    // shown or not.
    void preenche(const ParametrosProxy& parametros, bool aviso);
    // What the dialog holds now.
    ParametrosProxy parametros() const;

    QLabel* panWarning;
    QCheckBox* chbConfiguracoesWindows;
    QLineEdit* edtServidorProxy;
    TNumberEdit* edtPorta;
    QGroupBox* grpAutenticacao;
    QCheckBox* chbAutenticacao;
    QLineEdit* edtUsuario;
    QLineEdit* edtSenha;
    QPushButton* btnOk;
    QPushButton* btnCancelar;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void aplicaRegraSistema();
    void aplicaRegraAutenticacao();
    void confirma();

    ConfiguracaoProxy& configuracao_;
};

// Loads "Proxy.ini" into `parametros` (a temporary set when null) and shows the dialog; on
// "&Ok" the parameters take the dialog's values, the file is written and the result is true.
// On "&Cancelar" the parameters keep what was loaded and the result is false. A file that
// cannot be read raises as CarregaProxy does (the caller shows it); one that cannot be written
// is shown in an error box and the dialog stays open.
bool EditaProxy(ConfiguracaoProxy& configuracao, ParametrosProxy* parametros, bool aviso,
                QWidget* parent = nullptr);

}  // namespace tavro
