// tavro-cli checksum and transmitir, run as a script would run them, against the receiving
// service on loopback, directly and through tinyproxy with proxy authentication.
//
// The generated declaration does not pass the verification that transmitir runs first: the
// program folder carries an inhibited-critiques package that switches every rule off for the
// municipality, as the service does for a municipality whose findings it has accepted.

#include "model/TabelaTexto.h"
#include "transmission/Criptografia.h"
#include "transmission/Pacote.h"

#include "support/ImpressaoQt.h"
#include "support/PastaTeste.h"
#include "support/Processo.h"
#include "support/ProxyTeste.h"
#include "support/ServicoTavroTeste.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

using tavro::teste::PastaTeste;
using tavro::teste::ProxyTeste;
using tavro::teste::ServicoTavroTeste;
using Resultado = tavro::teste::ResultadoProcesso;

namespace {

const QString Senha = QStringLiteral("s3nha");

class Transmitir : public ::testing::Test {
protected:
    // One filled declaration for the whole suite: making it is the slow part.
    static void SetUpTestSuite() {
        // Suite-wide folder holding the one generated declaration that every test copies. It is
        // created before any test runs and deleted in TearDownTestSuite.
        modelo_ = new PastaTeste;
        InstalaMetadados(*modelo_);
        // Runs the CLI's exemplo command for municipality 520870 with 2 institutions and
        // --preencher, so the resulting M520870.xml is a filled declaration. Each test later
        // copies it into its own home folder.
        const Resultado r =
            Executa(*modelo_, {QStringLiteral("exemplo"), QStringLiteral("--municipio"),
                               QStringLiteral("520870"), QStringLiteral("--instituicoes"),
                               QStringLiteral("2"), QStringLiteral("--preencher"),
                               modelo_->caminho(QStringLiteral("M520870.xml"))});
        // On a non-zero exit, the CLI's standard error becomes the failure message, so a broken
        // generator shows why.
        ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
    }
    static void TearDownTestSuite() {
        delete modelo_;
        modelo_ = nullptr;
    }

    // Metadata goes in first because it creates Metadados_Mun_2006, where InibeRegras writes the
    // package. Arquivos_2006 is created before the copy because QFile::copy does not create
    // missing folders.
    void SetUp() override {
        InstalaMetadados(home);
        QDir().mkpath(home.caminho(QStringLiteral("Arquivos_2006")));
        QFile::copy(modelo_->caminho(QStringLiteral("M520870.xml")), declaracao);
        servico.registraSenha(QStringLiteral("TAVRO_520870"), Senha);
        InibeRegras();
    }

    // Every rule number switched off for Goiânia in 2006/6.
    void InibeRegras() {
        // Each header cell is a column name and a type joined by a colon. The rows below fill the
        // columns in this order: year, period, state, municipality, critique number.
        QByteArray tsv =
            "NUM_ANO:integer\tNUM_PERI:integer\tCOD_UF:integer\tCOD_MUNI:integer\t"
            "NUM_CRIT:integer\n";
        // Writes 800 rows for critique numbers 100 to 899. Counting from zero, the last row is 799
        // and carries 899, which matches the <Critica799>899</Critica799> that
        // EntregaDiretaAoServidorIndicado expects to close the inhibited block.
        for (int numero = 100; numero < 900; ++numero) {
            tsv += "2006\t6\t52\t520870\t" + QByteArray::number(numero) + "\n";
        }
        // Converts the table text into its written form as a file under inibidas/ in the home
        // folder. That file is then packed into the .cml at the metadata path the CLI reads, so
        // VerificacaoComPendenciasImpede only needs to delete that one file to bring the errors
        // back.
        const QString tabela = home.escreve(
            QStringLiteral("inibidas/ME_Criticas_Inibidas.xml"),
            tavro::LeTabelaTexto(tsv, QStringLiteral("ME_Criticas_Inibidas")).escreve());
        tavro::EmpacotaArquivos(inibidas, {tabela});
    }

