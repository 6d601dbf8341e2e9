// Proxy.ini: what CarregaProxy reads, what GravaProxy writes, and the system's proxy value.

#include "transmission/ConfiguracaoProxy.h"

#include "base/Excecao.h"
#include "transmission/Criptografia.h"

#include "support/ImpressaoQt.h"
#include "support/PastaTeste.h"

#include <QSettings>

#include <gtest/gtest.h>

using namespace tavro;
using tavro::teste::PastaTeste;
using tavro::teste::VariavelAmbiente;

namespace {

// No system proxy unless a test sets one.
struct SemProxySistema {
    VariavelAmbiente minusculo{"http_proxy", QString()};
    VariavelAmbiente maiusculo{"HTTP_PROXY", QString()};
};

ParametrosProxy Parametros(const QString& servidor, int porta, bool autenticacao = false,
                           const QString& usuario = QString(), const QString& senha = QString()) {
    return {servidor, porta, autenticacao, usuario, senha};
}

QString Chave(const QString& ini, const char* chave) {
    return QSettings(ini, QSettings::IniFormat)
        .value(QStringLiteral("Proxy/") + QLatin1String(chave))
        .toString();
}

}  // namespace

TEST(ConfiguracaoProxy, CarregaConformeOArquivo) {
    const SemProxySistema semSistema;
    const QString senha = CriptografaTexto(QStringLiteral("s3nh@"));
    const struct {
        const char* nome;
        QByteArray conteudo;  // "" : no file at all
        ParametrosProxy esperado;
    } casos[] = {
        {"sem arquivo", QByteArray(), Parametros(QString(), 0)},
        {"UseProxy 0 esquece tudo",
         "[Proxy]\nUseProxy=0\nUseWindowsSettings=0\nProxyServer=p\nProxyPort=1\n",
         Parametros(QString(), 0)},
        {"servidor do arquivo",
         "[Proxy]\nUseProxy=1\nUseWindowsSettings=0\nProxyServer=proxy.prefeitura\n"
         "ProxyPort=3128\nBasicAuthentication=0\n",
         Parametros(QStringLiteral("proxy.prefeitura"), 3128)},
        {"qualquer inteiro diferente de zero é verdadeiro",
         "[Proxy]\nUseProxy=7\nUseWindowsSettings=0\nProxyServer=p\nProxyPort=8080\n"
         "BasicAuthentication=-1\nProxyUsername=joao\nProxyPassword=" +
             senha.toLatin1() + "\n",
         Parametros(QStringLiteral("p"), 8080, true, QStringLiteral("joao"),
                    QStringLiteral("s3nh@"))},
        {"servidor e porta ausentes ficam com o que havia",
         "[Proxy]\nUseProxy=1\nUseWindowsSettings=0\n", Parametros(QStringLiteral("anterior"), 81)},
        {"seguindo o sistema, sem proxy no sistema",
         "[Proxy]\nUseProxy=1\nProxyServer=ignorado\nProxyPort=9\n", Parametros(QString(), 0)},
    };
    for (const auto& c : casos) {
        PastaTeste pasta;
        const QString ini = c.conteudo.isEmpty()
                                ? pasta.caminho(QStringLiteral("Proxy.ini"))
                                : pasta.escreve(QStringLiteral("Proxy.ini"), c.conteudo);
        ConfiguracaoProxy configuracao(ini);
        ParametrosProxy p = Parametros(QStringLiteral("anterior"), 81);
        configuracao.CarregaProxy(p);
        EXPECT_EQ(p, c.esperado) << c.nome << ": " << p.servidor.toStdString() << ':' << p.porta;
    }
}

TEST(ConfiguracaoProxy, SeguindoOSistemaUsaOProxyDoAmbiente) {
    const VariavelAmbiente sistema("http_proxy", QStringLiteral("proxy.rede.local:3128"));
    PastaTeste pasta;
    const QString ini =
        pasta.escreve(QStringLiteral("Proxy.ini"),
                      "[Proxy]\nUseProxy=1\nProxyServer=outro\nProxyPort=1\nBasicAuthentication=1\n"
                      "ProxyUsername=maria\nProxyPassword=" +
                          CriptografaTexto(QStringLiteral("x")).toLatin1() + "\n");
    ConfiguracaoProxy configuracao(ini);
    ParametrosProxy p;
    configuracao.CarregaProxy(p);
    EXPECT_EQ(p, Parametros(QStringLiteral("proxy.rede.local"), 3128, true, QStringLiteral("maria"),
                            QStringLiteral("x")));
    EXPECT_TRUE(configuracao.usaSistema());
    EXPECT_EQ(Chave(ini, "UseWindowsSettings"), QStringLiteral("1"));  // written back
}

