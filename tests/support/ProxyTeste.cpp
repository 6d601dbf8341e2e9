/*
 * Finds tinyproxy on the PATH or in /usr/sbin, then makes up to five tries to start it, each on a
 * fresh free port with a new configuration and log in the object's temporary folder. A try
 * succeeds only when the log shows tinyproxy accepting connections while it still runs. Only then
 * is porta_ set, so iniciado() reports success, and erro_ keeps the reason the last try failed.
 * The destructor asks the process to stop and kills it if it has not stopped within five seconds.
 */
#include "support/ProxyTeste.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QThread>

namespace tavro::teste {

// Port 0 asks the system for an unused port. The server closes on return, which leaves that port
// free again.
quint16 PortaLivre() {
    QTcpServer servidor;
    servidor.listen(QHostAddress::LocalHost, 0);
    return servidor.serverPort();
}

ProxyTeste::ProxyTeste(const QString& usuario, const QString& senha) {
    QString programa = QStandardPaths::findExecutable(QStringLiteral("tinyproxy"));
    if (programa.isEmpty()) {
        programa = QStandardPaths::findExecutable(QStringLiteral("tinyproxy"),
                                                  {QStringLiteral("/usr/sbin")});
    }
    if (programa.isEmpty()) {
        erro_ = QStringLiteral("tinyproxy não encontrado (scripts/setup o instala)");
        return;
    }
    // The loop stops at the first try that sets porta_. A try whose program did not start at all
    // is also retried.
    for (int tentativa = 0; tentativa < 5 && !iniciado(); ++tentativa) {
        tenta(programa, usuario, senha);
    }
}

bool ProxyTeste::tenta(const QString& programa, const QString& usuario, const QString& senha) {
    // Another process may take the port before tinyproxy does: the caller then tries again.
    const quint16 porta = PortaLivre();
    QByteArray configuracao = "Port " + QByteArray::number(porta) +
                              "\nListen 127.0.0.1\nTimeout 60\nMaxClients 20\nAllow 127.0.0.1\n"
                              "LogLevel Info\nLogFile \"" +
                              pasta_.filePath(QStringLiteral("tinyproxy.log")).toUtf8() + "\"\n";
    if (!usuario.isEmpty()) {
        configuracao += "BasicAuth " + usuario.toUtf8() + ' ' + senha.toUtf8() + '\n';
    }
    // Removing the previous try's log keeps its "Accepting connections" line from being taken as
    // this try's.
    QFile::remove(pasta_.filePath(QStringLiteral("tinyproxy.log")));
    const QString arquivo = pasta_.filePath(QStringLiteral("tinyproxy.conf"));
    QFile conf(arquivo);
    conf.open(QIODevice::WriteOnly | QIODevice::Truncate);
    conf.write(configuracao);
    conf.close();

    // Merged channels put tinyproxy's error output into readAll(), which the failure message below
    // includes.
    processo_.setProcessChannelMode(QProcess::MergedChannels);
    processo_.start(programa, {QStringLiteral("-d"), QStringLiteral("-c"), arquivo});
    if (!processo_.waitForStarted(5000)) {
        erro_ = processo_.errorString();
        return false;
    }
    // Ready once it says so in its log: a port taken by someone else in the meantime makes it
    // exit instead, and a connection to that someone would prove nothing.
    const QDeadlineTimer prazo(10000);
    while (!prazo.hasExpired() && processo_.state() == QProcess::Running) {
        if (log().contains(QLatin1String("Accepting connections"))) {
            porta_ = porta;
            return true;
        }
        QThread::msleep(20);
    }
    erro_ = QStringLiteral("tinyproxy não escutou na porta %1: %2")
                .arg(porta)
                .arg(QString::fromLocal8Bit(processo_.readAll()));
    processo_.kill();
    processo_.waitForFinished(5000);
    return false;
}

ProxyTeste::~ProxyTeste() {
    if (processo_.state() != QProcess::NotRunning) {
        processo_.terminate();
        if (!processo_.waitForFinished(5000)) {
            processo_.kill();
            processo_.waitForFinished(5000);
        }
    }
}

QString ProxyTeste::log() const {
    QFile f(pasta_.filePath(QStringLiteral("tinyproxy.log")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace tavro::teste