    // Static so SetUpTestSuite can use it on the model folder as well as SetUp on each home. It
    // copies every *.cml from the build-configured metadata folder. QFile::copy leaves an existing
    // target untouched.
    static void InstalaMetadados(const PastaTeste& pasta) {
        const QDir origem(QStringLiteral(TAVRO_PASTA_METADADOS));
        QDir().mkpath(pasta.caminho(QStringLiteral("Metadados_Mun_2006")));
        for (const QString& cml : origem.entryList({QStringLiteral("*.cml")}, QDir::Files)) {
            QFile::copy(origem.filePath(cml),
                        pasta.caminho(QStringLiteral("Metadados_Mun_2006/") + cml));
        }
    }

    // Points TAVRO_HOME and TMPDIR at the given folder, so configuration, logs and temporary files
    // all stay inside it. Drops the http_proxy variables so a request goes through a proxy only
    // when Proxy.ini in that folder asks for one.
    static Resultado Executa(const PastaTeste& pasta, const QStringList& args) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TAVRO_HOME"), pasta.caminho());
        env.insert(QStringLiteral("TMPDIR"), pasta.caminho());
        env.remove(QStringLiteral("http_proxy"));
        env.remove(QStringLiteral("HTTP_PROXY"));
        return tavro::teste::ExecutaProcesso(QStringLiteral(TAVRO_CLI_BIN), args, env);
    }

    // Always sends the correct password and a mixed-case address. EntregaDiretaAoServidorIndicado
    // checks that the address reaches the service in lower case. Extra arguments, such as
    // servidor(), are appended after these.
    Resultado transmite(const QStringList& extras = {}) {
        return Executa(
            home,
            QStringList{QStringLiteral("transmitir"), declaracao, QStringLiteral("--senha"), Senha,
                        QStringLiteral("--email"), QStringLiteral("Recibo@Prefeitura.gov.br")} +
                extras);
    }

    // Without this, transmitir takes the address from tavro.ini, as the proxy test relies on.
    QStringList servidor() const { return {QStringLiteral("--servidor"), servico.endereco()}; }

    static PastaTeste* modelo_;
    PastaTeste home;
    // Initialised from home, so home must stay declared above this member and inibidas.
    QString declaracao = home.caminho(QStringLiteral("Arquivos_2006/M520870.xml"));
    QString inibidas = home.caminho(QStringLiteral("Metadados_Mun_2006/ME_Criticas_Inibidas.cml"));
    ServicoTavroTeste servico;
};

PastaTeste* Transmitir::modelo_ = nullptr;

// What standard error holds after the totals confirmation of the verification, which must have
// been answered Yes.
QString AposVerificacao(const QString& erros) {
    // Returns whatever follows the confirmation question that the verification answered Yes to. If
    // the question is missing, it records a non-fatal failure and returns the whole text, so the
    // caller's comparison prints it.
    const QString pergunta = QStringLiteral(
        "Deseja que o TAVRO continue a verificação de dados? "
        "[Sim]\n");
    const qsizetype fim = erros.indexOf(pergunta);
    EXPECT_GE(fim, 0) << erros.toStdString();
    return fim < 0 ? erros : erros.mid(fim + pergunta.size());
}

}  // namespace

