#pragma once
// A small receiving service for the upload tests, playing the service's side of the protocol
// over real HTTP on a free loopback port, on its own thread (so a client waiting in the test's
// thread, or another process, is served alike).
//
// Every request must carry the service credentials; without them (or with wrong ones) it gets
// a 401 Basic challenge. The multipart body is checked to the byte: the boundary's form, each
// part's exact lines, the field names in the protocol's order, the closing delimiter and
// nothing after it. Then, as the real service would:
//   - the protocol request checks the user name against the codes and the password against
//     the registered ones, issues the next protocol number and sets a session cookie;
//   - the file request wants that cookie and that protocol number, checks the size and both
//     checksums against the received bytes (computed with the program's own functions),
//     decrypts and unzips the file and keeps the declaration it carries.
// A check that fails is answered as a refusal (result "0" with a code and text) and noted in
// the request's `erro`. A script may replace the answers to test the client's reading.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class QThread;

namespace tavro::teste {

class ServidorHttpTeste;

struct PedidoRecebido {
    QByteArray linha;                          // the request line
    QMap<QByteArray, QByteArray> cabecalhos;   // names in lower case
    bool autorizado = false;                   // carried the service credentials
    QList<QPair<QString, QByteArray>> campos;  // text fields in body order
    QString nomeArquivo;                       // the file part's filename (Windows-1252 decoded)
    QByteArray tipoArquivo;                    // the file part's Content-Type
    bool temArquivo = false;                   // the body had a file part
    QByteArray arquivo;                        // the file part's bytes
    QString erro;                              // what the checks found wrong; empty when none

    QByteArray campo(const QString& nome) const;
    QStringList nomesCampos() const;
};

class ServicoTavroTeste {
public:
    // Replaces the service's answers.
    struct Roteiro {
        std::optional<QByteArray> respostaProtocolo;  // the XML body for the protocol request
        std::optional<QByteArray> respostaArquivo;    // the XML body for the file request
        int statusHttp = 200;                         // an error status for every answer
        bool mudo = false;                            // reads requests, never answers
        int pausaMs = 0;  // answers' bodies 16 bytes at a time, with this pause between them
        QByteArray senhaServico = "m40r52011";  // what the credentials must be
        QByteArray codificacao = "UTF-8";       // of the XML answers: or "ISO-8859-1"
    };

    ServicoTavroTeste();
    ~ServicoTavroTeste();
    ServicoTavroTeste(const ServicoTavroTeste&) = delete;
    ServicoTavroTeste& operator=(const ServicoTavroTeste&) = delete;

    quint16 porta() const { return porta_; }
    // "http://127.0.0.1:<porta>/tavronet/upload"
    QString endereco() const;

    // A user the protocol request accepts (none at first).
    void registraSenha(const QString& usuario, const QString& senha);
    void defineRoteiro(const Roteiro& roteiro);

    std::vector<PedidoRecebido> pedidos() const;
    // The declaration files delivered, in order.
    std::vector<QByteArray> declaracoes() const;
    // 401 challenges sent.
    int desafios() const;

    // Shared with the server's thread.
    struct Estado {
        mutable std::mutex mutex;
        Roteiro roteiro;
        QMap<QString, QString> senhas;
        QMap<int, QPair<QString, QByteArray>> sessoes;  // protocol -> user, cookie
        int proximoProtocolo = 20060001;
        std::vector<PedidoRecebido> pedidos;
        std::vector<QByteArray> declaracoes;
        int desafios = 0;
    };

private:
    Estado estado_;
    std::unique_ptr<QThread> linha_;
    ServidorHttpTeste* servidor_ = nullptr;  // lives in linha_
    quint16 porta_ = 0;
};

}  // namespace tavro::teste
