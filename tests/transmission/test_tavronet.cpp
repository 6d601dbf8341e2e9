// The upload protocol against a receiving service of our own on loopback, directly and through
// a real tinyproxy: the requests as the service reads them, the answers as the client reads
// them, and every way a transmission fails.

#include "transmission/TavroNet.h"

#include "base/Excecao.h"
#include "base/Log.h"
#include "transmission/ArquivoTransmissao.h"
#include "transmission/Checksum.h"
#include "transmission/Pacote.h"
#include "transmission/Zip.h"

#include "support/ImpressaoQt.h"
#include "support/PastaTeste.h"
#include "support/ProxyTeste.h"
#include "support/ServicoTavroTeste.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>

#include <gtest/gtest.h>

using namespace tavro;
using tavro::teste::PastaTeste;
using tavro::teste::PedidoRecebido;
using tavro::teste::ProxyTeste;
using tavro::teste::ServicoTavroTeste;

namespace {

// The city name is accented, so the byte-for-byte check on what the service unpacked also shows
// that non-ASCII text survives packing and sending.
const QByteArray Declaracao =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Declaracao><Nom_Muni>Goiânia</Nom_Muni>"
    "</Declaracao>\n";
// This password is registered for TAVRO_520870 in SetUp, so every transmission that uses it is
// accepted by the service.
const QString Senha = QStringLiteral("segredo");
const QString Email = QStringLiteral("recibo@prefeitura.gov.br");

// Builds a service answer with the result in status/result, the code and text in error/message,
// and the number in body/row/protocolo. For example, Resposta("2", "7", "Prazo encerrado.", "5")
// is read from the first request as a refusal, ETavroNetException 7, and the 5 is never used.
QByteArray Resposta(const char* resultado, const char* codigo, const char* texto,
                    const char* protocolo) {
    return QByteArray("<?xml version=\"1.0\"?><tavronet><status><result>") + resultado +
           "</result><error><message><code>" + codigo + "</code><text>" + texto +
           "</text></message></error></status><body><row><protocolo>" + protocolo +
           "</protocolo></row></body></tavronet>";
}

// The last line of the event log, without its date, time and program fields.
QString UltimaMensagemLog() {
    // Empty parts are skipped, so the CRLF that ends the file does not leave an empty last line.
    const QStringList linhas = QString::fromLatin1(PastaTeste::Le(ArquivoLog()))
                                   .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // section(';', 3) drops the first three fields and keeps everything after them, including any
    // ';' inside the message. An empty log yields an empty string, so the startsWith checks fail
    // instead of crashing.
    return linhas.isEmpty() ? QString() : linhas.last().section(QLatin1Char(';'), 3);
}

// Each log entry is a single CRLF-ended line, so the message's own line breaks appear there as
// spaces. This turns the expected text the same way.
QString Espacado(QString texto) {
    return texto.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
}

// The requests that carried the service credentials (the others were challenged).
std::vector<PedidoRecebido> Autorizados(const ServicoTavroTeste& servico) {
    // The service's order is kept, so among the authorized requests the protocol request comes
    // before its upload.
    std::vector<PedidoRecebido> r;
    for (const PedidoRecebido& p : servico.pedidos()) {
        if (p.autorizado) {
            r.push_back(p);
        }
    }
    return r;
}

// Each test gets a fresh loopback service and a fresh temporary folder. The service's protocol
// counter and its lists of requests and declarations therefore start over in every test.
class TavroNetTeste : public ::testing::Test {
protected:
    void SetUp() override {
        // These are the usuario/senha pairs the service accepts in the form. TAVRO_52 is the user
        // a state declaration sends, since the name is built from the UF code when there is no
        // municipality.
        servico.registraSenha(QStringLiteral("TAVRO_520870"), Senha);
        servico.registraSenha(QStringLiteral("TAVRO_52"), QStringLiteral("estadual"));
        // The transmission file is made once, beside the declaration. Later tests find it at
        // Arquivos_2006/M520870_2006_6.cml.
        arquivo = PreparaArquivoTransmissao(
            pasta.escreve(QStringLiteral("Arquivos_2006/M520870.xml"), Declaracao), 520870, 2006,
            6);
        // These values are the source of the ano, periodo, uf, municipio and versao_tavro fields
        // expected in the requests.
        p.ano = 2006;
        p.periodo = 6;
        p.codigoUF = 52;
        p.codigoMunicipio = 520870;
        p.versao = QStringLiteral("1.1.0");
    }

