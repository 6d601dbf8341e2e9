/*
 * Tests the program environment. ModoDepuracaoPedido must accept "debug" in any case as a whole
 * argument anywhere in the list. PreparaAmbiente must derive its folders from TAVRO_HOME and
 * create a work folder starting with "TMP" under TMPDIR, and EncerraAmbiente must remove that work
 * folder with its sub-folders while leaving the declaration files alone. When the work folder
 * cannot be created, PreparaAmbiente must throw EParadaInicio, and InformaParada must show the
 * message as an error and write its log line.
 */
#include "base/Ambiente.h"
#include "base/Log.h"
#include "base/Versao.h"

#include "support/InteracaoRoteirizada.h"
#include "support/PastaTeste.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace tavro;
using teste::PastaTeste;
using teste::VariavelAmbiente;

TEST(Ambiente, ArgumentoDebugEmQualquerCaixa) {
    struct Caso {
        QStringList args;
        bool esperado;
    } casos[] = {
        {{QStringLiteral("debug")}, true},
        {{QStringLiteral("Debug")}, true},
        {{QStringLiteral("x"), QStringLiteral("DEBUG")}, true},
        {{QStringLiteral("-DEBUG")}, false},
        {{QStringLiteral("DEBUGX")}, false},
        {{}, false},
    };
    for (const Caso& c : casos) {
        // The arguments are streamed so that a failing case names itself.
        EXPECT_EQ(ModoDepuracaoPedido(c.args), c.esperado)
            << c.args.join(QLatin1Char(' ')).toStdString();
    }
}

TEST(Ambiente, PastasDaExecucaoEPastaDeTrabalhoRemovidaPorInteiro) {
    PastaTeste home;
    PastaTeste tmp;
    VariavelAmbiente h("TAVRO_HOME", home.caminho());
    VariavelAmbiente t("TMPDIR", tmp.caminho());
    // A file already in the files folder must still hold the same content after EncerraAmbiente.
    home.escreve(QStringLiteral("Arquivos_2006/M530010.xml"), "declaracao");

    Ambiente amb = PreparaAmbiente({QStringLiteral("debug")});
    EXPECT_TRUE(amb.modoDepuracao);
    EXPECT_EQ(amb.pastaPrograma, home.caminho());
    EXPECT_EQ(amb.pastaArquivos, home.caminho(QStringLiteral("Arquivos_%1/").arg(AnoDeclaracao)));
    EXPECT_EQ(amb.pastaMetadados,
              home.caminho(QStringLiteral("Metadados_Mun_%1/").arg(AnoDeclaracao)));
    EXPECT_TRUE(QFileInfo(amb.pastaArquivos).isDir());
    EXPECT_TRUE(QFileInfo(amb.pastaTrabalho).isDir());
    EXPECT_TRUE(QDir(amb.pastaTrabalho).dirName().startsWith(QStringLiteral("TMP")));
    EXPECT_NE(amb.versaoPrograma, QStringLiteral("1.0.0"));

    // Unpacked tables may bring sub-folders: the end of the run removes them too.
    QDir().mkpath(amb.pastaTrabalho + QStringLiteral("sub/mais"));
    QFile f(amb.pastaTrabalho + QStringLiteral("sub/mais/t.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QString trabalho = amb.pastaTrabalho;
    // The work folder path is copied before this call so it can still be checked afterwards.
    EncerraAmbiente(amb);
    EXPECT_FALSE(QFileInfo::exists(trabalho));
    EXPECT_EQ(PastaTeste::Le(home.caminho(QStringLiteral("Arquivos_2006/M530010.xml"))),
              QByteArray("declaracao"));
}

TEST(Ambiente, ParadaQuandoAPastaDeTrabalhoNaoPodeSerCriada) {
    PastaTeste home;
    PastaTeste tmp;
    const QString arquivo = tmp.escreve(QStringLiteral("nao-e-pasta"), "x");
    VariavelAmbiente h("TAVRO_HOME", home.caminho());
    // TMPDIR names a regular file, so no folder can be created under it.
    VariavelAmbiente t("TMPDIR", arquivo);
    try {
        PreparaAmbiente({});
        // Reached only when PreparaAmbiente returns without throwing.
        FAIL() << "esperava a parada";
    } catch (const EParadaInicio& p) {
        EXPECT_TRUE(p.mensagem().startsWith(QStringLiteral("Não foi possível criar o diretório ")));
        EXPECT_TRUE(p.mensagem().endsWith(QLatin1Char('.')));
        EXPECT_EQ(p.linhaLog(), QStringLiteral("FALHOU! ") + p.mensagem());

        // The log is redirected into the test's home folder and restored afterwards. The scripted
        // interaction expects a single error message equal to the stop message.
        const QString antes = ArquivoLog();
        DefineArquivoLog(home.caminho(QStringLiteral("log.csv")));
        teste::InteracaoRoteirizada interacao;
        interacao.esperaMensagem(Icone::Erro, p.mensagem());
        InformaParada(p);
        EXPECT_TRUE(QString::fromLatin1(PastaTeste::Le(home.caminho(QStringLiteral("log.csv"))))
                        .contains(p.linhaLog()));
        DefineArquivoLog(antes);
    }
}
