/*
 * Runs an HTTP/1.1 server on a dedicated QThread. The ServicoTavroTeste constructor moves a
 * ServidorHttpTeste there and blocks until it listens, and the destructor blocks until every
 * socket is closed and the server is deleted. Each socket's bytes are buffered until a whole
 * request (headers plus a Content-Length body) is present. The request is then judged under the
 * Estado mutex against the current Roteiro, recorded in pedidos and answered outside the lock,
 * possibly trickled by a timer. Passwords, sessions, protocol numbers and delivered declarations
 * live in Estado, which the test thread reads through the locked accessors.
 */
#include "support/ServicoTavroTeste.h"

#include "base/TextoWindows1252.h"
#include "transmission/Checksum.h"
#include "transmission/Pacote.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <memory>

namespace tavro::teste {

namespace {

// These are the exact names and order of a protocol request's fields. atende compares the whole
// list, so a missing, extra or reordered field gets a 400.
const QStringList CamposProtocolo = {QStringLiteral("ano"),
                                     QStringLiteral("periodo"),
                                     QStringLiteral("uf"),
                                     QStringLiteral("municipio"),
                                     QStringLiteral("usuario"),
                                     QStringLiteral("senha"),
                                     QStringLiteral("versao_tavro"),
                                     QStringLiteral("numero_recibo_ano_anterior"),
                                     QStringLiteral("tipo_declaracao"),
                                     QStringLiteral("declaracao_retificadora")};

// These are the file request's fields in their required order. In the body they are followed by
// exactly one file part, named userfile.
const QStringList CamposArquivo = {QStringLiteral("usuario"),
                                   QStringLiteral("senha"),
                                   QStringLiteral("versao_tavro"),
                                   QStringLiteral("numero_recibo_ano_anterior"),
                                   QStringLiteral("declaracao_retificadora"),
                                   QStringLiteral("ano"),
                                   QStringLiteral("periodo"),
                                   QStringLiteral("uf"),
                                   QStringLiteral("municipio"),
                                   QStringLiteral("email_recibo"),
                                   QStringLiteral("protocolo"),
                                   QStringLiteral("filesize"),
                                   QStringLiteral("checksum_x"),
                                   QStringLiteral("checksum_y")};

// This is the name of the session cookie that protocolo sets and arquivo expects back.
const QByteArray Cookie = "TAVROSESSAO";

// Reads the body exactly as the protocol writes it; the reason on the first deviation.
QString LeMultipart(const QByteArray& tipo, const QByteArray& corpo, PedidoRecebido& p) {
    // The boundary must be eight dashes and fifteen digits. The delimiter in the body puts two
    // more dashes in front of it.
    static const QRegularExpression forma(
        QStringLiteral("^multipart/form-data; boundary=(--------[0-9]{15})$"));
    const QRegularExpressionMatch m = forma.match(QString::fromLatin1(tipo));
    if (!m.hasMatch()) {
        return QStringLiteral("Content-Type inesperado: ") + QString::fromLatin1(tipo);
    }
    const QByteArray delimitador = "--" + m.captured(1).toLatin1();
    qsizetype pos = 0;
    // Moves pos past the literal only when the body has it exactly there; otherwise pos stays put.
    const auto espera = [&](const QByteArray& literal) {
        if (corpo.mid(pos, literal.size()) != literal) {
            return false;
        }
        pos += literal.size();
        return true;
    };
    // Takes the bytes from pos up to the next `fim` and leaves pos on `fim` itself, so the caller
    // can still check it.
    const auto ate = [&](const QByteArray& fim, QByteArray& valor) {
        const qsizetype i = corpo.indexOf(fim, pos);
        if (i < 0) {
            return false;
        }
        valor = corpo.mid(pos, i - pos);
        pos = i;
        return true;
    };
    for (;;) {
        // The body must end with the delimiter and two dashes, with nothing after them, not even a
        // CRLF. An empty form is therefore just "--" + boundary + "--".
        if (corpo.mid(pos) == delimitador + "--") {
            return QString();
        }
        // Any part after the file part is refused, so the file must come last.
        if (p.temArquivo || !espera(delimitador + "\r\n") ||
            !espera("Content-Disposition: form-data; name=\"")) {
            return QStringLiteral("parte malformada na posição %1").arg(pos);
        }
        QByteArray nome;
        if (!ate("\"", nome)) {
            return QStringLiteral("nome de campo sem fim");
        }
        // Skips the closing quote of the name.
        ++pos;
        QByteArray valor;
        if (espera("; filename=\"")) {
            QByteArray arquivo;
            QByteArray tipoArquivo;
            if (nome != "userfile" || !ate("\"", arquivo) || !espera("\"\r\nContent-Type: ") ||
                !ate("\r\n", tipoArquivo) || !espera("\r\n\r\n")) {
                return QStringLiteral("parte de arquivo malformada");
            }
            p.nomeArquivo = DeWindows1252(arquivo);
            p.tipoArquivo = tipoArquivo;
            // The file's bytes run up to the CRLF before the next delimiter, so they may hold
            // anything except that sequence.
            if (!ate("\r\n" + delimitador, valor)) {
                return QStringLiteral("arquivo sem delimitador");
            }
            p.arquivo = valor;
            p.temArquivo = true;
        } else {
            if (!espera("\r\n\r\n") || !ate("\r\n" + delimitador, valor)) {
                return QStringLiteral("campo %1 malformado").arg(QString::fromLatin1(nome));
            }
            p.campos.append({QString::fromLatin1(nome), valor});
        }
        // Skips the CRLF, leaving pos on the delimiter of the next part or on the closing one.
        pos += 2;
    }
}

// Builds the service's answer: result "1" accepts and "0" refuses with a code and text. Any
// encoding other than UTF-8 is written as Latin-1, which matches an ISO-8859-1 declaration.
QByteArray Xml(const QByteArray& codificacao, const QString& resultado, const QString& codigo,
               const QString& texto, const QString& protocolo) {
    const QString xml =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"%1\"?>\n<tavronet><status><result>%2"
            "</result><error><message><code>%3</code><text>%4</text></message></error>"
            "</status><body><row><protocolo>%5</protocolo></row></body></tavronet>\n")
            .arg(QString::fromLatin1(codificacao), resultado, codigo, texto, protocolo);
    return codificacao == "UTF-8" ? xml.toUtf8() : xml.toLatin1();
}

}  // namespace

