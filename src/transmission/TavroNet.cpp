/*
 * Builds the two multipart requests of a transmission, sends them, reads the XML replies and turns
 * refusals and transport failures into exceptions. Transmite calls SolicitaProtocolo first, and
 * EnviaArquivo then carries the protocol number it returns. Each request gets a new form from
 * NovoFormulario, goes out through posta over the one cliente_ set up in the constructor, and has
 * its body parsed by LeResposta. In this file posta is the only place a transport failure is
 * caught, and Recusa the only place a refusal is raised.
 */
#include "transmission/TavroNet.h"

#include "base/Arquivos.h"
#include "base/Log.h"
#include "base/Numeros.h"
#include "base/Servico.h"
#include "transmission/Checksum.h"
#include "transmission/FormularioMultipart.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <pugixml.hpp>

namespace tavro {

namespace {

// The service's own HTTP credentials, given on its 401 challenge.
const QString UsuarioServico = QStringLiteral("tavro");
const QString SenhaServico = QStringLiteral("m40r52011");

// Filled only by LeResposta. The caller decides from resultado which other fields matter:
// protocolo after SolicitaProtocolo, and codigo and texto on a refusal.
struct Resposta {
    QString resultado;
    QString codigo;
    QString texto;
    QString protocolo;
};

// child_value reads only the element's first text child, so markup nested inside the element is
// ignored. A null node gives an empty string.
QString Valor(const pugi::xml_node& no) {
    return QString::fromUtf8(no.child_value()).trimmed();
}

// pugixml lets calls chain through missing nodes, so a reply without status or body still parses
// and only the missing values come out empty. Only a body that fails to parse throws here, with
// pugixml's description and the byte offset where parsing stopped.
Resposta LeResposta(const QByteArray& corpo) {
    pugi::xml_document documento;
    const pugi::xml_parse_result lido = documento.load_buffer(corpo.constData(), corpo.size());
    if (!lido) {
        throw Excecao(QStringLiteral("A resposta do serviço não é um documento XML válido: %1 "
                                     "(posição %2).")
                          .arg(QString::fromUtf8(lido.description()))
                          .arg(lido.offset));
    }
    const pugi::xml_node raiz = documento.document_element();
    const pugi::xml_node status = raiz.child("status");
    const pugi::xml_node mensagem = status.child("error").child("message");
    return {Valor(status.child("result")), Valor(mensagem.child("code")),
            Valor(mensagem.child("text")),
            Valor(raiz.child("body").child("row").child("protocolo"))};
}

// The code is converted before the throw, so a code that is not numeric surfaces as a conversion
// failure instead of the refusal itself.
[[noreturn]] void Recusa(const Resposta& resposta) {
    const int codigo = InteiroDeTexto(resposta.codigo);
    throw ETavroNetException(resposta.texto, codigo);
}

// Any value below 1 sends an empty field instead of a number. For example, 0 or -3 gives "", and
// 4512 gives "4512".
QString Recibo(const TTavroNetParams& p) {
    return p.reciboAnterior < 1 ? QString() : QString::number(p.reciboAnterior);
}

QString Retificadora(const TTavroNetParams& p) {
    return p.retificadora ? QStringLiteral("S") : QStringLiteral("N");
}

// Each form gets its own boundary, derived from the time at which it is built.
FormularioMultipart NovoFormulario() {
    return FormularioMultipart(FronteiraMultipart(QDateTime::currentDateTime()));
}

}  // namespace

// A codigoMunicipio of -1 selects the UF code. For example, municipality 3550 gives TAVRO_3550,
// and a state declaration with UF 35 gives TAVRO_35.
QString UsuarioTavroNet(const TTavroNetParams& p) {
    return QStringLiteral("TAVRO_") +
           QString::number(p.codigoMunicipio == -1 ? p.codigoUF : p.codigoMunicipio);
}

// posta uses this message twice: at the head of the log line that carries the transport details,
// and alone as the text of the exception the user sees.
QString MensagemErroTransmissao() {
    return QStringLiteral(
               "Ocorreu erro ao tentar transmitir o arquivo.\r\n\r\nPor favor, verifique se a sua "
               "rede utiliza proxy. Se sim, clique no botão Proxy e consulte o seu suporte de "
               "informática para fazer as configurações necessárias.\r\n\r\nSe o problema "
               "persistir, entre em contato com a a equipe de suporte do Tavro por meio da seção "
               "Fale Conosco na página do Tavro em ") +
           Servico().sitio + QLatin1Char('.');
}

QString MensagemFalhaTransmissao(const std::exception& falha) {
    if (const auto* recusa = dynamic_cast<const ETavroNetException*>(&falha)) {
        return recusa->mensagem() + QStringLiteral(" (Código: %1)").arg(recusa->codigo());
    }
    return MensagemDe(falha);
}

TavroNet::TavroNet(QUrl endereco) : endereco_(std::move(endereco)) {
    cliente_.defineCredenciais(UsuarioServico, SenhaServico);
}

// Only EFalhaHttp is caught. Its class name and text go to the log only, and the caller receives a
// plain Excecao instead. Any other exception, such as one raised while building the body, passes
// through unchanged.
QByteArray TavroNet::posta(const FormularioMultipart& formulario) {
    try {
        return cliente_.posta(endereco_, formulario.tipoConteudo(), formulario.corpo());
    } catch (const EFalhaHttp& falha) {
        GravaLog(MensagemErroTransmissao() +
                 QStringLiteral(" Foi retornada a seguinte mensagem: ") + NomeClasseDe(falha) +
                 QStringLiteral(": ") + falha.mensagem());
        throw Excecao(MensagemErroTransmissao());
    }
}

std::int32_t TavroNet::SolicitaProtocolo(const TTavroNetParams& p, const QString& senha) {
    FormularioMultipart f = NovoFormulario();
    f.adicionaCampo(QStringLiteral("ano"), QString::number(p.ano));
    f.adicionaCampo(QStringLiteral("periodo"), QString::number(p.periodo));
    f.adicionaCampo(QStringLiteral("uf"), QString::number(p.codigoUF));
    f.adicionaCampo(QStringLiteral("municipio"), QString::number(p.codigoMunicipio));
    f.adicionaCampo(QStringLiteral("usuario"), UsuarioTavroNet(p));
    f.adicionaCampo(QStringLiteral("senha"), senha);
    f.adicionaCampo(QStringLiteral("versao_tavro"), p.versao);
    f.adicionaCampo(QStringLiteral("numero_recibo_ano_anterior"), Recibo(p));
    // semBalanco selects declaration type "2", otherwise "1".
    f.adicionaCampo(QStringLiteral("tipo_declaracao"),
                    p.semBalanco ? QStringLiteral("2") : QStringLiteral("1"));
    f.adicionaCampo(QStringLiteral("declaracao_retificadora"), Retificadora(p));

    const Resposta r = LeResposta(posta(f));
    // Acceptance requires exactly "1", so any other result counts as a refusal, including an empty
    // one from a reply without status.
    if (r.resultado != QLatin1String("1")) {
        Recusa(r);
    }
    return InteiroDeTexto(r.protocolo);
}

void TavroNet::EnviaArquivo(const TTavroNetParams& p, const QString& senha, const QString& email,
                            std::int32_t protocolo, const QString& arquivo) {
    // The size and the two checksums are taken from the path before the file is opened. The file
    // is then read whole into memory, because the form carries its bytes.
    const std::int64_t tamanho = TamanhoArquivo(arquivo);
    const Checksum checksum = CalculaChecksum(arquivo);
    QFile leitura(arquivo);
    if (!leitura.open(QIODevice::ReadOnly)) {
        throw Excecao(QStringLiteral("Não foi possível ler o arquivo \"%1\".").arg(arquivo));
    }
    const QByteArray conteudo = leitura.readAll();

    FormularioMultipart f = NovoFormulario();
    f.adicionaCampo(QStringLiteral("usuario"), UsuarioTavroNet(p));
    f.adicionaCampo(QStringLiteral("senha"), senha);
    f.adicionaCampo(QStringLiteral("versao_tavro"), p.versao);
    f.adicionaCampo(QStringLiteral("numero_recibo_ano_anterior"), Recibo(p));
    f.adicionaCampo(QStringLiteral("declaracao_retificadora"), Retificadora(p));
    f.adicionaCampo(QStringLiteral("ano"), QString::number(p.ano));
    f.adicionaCampo(QStringLiteral("periodo"), QString::number(p.periodo));
    f.adicionaCampo(QStringLiteral("uf"), QString::number(p.codigoUF));
    f.adicionaCampo(QStringLiteral("municipio"), QString::number(p.codigoMunicipio));
    f.adicionaCampo(QStringLiteral("email_recibo"), email);
    f.adicionaCampo(QStringLiteral("protocolo"), QString::number(protocolo));
    f.adicionaCampo(QStringLiteral("filesize"), QString::number(tamanho));
    f.adicionaCampo(QStringLiteral("checksum_x"), TextoChecksum(checksum.x));
    f.adicionaCampo(QStringLiteral("checksum_y"), TextoChecksum(checksum.y));
    // The part's file name is the absolute path with the platform's separators, and its MIME type
    // is chosen from that same path.
    const QString caminho = QDir::toNativeSeparators(QFileInfo(arquivo).absoluteFilePath());
    f.adicionaArquivo(QStringLiteral("userfile"), caminho, conteudo, TipoMimeArquivo(caminho));

    const Resposta r = LeResposta(posta(f));
    // This test is the reverse of SolicitaProtocolo's: only an explicit "0" is a refusal, so a
    // reply that carries no status counts as delivered.
    if (r.resultado == QLatin1String("0")) {
        Recusa(r);
    }
}

// A failure in either step propagates. If the upload fails, the protocol number already issued is
// not returned, and a new call asks the service for another.
std::int32_t TavroNet::Transmite(const TTavroNetParams& parametros, const QString& senha,
                                 const QString& email, const QString& arquivo) {
    const std::int32_t protocolo = SolicitaProtocolo(parametros, senha);
    EnviaArquivo(parametros, senha, email, protocolo, arquivo);
    return protocolo;
}

}  // namespace tavro