// Sends through --servidor to the loopback service and expects exit 0, the protocol line on
// standard output, and exactly one declaration received.
TEST_F(Transmitir, EntregaDiretaAoServidorIndicado) {
    const Resultado r = transmite(servidor());
    ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
    EXPECT_EQ(r.saida, QStringLiteral("Protocolo: 20060001\n"));
    ASSERT_EQ(servico.declaracoes().size(), 1u);
    // The service received the declaration with its verification result; afterwards the file
    // also got its own empty receipt element.
    const QByteArray recebida = servico.declaracoes()[0];
    // The sent file carries zero warnings and zero errors. Its inhibited-critiques block ends with
    // the last of the 800 switched-off rules.
    EXPECT_TRUE(recebida.contains("<Total_Aviso>0</Total_Aviso><Total_Erros>0</Total_Erros>"));
    EXPECT_TRUE(recebida.contains("<Critica799>899</Critica799></Criticas_Inibidas>"));
    // The file on disk may differ from what was sent only by the empty Email_Recibo element added
    // afterwards. Removing that element must leave exactly the bytes received.
    QByteArray depois = PastaTeste::Le(declaracao);
    ASSERT_TRUE(depois.contains("<Email_Recibo/></Configuracao>"));
    depois.replace("<Email_Recibo/></Configuracao>", "</Configuracao>");
    EXPECT_EQ(recebida, depois);
    const auto pedidos = servico.pedidos();
    EXPECT_EQ(pedidos.back().campo(QStringLiteral("email_recibo")),
              QByteArray("recibo@prefeitura.gov.br"));
    EXPECT_EQ(pedidos.back().campo(QStringLiteral("versao_tavro")), QByteArray("1.1.0"));
    // The transmission file stays next to the declaration; its archive is gone.
    EXPECT_TRUE(QFile::exists(home.caminho(QStringLiteral("Arquivos_2006/M520870_2006_6.cml"))));
    EXPECT_FALSE(QFile::exists(home.caminho(QStringLiteral("Arquivos_2006/M520870_2006_6.zip"))));
}

TEST_F(Transmitir, EnderecoDoTavroIniAtravesDoProxyComAutenticacao) {
    // Proxy requiring basic authentication with user rede and password pr0xy. Its address is known
    // only through Proxy.ini.
    const ProxyTeste proxy(QStringLiteral("rede"), QStringLiteral("pr0xy"));
    ASSERT_TRUE(proxy.iniciado()) << proxy.erro().toStdString();
    // No --servidor here: the endpoint comes from the [Servico] section of tavro.ini.
    home.escreve(QStringLiteral("tavro.ini"),
                 "[Servico]\nEndereco=" + servico.endereco().toUtf8() + "\n");
    // UseWindowsSettings=0 makes the explicit server and port apply. The password is stored in the
    // form CriptografaTexto produces, not as plain text.
    home.escreve(QStringLiteral("Proxy.ini"),
                 "[Proxy]\nUseProxy=1\nUseWindowsSettings=0\nProxyServer=127.0.0.1\nProxyPort=" +
                     QByteArray::number(proxy.porta()) +
                     "\nBasicAuthentication=1\nProxyUsername=rede\nProxyPassword=" +
                     tavro::CriptografaTexto(QStringLiteral("pr0xy")).toLatin1() + "\n");
    const Resultado r = transmite();
    ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
    EXPECT_EQ(r.saida, QStringLiteral("Protocolo: 20060001\n"));
    EXPECT_EQ(servico.declaracoes().size(), 1u);
    // The proxy log must show at least two POSTs to the service endpoint, which proves the
    // requests went through it rather than straight to the service.
    EXPECT_GE(proxy.log().count(QStringLiteral("POST ") + servico.endereco()), 2)
        << proxy.log().toStdString();
}

