/*
 * Exercises a settings-file reader and writer that works on raw bytes. Reading covers section and
 * key names in any letter case, Windows-1252 and BOM-marked UTF-8 input, and quoted values with
 * backslash escapes. Editing is checked byte for byte: one defineValor call may touch only its own
 * line and must keep the file's encoding and line ends. Each case builds the object with DeBytes
 * or Le, may call defineValor, then compares valor() or bytes(); expected outputs are derived from
 * Implantacao with replace, so a mismatch points at the one line that moved. Writing to disk goes
 * through grava, which reports failure as a false result plus a reason in its error string.
 */
#include "base/ArquivoConfiguracoes.h"

#include "support/PastaTeste.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace tavro;
using teste::PastaTeste;

// A settings file as a deployment writes it by hand: comments, CR LF, Windows-1252 accents,
// commas and semicolons in values, keys in other cases.
static const QByteArray Implantacao(
    "; Configura\xE7\xE3o do TAVRO\r\n"
    "[Servico]\r\n"
    "; endere\xE7o de envio\r\n"
    "Endereco = http://envio.exemplo/upload?a=1\r\n"
    "MINISTERIO=Minist\xE9rio da Educa\xE7\xE3o, Cultura; e Esporte\r\n"
    "Orgao=\"  Secretaria \\\"B\\\" \"\r\n"
    "\r\n"
    "[Janela]\r\n"
    "X=10\r\n");

TEST(ArquivoConfiguracoes, LeValores) {
    // DeBytes gets the raw Windows-1252 bytes, so the accented rows below only pass if decoding to
    // QString happens here.
    const ArquivoConfiguracoes ini = ArquivoConfiguracoes::DeBytes(Implantacao);
    // Every row passes the fallback "ausente", so a missing key, a missing section and a comment
    // line all show up as that fallback rather than an empty string. The lookups
    // "servico"/"Ministerio" against "[Servico]"/"MINISTERIO" check that case is ignored. "Orgao"
    // checks that the outer quotes go, \" becomes a quote and the spaces inside the quotes stay.
    const struct {
        const char* secao;
        const char* chave;
        QString esperado;
    } casos[] = {
        {"Servico", "Endereco", QStringLiteral("http://envio.exemplo/upload?a=1")},
        {"servico", "Ministerio", QStringLiteral("Ministério da Educação, Cultura; e Esporte")},
        {"Servico", "Orgao", QStringLiteral("  Secretaria \"B\" ")},
        {"Janela", "X", QStringLiteral("10")},
        {"Janela", "Y", QStringLiteral("ausente")},
        {"Outra", "X", QStringLiteral("ausente")},
        // A comment is not a key, even when it looks like one.
        {"Servico", "; endereço de envio", QStringLiteral("ausente")},
    };
    // Rows share sections, so failures are labelled by key.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.chave);
        // fromUtf8 is needed because the comment-key row holds "ç" as UTF-8 in the source.
        EXPECT_EQ(ini.valor(QString::fromUtf8(c.secao), QString::fromUtf8(c.chave),
                            QStringLiteral("ausente")),
                  c.esperado);
    }
    // The same in UTF-8 with a BOM.
    const QByteArray utf8 = "\xEF\xBB\xBF[Servico]\nMinisterio=Minist\xC3\xA9rio\n";
    // After the BOM (EF BB BF) is dropped, "[Servico]" must still match and the two-byte é must
    // decode as UTF-8.
    EXPECT_EQ(ArquivoConfiguracoes::DeBytes(utf8).valor(u"Servico", u"Ministerio"),
              QStringLiteral("Ministério"));
}