// Returns the first field with that name, or an empty array when there is none. An empty value and
// an absent field look alike.
QByteArray PedidoRecebido::campo(const QString& nome) const {
    for (const auto& [n, v] : campos) {
        if (n == nome) {
            return v;
        }
    }
    return QByteArray();
}

QStringList PedidoRecebido::nomesCampos() const {
    QStringList nomes;
    for (const auto& c : campos) {
        nomes << c.first;
    }
    return nomes;
}

// The server's side, living on the service's thread.
class ServidorHttpTeste : public QObject {
public:
    explicit ServidorHttpTeste(ServicoTavroTeste::Estado& estado) : estado_(estado) {}

    // The constructor calls this on the service's thread, so the QTcpServer and its sockets belong
    // to that thread. Each accepted socket feeds le(); on disconnect its buffer is dropped and the
    // socket is deleted later.
    quint16 inicia() {
        servidor_ = new QTcpServer(this);
        connect(servidor_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = servidor_->nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] { le(s); });
                connect(s, &QTcpSocket::disconnected, this, [this, s] {
                    buffers_.remove(s);
                    s->deleteLater();
                });
            }
        });
        servidor_->listen(QHostAddress::LocalHost, 0);
        return servidor_->serverPort();
    }

    // Accepted sockets are children of the QTcpServer, so aborting them and deleting the server
    // frees them all.
    void para() {
        for (QTcpSocket* s : servidor_->findChildren<QTcpSocket*>()) {
            s->abort();
        }
        delete servidor_;
        servidor_ = nullptr;
    }