    // The two steps must run in this order: the upload carries the number the first request
    // returned. A failure in either step escapes as an exception.
    std::int32_t transmite(TavroNet& tavroNet) {
        const std::int32_t protocolo = tavroNet.SolicitaProtocolo(p, Senha);
        tavroNet.EnviaArquivo(p, Senha, Email, protocolo, arquivo);
        return protocolo;
    }

    // "ok <protocol>" or the failure as class, code and message.
    std::string desfecho(TavroNet& tavroNet) {
        // A service refusal is reported with its code, for example "ETavroNetException 7 Prazo
        // encerrado.". Any other Excecao is reported with its class name, for example
        // "EConvertError: ...".
        try {
            return "ok " + std::to_string(transmite(tavroNet));
        } catch (const ETavroNetException& e) {
            return "ETavroNetException " + std::to_string(e.codigo()) + ' ' +
                   e.mensagem().toStdString();
        } catch (const Excecao& e) {
            return NomeClasseDe(e).toStdString() + ": " + e.mensagem().toStdString();
        }
    }

    ServicoTavroTeste servico;
    PastaTeste pasta;
    QString arquivo;
    TTavroNetParams p;
};

}  // namespace

TEST_F(TavroNetTeste, EntregaComDesafioCookieECamposNaOrdem) {
    TavroNet tavroNet{QUrl(servico.endereco())};
    // A fresh service hands out 20060001 first.
    EXPECT_EQ(transmite(tavroNet), 20060001);

    EXPECT_GE(servico.desafios(), 1);  // the credentials were given on the challenge
    const std::vector<PedidoRecebido> pedidos = Autorizados(servico);
    // Exactly one protocol request and one upload got through with credentials. Challenged
    // attempts are not counted here.
    ASSERT_EQ(pedidos.size(), 2u);
    for (const PedidoRecebido& r : pedidos) {
        EXPECT_EQ(r.erro, QString()) << r.linha.toStdString();
        // Every authorized request carries the same fixed Accept and User-Agent headers.
        EXPECT_EQ(r.cabecalhos.value("accept"), QByteArray("text/html, */*"));
        EXPECT_EQ(r.cabecalhos.value("user-agent"),
                  QByteArray("Mozilla/3.0 (compatible; Indy Library)"));
        EXPECT_TRUE(r.linha.startsWith("POST /tavronet/upload HTTP/1.1"));
    }
    const PedidoRecebido& protocolo = pedidos[0];
    // QList equality compares order as well as names and values. The empty
    // numero_recibo_ano_anterior stands for "no receipt from the previous year".
    const QList<QPair<QString, QByteArray>> camposProtocolo = {
        {QStringLiteral("ano"), "2006"},
        {QStringLiteral("periodo"), "6"},
        {QStringLiteral("uf"), "52"},
        {QStringLiteral("municipio"), "520870"},
        {QStringLiteral("usuario"), "TAVRO_520870"},
        {QStringLiteral("senha"), "segredo"},
        {QStringLiteral("versao_tavro"), "1.1.0"},
        {QStringLiteral("numero_recibo_ano_anterior"), ""},
        {QStringLiteral("tipo_declaracao"), "1"},
        {QStringLiteral("declaracao_retificadora"), "N"}};
    EXPECT_EQ(protocolo.campos, camposProtocolo);
    // The protocol request is a form with no file part.
    EXPECT_FALSE(protocolo.temArquivo);

    const PedidoRecebido& envio = pedidos[1];
    // The checksums are computed over the transmission file as it sits on disk, which is the file
    // the upload sends.
    const Checksum checksum = CalculaChecksum(arquivo);
    // The upload sends its fields in a different order from the protocol request and adds
    // email_recibo, protocolo, filesize and the two checksums.
    const QList<QPair<QString, QByteArray>> camposEnvio = {
        {QStringLiteral("usuario"), "TAVRO_520870"},
        {QStringLiteral("senha"), "segredo"},
        {QStringLiteral("versao_tavro"), "1.1.0"},
        {QStringLiteral("numero_recibo_ano_anterior"), ""},
        {QStringLiteral("declaracao_retificadora"), "N"},
        {QStringLiteral("ano"), "2006"},
        {QStringLiteral("periodo"), "6"},
        {QStringLiteral("uf"), "52"},
        {QStringLiteral("municipio"), "520870"},
        {QStringLiteral("email_recibo"), Email.toLatin1()},
        {QStringLiteral("protocolo"), "20060001"},
        {QStringLiteral("filesize"), QByteArray::number(QFileInfo(arquivo).size())},
        {QStringLiteral("checksum_x"), TextoChecksum(checksum.x).toLatin1()},
        {QStringLiteral("checksum_y"), TextoChecksum(checksum.y).toLatin1()}};
    EXPECT_EQ(envio.campos, camposEnvio);
    // The file part names the file by its absolute path, with the platform's own separators.
    EXPECT_EQ(envio.nomeArquivo, QDir::toNativeSeparators(QFileInfo(arquivo).absoluteFilePath()));
    EXPECT_EQ(envio.tipoArquivo, QByteArray("application/octet-stream"));
    // The session cookie set by the first answer is sent back with the upload.
    EXPECT_TRUE(envio.cabecalhos.value("cookie").startsWith("TAVROSESSAO="));

    // The service decrypted and unzipped what it received: the declaration, byte for byte.
    ASSERT_EQ(servico.declaracoes().size(), 1u);
    EXPECT_EQ(servico.declaracoes()[0], Declaracao);

    // A new attempt asks for a new protocol number.
    EXPECT_EQ(transmite(tavroNet), 20060002);
}

