/*
 * Wraps a QNetworkAccessManager to make one blocking POST per call. A local event loop runs until
 * the reply finishes, under a watchdog that measures inactivity rather than total time. Server and
 * proxy challenges are each answered once, with the credentials and proxy set earlier through
 * defineCredenciais and defineProxy. A timeout, a network error or a status outside 200 to 299
 * becomes an EFalhaHttp named after its cause.
 */
#include "transmission/ClienteHttp.h"

#include <QAuthenticator>
#include <QEventLoop>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace tavro {

namespace {

QNetworkProxy ProxyQt(const ParametrosProxy& p) {
    // An empty server means a direct connection, not the system's proxy settings.
    if (p.servidor.isEmpty()) {
        return QNetworkProxy(QNetworkProxy::NoProxy);
    }
    QNetworkProxy proxy(QNetworkProxy::HttpProxy, p.servidor, static_cast<quint16>(p.porta));
    if (p.autenticacao) {
        proxy.setUser(p.usuario);
        proxy.setPassword(p.senha);
    }
    return proxy;
}

}  // namespace

ClienteHttp::ClienteHttp() : rede_(std::make_unique<QNetworkAccessManager>()) {
    // Direct until defineProxy is called.
    rede_->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    // Redirects are not followed: a 3xx reply reaches the status check and fails as HttpStatus.
    rede_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

ClienteHttp::~ClienteHttp() = default;

void ClienteHttp::defineCredenciais(const QString& usuario, const QString& senha) {
    usuario_ = usuario;
    senha_ = senha;
}

void ClienteHttp::defineProxy(const ParametrosProxy& proxy) {
    proxy_ = proxy;
    // proxy_ is kept for the proxy challenge handler, which supplies its user and password.
    rede_->setProxy(ProxyQt(proxy));
}

QByteArray ClienteHttp::posta(const QUrl& endereco, const QByteArray& tipoConteudo,
                              const QByteArray& corpo) {
    QNetworkRequest pedido(endereco);
    pedido.setHeader(QNetworkRequest::ContentTypeHeader, tipoConteudo);
    pedido.setRawHeader("Accept", "text/html, */*");
    pedido.setRawHeader("User-Agent", "Mozilla/3.0 (compatible; Indy Library)");

    // Each challenge is answered once per request: a second one means the answer was refused,
    // and the request then ends with the authentication error.
    int desafiosServidor = 0;
    int desafiosProxy = 0;
    // The receiver of both handlers: destroying it when posta returns disconnects them, since they
    // capture these local counters by reference on a manager that outlives the call.
    QObject contexto;
    QObject::connect(rede_.get(), &QNetworkAccessManager::authenticationRequired, &contexto,
                     [&](QNetworkReply*, QAuthenticator* autenticador) {
                         // Left unanswered, the authenticator stays empty and Qt ends the reply
                         // with an authentication error.
                         if (desafiosServidor++ == 0) {
                             autenticador->setUser(usuario_);
                             autenticador->setPassword(senha_);
                         }
                     });
    QObject::connect(rede_.get(), &QNetworkAccessManager::proxyAuthenticationRequired, &contexto,
                     [&](const QNetworkProxy&, QAuthenticator* autenticador) {
                         // A proxy configured without authentication is never answered, so its
                         // challenge ends the request.
                         if (desafiosProxy++ == 0 && proxy_.autenticacao) {
                             autenticador->setUser(proxy_.usuario);
                             autenticador->setPassword(proxy_.senha);
                         }
                     });

    // Deleted directly once the loop has returned: no signal of it is being delivered then, and
    // a program without a running main loop (tavro-cli) would never reach a deferred delete.
    const std::unique_ptr<QNetworkReply> resposta(rede_->post(pedido, corpo));
    QEventLoop laco;
    QTimer vigia;
    vigia.setSingleShot(true);
    // Inactivity only: with a limit of 30000 ms, an upload that reports progress every few seconds
    // may take far longer.
    vigia.setInterval(limite_);
    bool esgotado = false;
    const auto progresso = [&vigia](qint64, qint64) { vigia.start(); };
    QObject::connect(resposta.get(), &QNetworkReply::uploadProgress, &vigia, progresso);
    QObject::connect(resposta.get(), &QNetworkReply::downloadProgress, &vigia, progresso);
    QObject::connect(resposta.get(), &QNetworkReply::metaDataChanged, &vigia,
                     [&vigia] { vigia.start(); });
    // The flag is set before abort, because abort finishes the reply with a cancel error that
    // would otherwise be reported as a network failure.
    QObject::connect(&vigia, &QTimer::timeout, resposta.get(), [&esgotado, &resposta] {
        esgotado = true;
        resposta->abort();
    });
    QObject::connect(resposta.get(), &QNetworkReply::finished, &laco, &QEventLoop::quit);
    vigia.start();
    // A reply that already finished has emitted its finished signal, and the loop would wait for
    // it forever.
    if (!resposta->isFinished()) {
        laco.exec();
    }
    vigia.stop();

    // Checked before error(), which for an aborted reply reports the cancellation instead.
    if (esgotado) {
        // For example, a limit of 1500 ms reads "1.5 segundos".
        throw EFalhaHttp("TimeoutError",
                         QStringLiteral("Nenhum dado foi trocado com o servidor em %1 segundos.")
                             .arg(static_cast<double>(limite_.count()) / 1000.0));
    }
    if (resposta->error() != QNetworkReply::NoError) {
        // The Qt enum name, such as HostNotFoundError; an unnamed value falls back to
        // "NetworkError".
        const char* nome =
            QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(resposta->error());
        throw EFalhaHttp(nome != nullptr ? nome : "NetworkError", resposta->errorString());
    }
    // A missing status attribute gives 0, which fails the range check.
    const int status = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299) {
        const QString motivo =
            resposta->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        throw EFalhaHttp("HttpStatus", QStringLiteral("O servidor respondeu com o código HTTP "
                                                      "%1 %2.")
                                           .arg(status)
                                           .arg(motivo));
    }
    return resposta->readAll();
}

}  // namespace tavro
