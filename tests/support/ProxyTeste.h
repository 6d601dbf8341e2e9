#pragma once
// A real HTTP proxy for the tests: tinyproxy, started in the foreground on a free loopback port
// with its own configuration and log in a temporary folder, optionally demanding Basic proxy
// authentication, and stopped when the object goes.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace tavro::teste {

// A loopback port nobody listens on at the moment of the call (a connection to it is refused,
// unless someone takes it meanwhile).
quint16 PortaLivre();

class ProxyTeste {
public:
    // Without a user, no authentication. Check iniciado() (and erro() for why not).
    explicit ProxyTeste(const QString& usuario = QString(), const QString& senha = QString());
    ~ProxyTeste();
    ProxyTeste(const ProxyTeste&) = delete;
    ProxyTeste& operator=(const ProxyTeste&) = delete;

    bool iniciado() const { return porta_ != 0; }
    const QString& erro() const { return erro_; }
    quint16 porta() const { return porta_; }
    // What tinyproxy has logged so far.
    QString log() const;

private:
    bool tenta(const QString& programa, const QString& usuario, const QString& senha);

    QTemporaryDir pasta_;
    QProcess processo_;
    quint16 porta_ = 0;
    QString erro_;
};

}  // namespace tavro::teste