TEST_F(TavroNetTeste, CamposConformeADeclaracao) {
    // Each case changes one thing in a copy of the base parameters and names the single field it
    // must alter, with the value expected there.
    const struct {
        const char* nome;
        void (*ajusta)(TTavroNetParams&);
        const char* campo;
        QByteArray valor;
    } casos[] = {
        {"estado: município -1", [](TTavroNetParams& p) { p.codigoMunicipio = -1; }, "municipio",
         "-1"},
        {"estado: usuário pela UF", [](TTavroNetParams& p) { p.codigoMunicipio = -1; }, "usuario",
         "TAVRO_52"},
        {"recibo anterior", [](TTavroNetParams& p) { p.reciboAnterior = 1234; },
         "numero_recibo_ano_anterior", "1234"},
        {"recibo negativo é nenhum", [](TTavroNetParams& p) { p.reciboAnterior = -5; },
         "numero_recibo_ano_anterior", ""},
        {"retificadora", [](TTavroNetParams& p) { p.retificadora = true; },
         "declaracao_retificadora", "S"},
        {"sem balanço", [](TTavroNetParams& p) { p.semBalanco = true; }, "tipo_declaracao", "2"},
    };
    for (const auto& c : casos) {
        ServicoTavroTeste::Roteiro roteiro;
        // The answer is fixed to 77, so every case succeeds however its parameters differ.
        roteiro.respostaProtocolo = Resposta("1", "", "", "77");
        servico.defineRoteiro(roteiro);
        // A copy, so a change made by one case does not carry into the next.
        TTavroNetParams q = p;
        c.ajusta(q);
        TavroNet tavroNet{QUrl(servico.endereco())};
        // A non-ASCII password shows how the form encodes text.
        EXPECT_EQ(tavroNet.SolicitaProtocolo(q, QStringLiteral("çã")), 77) << c.nome;
        // Requests pile up across iterations, so the last authorized one is this case's protocol
        // request.
        const PedidoRecebido r = Autorizados(servico).back();
        EXPECT_EQ(r.erro, QString()) << c.nome;
        EXPECT_EQ(r.campo(QString::fromUtf8(c.campo)), c.valor) << c.nome;
        // Two bytes for two accented characters: the form uses a one-byte-per-character encoding
        // here, not UTF-8.
        EXPECT_EQ(r.campo(QStringLiteral("senha")), QByteArray("\xE7\xE3")) << c.nome;
    }
}

