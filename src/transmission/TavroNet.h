#pragma once
// The upload protocol: two multipart POSTs to the service's one endpoint, made through one
// HTTP client so that its cookies, credentials and proxy hold for both.
//
//   SolicitaProtocolo  authenticates the municipality and asks for a protocol number; it
//                      succeeds only when status/result is exactly "1".
//   EnviaArquivo       sends the transmission file with that number, its size and checksums;
//                      it fails only when status/result is exactly "0" (any other result, an
//                      empty one included, is success).
//
// Each response is an XML document read below its root (whose name is not examined):
// status/result, status/error/message/code, status/error/message/text and
// body/row/protocolo; a missing element reads as empty text, and surrounding blanks of a value
// are ignored. A refusal raises ETavroNetException with the service's text and code; a code or
// protocol that is not an integer raises EConversao, a response that is not XML Excecao.
// Any transport failure (connection, proxy, authentication, HTTP status, stalled transfer) is
// logged with its kind and details after the general transmission message, and raised as
// Excecao with that message alone.

#include "base/Excecao.h"
#include "transmission/ClienteHttp.h"

#include <QString>
#include <QUrl>

#include <array>
#include <cstdint>
#include <exception>

namespace tavro {

class FormularioMultipart;

// What the main window hands to the transmission: the declaration's identity and the values
// the requests carry.
struct TTavroNetParams {
    int ano = 0;
    int periodo = 0;
    QString descricaoPeriodo;
    int codigoMunicipio = 0;  // -1 for a state's own declaration
    int codigoUF = 0;
    QString nomeMunicipio;
    QString nomeUF;
    QString siglaUF;
    bool retificadora = false;
    int reciboAnterior = 0;  // the previous year's receipt number, 0 when none
    QString emailRecibo;
    std::array<double, 4> indicadores{};
    QString versao;  // the program's version, three parts
    bool semBalanco = false;
};

// The service refused a request: its error text and code.
class ETavroNetException : public ExcecaoComCodigo {
public:
    using ExcecaoComCodigo::ExcecaoComCodigo;
    const char* nomeClasse() const override { return "ETavroNetException"; }
};

// "TAVRO_" + the municipality code, or the UF code for a state's own declaration.
QString UsuarioTavroNet(const TTavroNetParams& parametros);

// The general failure of a transmission, naming the service's site (from tavro.ini).
QString MensagemErroTransmissao();
// A failed transmission as the user reads it: a refusal is the service's text, a space and
// "(Código: N)"; anything else its own message.
QString MensagemFalhaTransmissao(const std::exception& falha);

class TavroNet {
public:
    // The service's credentials are set on the client; no proxy until one is given.
    explicit TavroNet(QUrl endereco);

    ClienteHttp& cliente() { return cliente_; }
    const QUrl& endereco() const { return endereco_; }

    // The protocol number the service issued.
    std::int32_t SolicitaProtocolo(const TTavroNetParams& parametros, const QString& senha);
    // Raises Excecao "Não foi possível obter o tamanho do arquivo." when `arquivo` is missing.
    void EnviaArquivo(const TTavroNetParams& parametros, const QString& senha, const QString& email,
                      std::int32_t protocolo, const QString& arquivo);
    // One attempt: a new protocol number, then the file with it. Returns the number.
    std::int32_t Transmite(const TTavroNetParams& parametros, const QString& senha,
                           const QString& email, const QString& arquivo);

private:
    QByteArray posta(const FormularioMultipart& formulario);

    QUrl endereco_;
    ClienteHttp cliente_;
};

}  // namespace tavro