private:
    struct Resposta {
        int status = 200;
        QByteArray corpo;
        QByteArray cookie;
    };

    // Handles requests that arrive split or several at once. It loops while the buffer holds a
    // full header block, returns to wait when the body is still short, and removes each request it
    // consumes. With no Content-Length the body is empty. For example, headers ending at 100 with
    // length 20 need 124 bytes.
    void le(QTcpSocket* s) {
        QByteArray& buffer = buffers_[s];
        buffer += s->readAll();
        for (;;) {
            const qsizetype fimCabecalho = buffer.indexOf("\r\n\r\n");
            if (fimCabecalho < 0) {
                return;
            }
            PedidoRecebido p;
            const QList<QByteArray> linhas = buffer.left(fimCabecalho).split('\n');
            // Lines are split on LF and trimmed, which drops the CR of each CRLF. The first line
            // is the request line.
            p.linha = linhas.first().trimmed();
            for (qsizetype i = 1; i < linhas.size(); ++i) {
                const qsizetype dp = linhas[i].indexOf(':');
                if (dp > 0) {
                    p.cabecalhos.insert(linhas[i].left(dp).trimmed().toLower(),
                                        linhas[i].mid(dp + 1).trimmed());
                }
            }
            const qsizetype tamanho = p.cabecalhos.value("content-length").toLongLong();
            if (buffer.size() < fimCabecalho + 4 + tamanho) {
                return;
            }
            const QByteArray corpo = buffer.mid(fimCabecalho + 4, tamanho);
            buffer.remove(0, fimCabecalho + 4 + tamanho);
            atende(s, p, corpo);
        }
    }

    // The Roteiro is copied under the lock, so responde can use pausaMs after unlocking. Checks
    // run in this order: credentials (a 401 adds to desafios), then a scripted HTTP status, then
    // the multipart form, then which request the field list matches. A mute script records the
    // request and never answers.
    void atende(QTcpSocket* s, PedidoRecebido& p, const QByteArray& corpo) {
        std::unique_lock trava(estado_.mutex);
        const ServicoTavroTeste::Roteiro roteiro = estado_.roteiro;
        // Only user "tavro" with the scripted service password passes. The header must match byte
        // for byte, including "Basic " and the base64 padding.
        p.autorizado = p.cabecalhos.value("authorization") ==
                       "Basic " + QByteArray("tavro:" + roteiro.senhaServico).toBase64();
        if (roteiro.mudo) {
            estado_.pedidos.push_back(p);
            return;
        }
        Resposta r;
        if (!p.autorizado) {
            ++estado_.desafios;
            r.status = 401;
        } else if (roteiro.statusHttp != 200) {
            r.status = roteiro.statusHttp;
        } else {
            p.erro = LeMultipart(p.cabecalhos.value("content-type"), corpo, p);
            if (!p.erro.isEmpty()) {
                r.status = 400;
            } else if (p.nomesCampos() == CamposProtocolo && !p.temArquivo) {
                // A scripted body replaces the real handling entirely, so no session is created
                // and no cookie is set.
                r = roteiro.respostaProtocolo ? Resposta{200, *roteiro.respostaProtocolo, {}}
                                              : protocolo(p, roteiro.codificacao);
            } else if (p.nomesCampos() == CamposArquivo && p.temArquivo) {
                r = roteiro.respostaArquivo ? Resposta{200, *roteiro.respostaArquivo, {}}
                                            : arquivo(p, roteiro.codificacao);
            } else {
                p.erro = QStringLiteral("campos fora da ordem: ") + p.nomesCampos().join(',');
                r.status = 400;
            }
        }
        estado_.pedidos.push_back(p);
        // The socket is written outside the lock, and the test thread can read the recorded
        // request meanwhile.
        trava.unlock();
        responde(s, p, r, roteiro.pausaMs);
    }

    // A refusal still goes out as HTTP 200 with result 0, and its text is noted in the request's
    // erro.
    Resposta recusa(PedidoRecebido& p, const QByteArray& codificacao, int codigo,
                    const QString& texto) {
        p.erro = texto;
        return {200, Xml(codificacao, QStringLiteral("0"), QString::number(codigo), texto, {}), {}};
    }

    // The user must be "TAVRO_" followed by the municipality code, or by the state code when
    // municipio is -1; municipio 1234 needs TAVRO_1234. The password must then equal a registered
    // one. On success the request takes the next protocol number, starting at 20060001, tied to
    // the user and to a random hex session value that is sent as the cookie.
    Resposta protocolo(PedidoRecebido& p, const QByteArray& codificacao) {
        const QString usuario = DeWindows1252(p.campo(QStringLiteral("usuario")));
        const QByteArray municipio = p.campo(QStringLiteral("municipio"));
        const QByteArray codigo = municipio == "-1" ? p.campo(QStringLiteral("uf")) : municipio;
        if (usuario != QStringLiteral("TAVRO_") + QString::fromLatin1(codigo)) {
            return recusa(p, codificacao, 100, QStringLiteral("Usuário inconsistente."));
        }
        if (!estado_.senhas.contains(usuario) ||
            estado_.senhas.value(usuario) != DeWindows1252(p.campo(QStringLiteral("senha")))) {
            return recusa(p, codificacao, 101, QStringLiteral("Usuário ou senha inválidos."));
        }
        const int numero = estado_.proximoProtocolo++;
        const QByteArray sessao = QByteArray::number(QRandomGenerator::global()->generate64(), 16);
        estado_.sessoes.insert(numero, {usuario, sessao});
        return {200, Xml(codificacao, QStringLiteral("1"), {}, {}, QString::number(numero)),
                Cookie + '=' + sessao + "; Path=/"};
    }

    // Checks, in order, that the protocol belongs to this user, that the cookie carries its
    // session and that filesize equals the received byte count. It then checks both checksums,
    // computed over a copy in a temporary folder, and unpacks that copy. Exactly one entry named
    // M<municipio>.xml is accepted, and its bytes are kept. The session is removed only on
    // success, so a refused upload can be retried with the same protocol.
    Resposta arquivo(PedidoRecebido& p, const QByteArray& codificacao) {
        const int numero = p.campo(QStringLiteral("protocolo")).toInt();
        const QString usuario = DeWindows1252(p.campo(QStringLiteral("usuario")));
        if (!estado_.sessoes.contains(numero) || estado_.sessoes.value(numero).first != usuario) {
            return recusa(p, codificacao, 102, QStringLiteral("Protocolo desconhecido."));
        }
        // This is a substring test, so other cookies in the same header are allowed.
        if (!p.cabecalhos.value("cookie").contains(
                QByteArray(Cookie + '=' + estado_.sessoes.value(numero).second))) {
            return recusa(p, codificacao, 103, QStringLiteral("Sessão inválida."));
        }
        if (p.campo(QStringLiteral("filesize")) != QByteArray::number(p.arquivo.size())) {
            return recusa(p, codificacao, 104, QStringLiteral("Tamanho divergente."));
        }
        // The folder and everything in it vanish when this returns, after the declaration has been
        // read.
        QTemporaryDir pasta;
        const QString recebido = pasta.filePath(QStringLiteral("recebido.cml"));
        QFile f(recebido);
        f.open(QIODevice::WriteOnly);
        f.write(p.arquivo);
        f.close();
        const Checksum c = CalculaChecksum(recebido);
        if (p.campo(QStringLiteral("checksum_x")) != TextoChecksum(c.x).toLatin1() ||
            p.campo(QStringLiteral("checksum_y")) != TextoChecksum(c.y).toLatin1()) {
            return recusa(p, codificacao, 105, QStringLiteral("Checksum divergente."));
        }
        QStringList extraidos;
        try {
            // Any std::exception from unpacking becomes refusal 106 with its message.
            DesempacotaArquivos(recebido, pasta.filePath(QStringLiteral("x")), &extraidos);
        } catch (const std::exception& e) {
            return recusa(p, codificacao, 106, QString::fromUtf8(e.what()));
        }
        const QString esperado = QStringLiteral("M") +
                                 QString::fromLatin1(p.campo(QStringLiteral("municipio"))) +
                                 QStringLiteral(".xml");
        if (extraidos.size() != 1 || QFileInfo(extraidos.first()).fileName() != esperado) {
            return recusa(p, codificacao, 107, QStringLiteral("Conteúdo inesperado."));
        }
        QFile declaracao(extraidos.first());
        declaracao.open(QIODevice::ReadOnly);
        estado_.declaracoes.push_back(declaracao.readAll());
        estado_.sessoes.remove(numero);
        return {200, Xml(codificacao, QStringLiteral("1"), {}, {}, {}), {}};
    }

    // The status text comes from a small table, and any other code reads "Status". The connection
    // is closed after the answer only when the request asked for Connection: close.
    void responde(QTcpSocket* s, const PedidoRecebido& p, const Resposta& r, int pausaMs) {
        static const QMap<int, QByteArray> motivos = {{200, "OK"},
                                                      {400, "Bad Request"},
                                                      {401, "Unauthorized"},
                                                      {500, "Internal Server Error"},
                                                      {503, "Service Unavailable"}};
        QByteArray texto = "HTTP/1.1 " + QByteArray::number(r.status) + ' ' +
                           motivos.value(r.status, "Status") + "\r\n";
        if (r.status == 401) {
            texto += "WWW-Authenticate: Basic realm=\"TAVRO-Net\"\r\n";
        }
        if (!r.cookie.isEmpty()) {
            texto += "Set-Cookie: " + r.cookie + "\r\n";
        }
        texto += "Content-Type: text/xml\r\nContent-Length: " + QByteArray::number(r.corpo.size()) +
                 "\r\n\r\n" + r.corpo;
        const bool fecha = p.cabecalhos.value("connection").toLower() == "close";
        if (pausaMs <= 0) {
            s->write(texto);
            if (fecha) {
                s->disconnectFromHost();
            }
            return;
        }
        // A slow answer that never stalls: the headers, then the body a few bytes at a time.
        const qsizetype fimCabecalho = texto.indexOf("\r\n\r\n") + 4;
        s->write(texto.left(fimCabecalho));
        // The timer is a child of the socket, so it goes with it if the client leaves first. Each
        // tick writes 16 bytes: a 40-byte body goes out as 16, 16 and 8 over three ticks.
        auto* gotejamento = new QTimer(s);
        auto resto = std::make_shared<QByteArray>(texto.mid(fimCabecalho));
        connect(gotejamento, &QTimer::timeout, s, [s, gotejamento, resto, fecha] {
            s->write(resto->left(16));
            resto->remove(0, 16);
            if (resto->isEmpty()) {
                gotejamento->deleteLater();
                if (fecha) {
                    s->disconnectFromHost();
                }
            }
        });
        gotejamento->start(pausaMs);
    }

    ServicoTavroTeste::Estado& estado_;
    QTcpServer* servidor_ = nullptr;
    QMap<QTcpSocket*, QByteArray> buffers_;
};

