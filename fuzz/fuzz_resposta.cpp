// The service's answers during a transmission: whatever comes back from the endpoint (status
// line, headers, body) for both requests of an upload, read by the program's HTTP client and
// protocol (TavroNet::Transmite), over a real loopback connection.
//
// The input holds the answers in order, separated by NUL bytes: a server in this thread answers
// the k-th complete request with the k-th answer and closes the connection (a 401 challenge
// makes the client ask again, and the next answer goes to that request); once the answers run
// out, a request gets the connection closed without a word.

#include "ApoioFuzz.h"

#include "base/Excecao.h"
#include "transmission/TavroNet.h"

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <chrono>
#include <cstddef>
#include <cstdint>

using namespace tavro;

namespace {

class ServidorRoteirizado : public QObject {
public:
    ServidorRoteirizado() {
        servidor_.listen(QHostAddress::LocalHost);
        QObject::connect(&servidor_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = servidor_.nextPendingConnection()) {
                conexoes_ << s;
                QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] { recebe(s); });
            }
        });
    }

    quint16 porta() const { return servidor_.serverPort(); }

    // The answers of the next transmission; the connections of the previous one are dropped.
    void prepara(const QList<QByteArray>& respostas) {
        for (const QPointer<QTcpSocket>& s : conexoes_) {
            delete s.data();
        }
        conexoes_.clear();
        pedidos_.clear();
        respostas_ = respostas;
        proxima_ = 0;
    }

private:
    // Answers once the request's headers and as many body bytes as they announce are in.
    void recebe(QTcpSocket* s) {
        QByteArray& pedido = pedidos_[s];
        pedido += s->readAll();
        const qsizetype fimCabecalho = pedido.indexOf("\r\n\r\n");
        if (fimCabecalho < 0) {
            return;
        }
        qsizetype tamanho = 0;
        for (const QByteArray& linha : pedido.left(fimCabecalho).split('\n')) {
            if (linha.toLower().startsWith("content-length:")) {
                tamanho = linha.mid(15).trimmed().toLongLong();
            }
        }
        if (pedido.size() - fimCabecalho - 4 < tamanho) {
            return;
        }
        pedidos_.remove(s);
        if (proxima_ < respostas_.size()) {
            s->write(respostas_.at(proxima_++));
        }
        s->disconnectFromHost();
    }

    QTcpServer servidor_;
    QList<QPointer<QTcpSocket>> conexoes_;
    QHash<QTcpSocket*, QByteArray> pedidos_;
    QList<QByteArray> respostas_;
    qsizetype proxima_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    fuzz::Inicializa();
    static ServidorRoteirizado servidor;
    static const QString arquivo =
        fuzz::GravaRascunho(QStringLiteral("M520110_2006_6.cml"), QByteArray(64, 'x'));
    servidor.prepara(
        QByteArray(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(tamanho))
            .split('\0'));

    TTavroNetParams p;
    p.ano = 2006;
    p.periodo = 6;
    p.codigoMunicipio = 520110;
    p.codigoUF = 52;
    p.versao = QStringLiteral("1.0.0");
    TavroNet tavroNet(
        QUrl(QStringLiteral("http://127.0.0.1:%1/tavronet/upload").arg(servidor.porta())));
    // Nothing on loopback takes this long; an answer that stalls is what is being tried.
    tavroNet.cliente().defineLimiteSemProgresso(std::chrono::milliseconds(1000));
    try {
        (void)tavroNet.Transmite(p, QStringLiteral("senha"), QStringLiteral("a@b.gov.br"), arquivo);
    } catch (const Excecao&) {
        // A refusal, a conversion error, a transport failure: each is a message for the user.
    }
    return 0;
}