// How the client reads the service's answers: the first request succeeds only on "1", the
// second fails only on "0".
TEST_F(TavroNetTeste, LeituraDasRespostas) {
    // An empty optional leaves the service's default answer for that request. codificacao is the
    // encoding the service writes its answers in.
    const struct {
        const char* nome;
        std::optional<QByteArray> protocolo;
        std::optional<QByteArray> arquivo;
        QByteArray codificacao;
        std::string desfecho;
    } casos[] = {
        {"primeira com 2 é recusa",
         Resposta("2", "7", "Prazo encerrado.", "5"),
         {},
         "UTF-8",
         "ETavroNetException 7 Prazo encerrado."},
        {"primeira sem status: o código vazio não é inteiro",
         "<r><body><row><protocolo>5</protocolo></row></body></r>",
         {},
         "UTF-8",
         "EConvertError: '' não é um valor inteiro válido."},
        {"protocolo não numérico",
         Resposta("1", "", "", "abc"),
         {},
         "UTF-8",
         "EConvertError: 'abc' não é um valor inteiro válido."},
        {"valores com espaços em volta", Resposta(" 1\n", "", "", " 42 "),
         Resposta("1", "", "", ""), "UTF-8", "ok 42"},
        {"segunda com 2 é sucesso", {}, Resposta("2", "", "", ""), "UTF-8", "ok 20060001"},
        {"segunda sem status é sucesso", {}, "<r/>", "UTF-8", "ok 20060002"},
        {"segunda com 0 é recusa",
         {},
         Resposta("0", "-9", "Arquivo corrompido.", ""),
         "UTF-8",
         "ETavroNetException -9 Arquivo corrompido."},
        {"recusa do serviço em ISO-8859-1", {}, {}, "ISO-8859-1", "ok 20060004"},
    };
    // Only default protocol answers use the service's counter. The cases "segunda com 2", "segunda
    // sem status", "segunda com 0" and the ISO-8859-1 case take 20060001 to 20060004 in turn. The
    // third of them fails only on its upload, so the last case still gets 20060004.
    for (const auto& c : casos) {
        ServicoTavroTeste::Roteiro roteiro;
        roteiro.respostaProtocolo = c.protocolo;
        roteiro.respostaArquivo = c.arquivo;
        roteiro.codificacao = c.codificacao;
        servico.defineRoteiro(roteiro);
        // A new client for each case, so no session cookie carries over between scripts.
        TavroNet tavroNet{QUrl(servico.endereco())};
        EXPECT_EQ(desfecho(tavroNet), c.desfecho) << c.nome;
    }

    // The service's own refusal, its accented text sent in ISO-8859-1.
    ServicoTavroTeste::Roteiro latin1;
    // With no answers set, the service uses its defaults, now written in ISO-8859-1.
    latin1.codificacao = "ISO-8859-1";
    servico.defineRoteiro(latin1);
    TavroNet tavroNet{QUrl(servico.endereco())};
    try {
        // The service's own refusal with code 101. MensagemFalhaTransmissao joins the decoded text
        // and the code, so a wrong charset would show up as broken accents.
        tavroNet.SolicitaProtocolo(p, QStringLiteral("errada"));
        ADD_FAILURE() << "a senha errada foi aceita";
    } catch (const ETavroNetException& e) {
        EXPECT_EQ(MensagemFalhaTransmissao(e),
                  QStringLiteral("Usuário ou senha inválidos. (Código: 101)"));
    }

    // A body that is not XML at all, for the protocol request only.
    servico.defineRoteiro({.respostaProtocolo = QByteArray("<html><body>erro")});
    try {
        tavroNet.SolicitaProtocolo(p, Senha);
        ADD_FAILURE() << "uma página HTML foi lida como resposta";
    } catch (const Excecao& e) {
        // Only the fixed start of the message is checked. The parser's own detail follows it.
        EXPECT_TRUE(e.mensagem().startsWith(
            QStringLiteral("A resposta do serviço não é um documento XML válido: ")))
            << e.mensagem().toStdString();
    }
}

// Every transport failure shows the general message and logs it with the failure's kind.
TEST_F(TavroNetTeste, FalhasDeTransporte) {
    // Nothing listens on this port in the test, so connecting to it is refused.
    const quint16 portaFechada = tavro::teste::PortaLivre();
    const struct {
        const char* nome;
        ServicoTavroTeste::Roteiro roteiro;
        QString endereco;  // empty: the service
        const char* tipo;
    } casos[] = {
        {"erro HTTP", {.statusHttp = 500}, {}, "InternalServerError: "},
        {"credenciais do serviço recusadas",
         {.senhaServico = "outra"},
         {},
         "AuthenticationRequiredError: "},
        {"servidor que não responde", {.mudo = true}, {}, "TimeoutError: "},
        {"conexão recusada",
         {},
         QStringLiteral("http://127.0.0.1:%1/tavronet/upload").arg(portaFechada),
         "ConnectionRefusedError: "},
    };
    for (const auto& c : casos) {
        servico.defineRoteiro(c.roteiro);
        // An empty address means the test service.
        TavroNet tavroNet{QUrl(c.endereco.isEmpty() ? servico.endereco() : c.endereco)};
        if (c.roteiro.mudo) {
            // Only the silent server needs a short limit without progress. Otherwise the case
            // would wait out the client's own limit.
            tavroNet.cliente().defineLimiteSemProgresso(std::chrono::milliseconds(300));
        }
        // All four kinds of failure reach the user as the same general message.
        EXPECT_EQ(desfecho(tavroNet), "Exception: " + MensagemErroTransmissao().toStdString())
            << c.nome;
        // The log entry is the general message, a fixed phrase, and then the failure kind, for
        // example "TimeoutError: ", followed by its detail.
        const QString prefixo = Espacado(MensagemErroTransmissao()) +
                                QStringLiteral(" Foi retornada a seguinte mensagem: ") +
                                QString::fromUtf8(c.tipo);
        EXPECT_TRUE(UltimaMensagemLog().startsWith(prefixo))
            << c.nome << ": " << UltimaMensagemLog().toStdString();
    }
    // The general message ends by pointing to the program's site.
    EXPECT_TRUE(MensagemErroTransmissao().endsWith(
        QStringLiteral("na página do Tavro em www.tavro.gov.br.")));
}