// A change replaces its own line; every other byte stays, and so do encoding and line ends.
TEST(ArquivoConfiguracoes, MudancaSoTocaASuaLinha) {
    const struct {
        const char* nome;
        QByteArray antes;
        QString secao, chave, valor;
        QByteArray depois;
    } casos[] = {
        {"troca em Windows-1252 mantendo o nome da chave no arquivo", Implantacao,
         QStringLiteral("SERVICO"), QStringLiteral("ministerio"), QStringLiteral("Ministério"),
         QByteArray(Implantacao)
             .replace("MINISTERIO=Minist\xE9rio da Educa\xE7\xE3o, Cultura; e Esporte",
                      "MINISTERIO=Minist\xE9rio")},
        {"chave nova no fim da sua seção, antes da linha em branco", Implantacao,
         QStringLiteral("Servico"), QStringLiteral("Sitio"), QStringLiteral("www.exemplo"),
         QByteArray(Implantacao).replace("\"\r\n\r\n", "\"\r\nSitio=www.exemplo\r\n\r\n")},
        {"seção nova no fim", Implantacao, QStringLiteral("TelaAbertura"), QStringLiteral("Ordem0"),
         QStringLiteral("1"), Implantacao + "\r\n[TelaAbertura]\r\nOrdem0=1\r\n"},
        {"arquivo vazio", QByteArray(), QStringLiteral("Proxy"), QStringLiteral("UseProxy"),
         QStringLiteral("0"), "[Proxy]\nUseProxy=0\n"},
        {"sem quebra no fim", "[Proxy]\nUseProxy=1", QStringLiteral("Proxy"),
         QStringLiteral("ProxyPort"), QStringLiteral("8080"),
         "[Proxy]\nUseProxy=1\nProxyPort=8080"},
        {"espaços nas pontas vão entre aspas", "[A]\n", QStringLiteral("A"), QStringLiteral("b"),
         QStringLiteral(" x\\y\" "), "[A]\nb=\" x\\\\y\\\" \"\n"},
        {"caractere fora do Windows-1252 passa o arquivo a UTF-8", "[A]\r\nc=Educa\xE7\xE3o\r\n",
         QStringLiteral("A"), QStringLiteral("d"), QStringLiteral("€ ✓"),
         "[A]\r\nc=Educa\xC3\xA7\xC3\xA3o\r\nd=\xE2\x82\xAC \xE2\x9C\x93\r\n"},
    };
    // Each row starts from its own bytes, so one row's change never leaks into the next.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ArquivoConfiguracoes ini = ArquivoConfiguracoes::DeBytes(c.antes);
        ini.defineValor(c.secao, c.chave, c.valor);
        // Whole-file byte equality catches any change to another line, to a line end or to the
        // encoding, not only to the edited value.
        EXPECT_EQ(ini.bytes(), c.depois);
        // What is written reads back as it was given.
        EXPECT_EQ(ArquivoConfiguracoes::DeBytes(ini.bytes()).valor(c.secao, c.chave), c.valor);
    }
}

// Round trip on disk: only "X=10" may become "X=20"; every other byte of Implantacao must survive
// grava.
TEST(ArquivoConfiguracoes, GravacaoAtomicaERecusaDeArquivoIlegivel) {
    PastaTeste pasta;
    const QString caminho = pasta.caminho(QStringLiteral("tavro.ini"));
    pasta.escreve(QStringLiteral("tavro.ini"), Implantacao);
    ArquivoConfiguracoes ini = ArquivoConfiguracoes::Le(caminho);
    ini.defineValor(QStringLiteral("Janela"), QStringLiteral("X"), QStringLiteral("20"));
    QString erro;
    // erro is printed so that a failed write shows its reason.
    ASSERT_TRUE(ini.grava(caminho, &erro)) << erro.toStdString();
    EXPECT_EQ(PastaTeste::Le(caminho), QByteArray(Implantacao).replace("X=10", "X=20"));

    // A write that fails (here its folder is missing) gives the reason and leaves nothing.
    const QString semPasta = pasta.caminho(QStringLiteral("falta/tavro.ini"));
    // The parent folder "falta" does not exist, so grava must return false, fill erro and create
    // no file.
    EXPECT_FALSE(ini.grava(semPasta, &erro));
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(semPasta));

    // A settings "file" that cannot be read (here a folder) is never replaced.
    const QString ilegivel = pasta.caminho(QStringLiteral("Proxy.ini"));
    // A folder at the settings path makes Le unable to read it; the object is still edited and
    // written below.
    QDir().mkpath(ilegivel);
    ArquivoConfiguracoes outro = ArquivoConfiguracoes::Le(ilegivel);
    outro.defineValor(QStringLiteral("Proxy"), QStringLiteral("UseProxy"), QStringLiteral("1"));
    EXPECT_FALSE(outro.grava(ilegivel, &erro));
    // erro still holds the previous failure's text, so the match on "não pôde ser lido" proves
    // this call set its own reason.
    EXPECT_TRUE(erro.contains(QStringLiteral("não pôde ser lido")));
    EXPECT_TRUE(QFileInfo(ilegivel).isDir());
}