TEST(ConfiguracaoProxy, ValorDoProxyDoSistema) {
    const struct {
        const char* valor;
        bool achou;
        const char* servidor;
        int porta;
    } casos[] = {
        {"proxy:3128", true, "proxy", 3128},
        {"http://usuario:senha@proxy.gov.br:8080/", true, "proxy.gov.br", 8080},
        {"10.0.0.1:80", true, "10.0.0.1", 80},
        {"", false, "", 0},
        {"proxy", false, "", 0},
        {":", false, "", 0},
    };
    for (const auto& c : casos) {
        ParametrosProxy p = Parametros(QStringLiteral("x"), 5);
        EXPECT_EQ(InterpretaProxySistema(QString::fromUtf8(c.valor), p), c.achou) << c.valor;
        EXPECT_EQ(p.servidor, QString::fromUtf8(c.servidor)) << c.valor;
        EXPECT_EQ(p.porta, c.porta) << c.valor;
    }
    ParametrosProxy p;
    // A per-protocol list is not a port.
    EXPECT_THROW(InterpretaProxySistema(QStringLiteral("http=p:80;https=p:443"), p), EConversao);
}

TEST(ConfiguracaoProxy, GravaEReleCadaChave) {
    const SemProxySistema semSistema;
    PastaTeste pasta;
    const QString ini = pasta.caminho(QStringLiteral("Proxy.ini"));
    ConfiguracaoProxy configuracao(ini);
    const ParametrosProxy gravado =
        Parametros(QStringLiteral("proxy.prefeitura"), 3128, true, QStringLiteral("jose"),
                   QStringLiteral("senha com ç"));
    configuracao.GravaProxy(gravado, false);
    EXPECT_EQ(Chave(ini, "UseProxy"), QStringLiteral("1"));
    EXPECT_EQ(Chave(ini, "UseWindowsSettings"), QStringLiteral("0"));
    EXPECT_EQ(Chave(ini, "ProxyServer"), QStringLiteral("proxy.prefeitura"));
    EXPECT_EQ(Chave(ini, "ProxyPort"), QStringLiteral("3128"));
    EXPECT_EQ(Chave(ini, "BasicAuthentication"), QStringLiteral("1"));
    EXPECT_EQ(Chave(ini, "ProxyUsername"), QStringLiteral("jose"));
    EXPECT_EQ(Chave(ini, "ProxyPassword"), CriptografaTexto(QStringLiteral("senha com ç")));
    ParametrosProxy lido;
    ConfiguracaoProxy(ini).CarregaProxy(lido);
    EXPECT_EQ(lido, gravado);

    // Without authentication the user and password are cleared; without a server the proxy
    // is off.
    configuracao.GravaProxy(
        Parametros(QString(), 0, false, QStringLiteral("jose"), QStringLiteral("x")), true);
    EXPECT_EQ(Chave(ini, "UseProxy"), QStringLiteral("0"));
    EXPECT_EQ(Chave(ini, "UseWindowsSettings"), QStringLiteral("1"));
    EXPECT_EQ(Chave(ini, "ProxyUsername"), QString());
    EXPECT_EQ(Chave(ini, "ProxyPassword"), QString());
    ConfiguracaoProxy(ini).CarregaProxy(lido);
    EXPECT_EQ(lido, Parametros(QString(), 0));
}

TEST(ConfiguracaoProxy, Falhas) {
    const SemProxySistema semSistema;
    PastaTeste pasta;
    ConfiguracaoProxy danificada(pasta.escreve(
        QStringLiteral("Proxy.ini"),
        "[Proxy]\nUseProxy=1\nUseWindowsSettings=0\nProxyServer=p\nProxyPassword=abcde\n"));
    ParametrosProxy p;
    try {
        danificada.CarregaProxy(p);
        ADD_FAILURE() << "a senha danificada foi aceita";
    } catch (const Excecao& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Base64: Incorrect string format"));
    }

    // A file where the folder should be: not writable even for root.
    ConfiguracaoProxy semPasta(pasta.escreve(QStringLiteral("arquivo"), "x") +
                               QStringLiteral("/Proxy.ini"));
    EXPECT_THROW(semPasta.GravaProxy(Parametros(QStringLiteral("p"), 1), false), Excecao);
}