// While a request waits for the server, the thread's events go on: a window keeps painting.
TEST_F(TavroNetTeste, EventosContinuamDuranteOPedido) {
    // The service accepts the request but never answers, so only the no-progress limit ends it.
    servico.defineRoteiro({.mudo = true});
    TavroNet tavroNet{QUrl(servico.endereco())};
    tavroNet.cliente().defineLimiteSemProgresso(std::chrono::milliseconds(500));
    int disparos = 0;
    QTimer relogio;
    QObject::connect(&relogio, &QTimer::timeout, [&disparos] { ++disparos; });
    // Over the 500 ms wait, a 20 ms timer should fire about 25 times. At least 5 firings proves
    // the wait ran the event loop instead of blocking the thread.
    relogio.start(20);
    EXPECT_THROW(tavroNet.SolicitaProtocolo(p, Senha), Excecao);
    EXPECT_GE(disparos, 5);
}

// The limit is on a transfer without progress, not on a slow one.
TEST_F(TavroNetTeste, RespostaLentaQueProgrideNaoEsgotaOLimite) {
    // Each pause of 60 ms stays under the 400 ms limit, yet the whole answer takes over 800 ms. It
    // can finish only if the limit restarts whenever bytes arrive.
    servico.defineRoteiro({.pausaMs = 60});
    TavroNet tavroNet{QUrl(servico.endereco())};
    tavroNet.cliente().defineLimiteSemProgresso(std::chrono::milliseconds(400));
    QElapsedTimer tempo;
    tempo.start();
    EXPECT_EQ(tavroNet.SolicitaProtocolo(p, Senha), 20060001);
    EXPECT_GT(tempo.elapsed(), 800);  // far longer than the limit, in all
}

TEST_F(TavroNetTeste, ArquivoAusenteNaoEnviaNada) {
    TavroNet tavroNet{QUrl(servico.endereco())};
    const std::int32_t protocolo = tavroNet.SolicitaProtocolo(p, Senha);
    // Counts the requests so far, so that the upload attempt can be shown to add none.
    const std::size_t antes = servico.pedidos().size();
    try {
        // The file does not exist. Its size is read before anything is sent, and that read fails.
        tavroNet.EnviaArquivo(p, Senha, Email, protocolo, pasta.caminho(QStringLiteral("x.cml")));
        ADD_FAILURE() << "um arquivo inexistente foi enviado";
    } catch (const Excecao& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Não foi possível obter o tamanho do arquivo."));
    }
    // The failure happens before any request goes out.
    EXPECT_EQ(servico.pedidos().size(), antes);
}

