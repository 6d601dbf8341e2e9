#pragma once
// One HTTP client for the requests of a transmission, so that what is set on it (service
// credentials, proxy, cookies) holds for every request made through it.
//
// A request runs asynchronously while the caller waits in a local event loop: the window keeps
// painting, and events of the thread (timers, other sockets) go on being served. Input events
// are served too, so a window that makes a request disables what must not be clicked meanwhile.
// A request whose transfer makes no progress for the time limit (120 seconds unless set
// otherwise: no byte of the body sent, no response headers, no byte of the response body) is
// abandoned as a transport failure; a slow transfer that goes on is never cut.
//
// The service credentials are given only when the server asks for them with a 401 challenge,
// once per request: a second challenge means they were refused. The proxy's Basic credentials
// are given the same way on its 407 challenge. Redirects are not followed.

#include "base/Excecao.h"
#include "transmission/ConfiguracaoProxy.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <chrono>
#include <memory>
#include <string>

class QNetworkAccessManager;

namespace tavro {

// A request that did not reach a complete 2xx answer: no connection, a refused proxy or
// server authentication, an HTTP error status, a stalled transfer. The class name given to the
// log is the kind of failure (Qt's error name, "HttpStatus" or "TimeoutError").
class EFalhaHttp : public Excecao {
public:
    EFalhaHttp(std::string tipo, QString mensagem)
        : Excecao(std::move(mensagem)), tipo_(std::move(tipo)) {}
    const char* nomeClasse() const override { return tipo_.c_str(); }

private:
    std::string tipo_;
};

class ClienteHttp {
public:
    static constexpr std::chrono::milliseconds LimitePadrao{120000};

    ClienteHttp();
    ~ClienteHttp();
    ClienteHttp(const ClienteHttp&) = delete;
    ClienteHttp& operator=(const ClienteHttp&) = delete;

    // The credentials answered on a 401 challenge.
    void defineCredenciais(const QString& usuario, const QString& senha);
    // The proxy of the next requests; an empty server means a direct connection (the
    // system's proxy settings are never applied behind the user's back).
    void defineProxy(const ParametrosProxy& proxy);
    const ParametrosProxy& proxy() const { return proxy_; }
    void defineLimiteSemProgresso(std::chrono::milliseconds limite) { limite_ = limite; }

    // POSTs `corpo` and returns the response body. The headers are Accept "text/html, */*",
    // User-Agent "Mozilla/3.0 (compatible; Indy Library)" and the given Content-Type. Raises
    // EFalhaHttp.
    QByteArray posta(const QUrl& endereco, const QByteArray& tipoConteudo, const QByteArray& corpo);

private:
    std::unique_ptr<QNetworkAccessManager> rede_;
    QString usuario_;
    QString senha_;
    ParametrosProxy proxy_;
    std::chrono::milliseconds limite_ = LimitePadrao;
};

}  // namespace tavro