// Blocks until inicia() has run on the new thread, so porta_ is set when the constructor returns.
ServicoTavroTeste::ServicoTavroTeste() : linha_(std::make_unique<QThread>()) {
    servidor_ = new ServidorHttpTeste(estado_);
    servidor_->moveToThread(linha_.get());
    linha_->start();
    QMetaObject::invokeMethod(
        servidor_, [this] { porta_ = servidor_->inicia(); }, Qt::BlockingQueuedConnection);
}

// para() and the delete run on the server's thread, where its sockets and timers live. Only after
// that is the thread stopped and joined.
ServicoTavroTeste::~ServicoTavroTeste() {
    QMetaObject::invokeMethod(
        servidor_,
        [this] {
            servidor_->para();
            delete servidor_;
        },
        Qt::BlockingQueuedConnection);
    linha_->quit();
    linha_->wait();
}

QString ServicoTavroTeste::endereco() const {
    return QStringLiteral("http://127.0.0.1:%1/tavronet/upload").arg(porta_);
}

void ServicoTavroTeste::registraSenha(const QString& usuario, const QString& senha) {
    const std::lock_guard trava(estado_.mutex);
    estado_.senhas.insert(usuario, senha);
}

void ServicoTavroTeste::defineRoteiro(const Roteiro& roteiro) {
    const std::lock_guard trava(estado_.mutex);
    estado_.roteiro = roteiro;
}

// Returns copies, so the test can inspect them while the server keeps recording.
std::vector<PedidoRecebido> ServicoTavroTeste::pedidos() const {
    const std::lock_guard trava(estado_.mutex);
    return estado_.pedidos;
}

std::vector<QByteArray> ServicoTavroTeste::declaracoes() const {
    const std::lock_guard trava(estado_.mutex);
    return estado_.declaracoes;
}

int ServicoTavroTeste::desafios() const {
    const std::lock_guard trava(estado_.mutex);
    return estado_.desafios;
}

}  // namespace tavro::teste