TEST_F(TavroNetTeste, ArquivoDeTransmissaoAoLadoDaDeclaracao) {
    // The transmission file takes its name from the municipality, year and period, with a .cml
    // extension, in the declaration's folder.
    EXPECT_EQ(arquivo, pasta.caminho(QStringLiteral("Arquivos_2006/M520870_2006_6.cml")));
    QStringList extraidos;
    // The transmission file unpacks to exactly the declaration, under its original file name.
    DesempacotaArquivos(arquivo, pasta.caminho(QStringLiteral("x")), &extraidos);
    ASSERT_EQ(extraidos.size(), 1);
    EXPECT_EQ(QFileInfo(extraidos[0]).fileName(), QStringLiteral("M520870.xml"));
    EXPECT_EQ(PastaTeste::Le(extraidos[0]), Declaracao);
    // No intermediate .zip is left behind after a successful preparation.
    EXPECT_FALSE(
        QFileInfo::exists(pasta.caminho(QStringLiteral("Arquivos_2006/M520870_2006_6.zip"))));

    // An archive left by an interrupted run lends none of its entries to the next file, which
    // replaces the old one.
    const QString sobra = pasta.caminho(QStringLiteral("Arquivos_2006/M520870_2006_6.zip"));
    // An archive at the intermediate path, holding a stray entry, as an interrupted earlier run
    // could leave.
    CompactaArquivo(sobra, pasta.escreve(QStringLiteral("intruso.xml"), "intruso"));
    const QString novo = PreparaArquivoTransmissao(
        pasta.escreve(QStringLiteral("Arquivos_2006/M520870.xml"), "<novo/>"), 520870, 2006, 6);
    DesempacotaArquivos(novo, pasta.caminho(QStringLiteral("y")), &extraidos);
    ASSERT_EQ(extraidos.size(), 1);
    EXPECT_EQ(PastaTeste::Le(extraidos[0]), QByteArray("<novo/>"));
    // The leftover archive is replaced and then removed, not extended.
    EXPECT_FALSE(QFileInfo::exists(sobra));

    // A declaration that cannot be zipped: the general message, the details in the log, and no
    // transmission file left to be sent by mistake.
    try {
        // The declaration is missing, but the numbers 520870, 2006 and 6 name the same
        // transmission file as novo.
        PreparaArquivoTransmissao(pasta.caminho(QStringLiteral("Arquivos_2006/M1.xml")), 520870,
                                  2006, 6);
        ADD_FAILURE() << "uma declaração inexistente foi compactada";
    } catch (const Excecao& e) {
        // The user sees only the general message. The cause goes to the log.
        EXPECT_EQ(e.mensagem(), MensagemErroArquivoTransmissao());
    }
    EXPECT_TRUE(UltimaMensagemLog().startsWith(
        QStringLiteral("Ocorreu erro ao tentar compactadar arquivo para transmissão. Foi "
                       "retornada a seguinte mensagem: ")));
    // The failed preparation deleted the earlier file of the same name, so a stale file cannot be
    // sent in its place.
    EXPECT_FALSE(QFileInfo::exists(novo));
}

TEST_F(TavroNetTeste, AtravesDoTinyproxy) {
    const struct {
        const char* nome;
        QString usuario;  // of the proxy; empty: no authentication
        QString senhaDada;
        bool entrega;
    } casos[] = {
        {"sem autenticação", QString(), QString(), true},
        {"com autenticação Basic", QStringLiteral("rede"), QStringLiteral("s3gr3d0"), true},
        {"senha do proxy errada", QStringLiteral("rede"), QStringLiteral("errada"), false},
    };
    for (const auto& c : casos) {
        // When the user name is not empty, the proxy requires that user with this password. Each
        // case gives the client its own password, which may differ.
        const ProxyTeste proxy(c.usuario, QStringLiteral("s3gr3d0"));
        ASSERT_TRUE(proxy.iniciado()) << proxy.erro().toStdString();
        TavroNet tavroNet{QUrl(servico.endereco())};
        // Host, port, whether to authenticate, user and password, in that order.
        tavroNet.cliente().defineProxy({QStringLiteral("127.0.0.1"), proxy.porta(),
                                        !c.usuario.isEmpty(), c.usuario, c.senhaDada});
        // Deliveries pile up across cases, so each case compares with the count it found at the
        // start.
        const std::size_t entregues = servico.declaracoes().size();
        const std::string d = desfecho(tavroNet);
        if (c.entrega) {
            EXPECT_EQ(d.substr(0, 3), "ok ") << c.nome << ": " << d;
            EXPECT_EQ(servico.declaracoes().size(), entregues + 1) << c.nome;
            // Both requests went through the proxy.
            const QString pedido = QStringLiteral("POST ") + servico.endereco();
            // Requests through a proxy name the full address, so "POST " plus the service address
            // appears once for each request the proxy forwarded.
            EXPECT_GE(proxy.log().count(pedido), 2) << c.nome << '\n' << proxy.log().toStdString();
        } else {
            EXPECT_EQ(d, "Exception: " + MensagemErroTransmissao().toStdString()) << c.nome;
            // tinyproxy answers wrong credentials with a plain 401, which the client cannot tell
            // from the service's own refusal.
            EXPECT_TRUE(
                UltimaMensagemLog().contains(QStringLiteral("AuthenticationRequiredError: ")))
                << UltimaMensagemLog().toStdString();
            // Nothing reached the service.
            EXPECT_EQ(servico.declaracoes().size(), entregues) << c.nome;
        }
    }
}