TEST_F(Transmitir, Falhas) {
    // A port from PortaLivre is used for a connection that the log later shows as
    // ConnectionRefusedError.
    const quint16 portaFechada = tavro::teste::PortaLivre();
    // The site named in the general message comes from tavro.ini.
    home.escreve(QStringLiteral("tavro.ini"), "[Servico]\nSitio=www.homologacao.tavro.gov.br\n");

    // Wrong password: exit 2. After the confirmation, standard error holds only the service's
    // message with its code 101.
    Resultado r =
        Executa(home, {QStringLiteral("transmitir"), declaracao, QStringLiteral("--senha"),
                       QStringLiteral("errada"), QStringLiteral("--email"), QStringLiteral("a@b.c"),
                       QStringLiteral("--servidor"), servico.endereco()});
    EXPECT_EQ(r.codigo, 2);
    EXPECT_EQ(AposVerificacao(r.erros),
              QStringLiteral("Usuário ou senha inválidos. (Código: 101)\n"));

    // Unreachable server: also exit 2, with a general message on standard error. Its last sentence
    // names the Sitio from tavro.ini, and the underlying error goes to the CLI's CSV log instead.
    r = transmite({QStringLiteral("--servidor"),
                   QStringLiteral("http://127.0.0.1:%1/tavronet/upload").arg(portaFechada)});
    EXPECT_EQ(r.codigo, 2);
    const QString falha = AposVerificacao(r.erros);
    EXPECT_TRUE(falha.startsWith(QStringLiteral(
        "Ocorreu erro ao tentar transmitir o arquivo.\n\nPor favor, verifique se a sua rede")))
        << r.erros.toStdString();
    EXPECT_TRUE(
        falha.endsWith(QStringLiteral("na página do Tavro em www.homologacao.tavro.gov.br.\n")));
    const QString log =
        QString::fromLatin1(PastaTeste::Le(home.caminho(QStringLiteral("log/tavro-cli_log.csv"))));
    EXPECT_TRUE(
        log.contains(QStringLiteral("Foi retornada a seguinte mensagem: "
                                    "ConnectionRefusedError: ")))
        << log.toStdString();

    // Neither failed attempt delivered anything to the service.
    EXPECT_TRUE(servico.declaracoes().empty());

    // Usage errors.
    const QStringList usos[] = {
        {QStringLiteral("transmitir"), declaracao, QStringLiteral("--email"),
         QStringLiteral("a@b")},
        {QStringLiteral("transmitir"), declaracao, QStringLiteral("--senha"), Senha,
         QStringLiteral("--email"), QStringLiteral("a@b"), QStringLiteral("--porta")},
        {QStringLiteral("transmitir")},
    };
    for (const QStringList& args : usos) {
        EXPECT_EQ(Executa(home, args).codigo, 1) << args.join(' ').toStdString();
    }
}

TEST_F(Transmitir, VerificacaoComPendenciasImpede) {
    // Without the inhibited critiques the generated declaration has errors.
    QFile::remove(inibidas);
    const QByteArray antes = PastaTeste::Le(declaracao);
    // Even with --aceitar-avisos, the pending errors stop the run with exit 3. The findings appear
    // on standard output as tab-separated lines, the first for rule 110. The confirmation question
    // is still asked.
    const Resultado r = transmite(servidor() << QStringLiteral("--aceitar-avisos"));
    EXPECT_EQ(r.codigo, 3) << r.erros.toStdString();
    EXPECT_TRUE(r.saida.contains(QStringLiteral("\tpendente\t"))) << r.saida.toStdString();
    EXPECT_TRUE(r.saida.startsWith(QStringLiteral("110\t"))) << r.saida.toStdString();
    EXPECT_TRUE(
        r.erros.contains(QStringLiteral("Deseja que o TAVRO continue a verificação de "
                                        "dados? [Sim]")));
    // Nothing reached the service, the declaration was not rewritten, and no transmission file was
    // left beside it.
    EXPECT_TRUE(servico.pedidos().empty());
    EXPECT_EQ(PastaTeste::Le(declaracao), antes);
    EXPECT_FALSE(QFile::exists(home.caminho(QStringLiteral("Arquivos_2006/M520870_2006_6.cml"))));
}

TEST_F(Transmitir, Checksum) {
    // Three bytes 01 02 03; the CLI's two-number checksum output for them is compared as a fixed
    // string.
    const QString arquivo = home.escreve(QStringLiteral("tres.bin"), "\x01\x02\x03");
    Resultado r = Executa(home, {QStringLiteral("checksum"), arquivo});
    EXPECT_EQ(r.codigo, 0) << r.erros.toStdString();
    EXPECT_EQ(r.saida, QStringLiteral("12272 -12266\n"));

    // A missing file gives exit 2 and nothing on standard output.
    r = Executa(home, {QStringLiteral("checksum"), home.caminho(QStringLiteral("nada"))});
    EXPECT_EQ(r.codigo, 2);
    EXPECT_TRUE(r.saida.isEmpty());
}
