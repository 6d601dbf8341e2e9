#pragma once
// The proxy settings of the uploads, kept in "Proxy.ini" in the program folder (section
// [Proxy]); they may follow the system's proxy instead of naming one.
//
//   UseProxy             flag, default 0: written 1 exactly when the server is not empty
//   UseWindowsSettings   flag, default 1: follow the system's proxy
//   ProxyServer          text, default: what the parameters already hold
//   ProxyPort            integer, default: what the parameters already hold
//   BasicAuthentication  flag, default 0
//   ProxyUsername        text, default empty; written empty without authentication
//   ProxyPassword        the password's encrypted text form (CriptografaTexto), default empty;
//                        written empty without authentication
// Flags are written "1" and "0"; any non-zero integer reads as true.
//
// The system's proxy is, on Windows, the current user's Internet Settings value "ProxyServer";
// elsewhere the environment's http_proxy (or HTTP_PROXY). Its form is host ":" port; off
// Windows a leading "http://", user credentials before "@" and a trailing "/" are dropped
// first, as that variable usually carries them. Whether the system proxy is switched on is not
// consulted.

#include <QString>

namespace tavro {

// What the HTTP client uses to reach the service through a proxy.
struct ParametrosProxy {
    QString servidor;  // empty: no proxy
    int porta = 0;
    bool autenticacao = false;  // Basic proxy authentication
    QString usuario;
    QString senha;

    bool operator==(const ParametrosProxy&) const = default;
};

// Program folder + "Proxy.ini".
QString ArquivoProxy();

// Reads the system's proxy value (see above): false, with empty server and port 0, when there
// is none. Raises EConversao when the part after the first ":" is not a decimal port.
bool LeProxySistema(ParametrosProxy& sistema);
// The same rule on a given value (what the registry or the environment holds).
bool InterpretaProxySistema(const QString& valor, ParametrosProxy& sistema);

// The settings file with the flag "UseWindowsSettings" as last read or chosen in the dialog.
class ConfiguracaoProxy {
public:
    explicit ConfiguracaoProxy(QString arquivoIni = ArquivoProxy());

    // Fills the parameters from the file. Without "UseProxy": no proxy at all. Following the
    // system: its server and port, or none when it has none (and "UseWindowsSettings" = 1 is
    // written back when it has one); otherwise the file's server and port. In both cases the
    // authentication, user and decrypted password come from the file. Raises Excecao
    // "Base64: Incorrect string format" on a damaged password and EConversao on a system value
    // whose port is not a number.
    void CarregaProxy(ParametrosProxy& parametros);
    // Writes every key; `usaSistema` is the state of "follow the system's proxy". Raises Excecao
    // when the file cannot be written.
    void GravaProxy(const ParametrosProxy& parametros, bool usaSistema);

    bool usaSistema() const { return usaSistema_; }
    void defineUsaSistema(bool usa) { usaSistema_ = usa; }
    const QString& arquivo() const { return arquivo_; }

private:
    QString arquivo_;
    // Until a file that sets a proxy is read, the dialog starts with its own server and port.
    bool usaSistema_ = false;
};

}  // namespace tavro
