// tavro-cli verificar: the printed lines, run as a script would run it on a generated
// declaration over the shipped metadata, and the line format with rules made for the test.

#include "verification/CenarioVerificacao.h"

#include "cli/ComandosVerificacao.h"
#include "model/TabelaTexto.h"
#include "transmission/Pacote.h"
#include "verification/Verificacao.h"

#include "support/InteracaoRoteirizada.h"
#include "support/PastaTeste.h"
#include "support/Processo.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace tavro;
using teste::CenarioVerificacao;
using teste::InteracaoRoteirizada;
using teste::PastaTeste;

namespace {

// Captures into a string what ImprimeVerificacao writes for a finished run, so the whole output
// can be compared in one expectation.
QString Imprime(const Verificacao& v) {
    QString texto;
    QTextStream saida(&texto);
    cli::ImprimeVerificacao(v, saida);
    return texto;
}

}  // namespace

TEST(VerificarCli, LinhasNaOrdemDaExecucao) {
    CenarioVerificacao c;
    c.d().defineCriticasInibidas({QStringLiteral("210")});
    Verificacao v(c.d());
    // SemRegras clears every group before groups 0, 1 and 7 get their own rules, so only the five
    // critiques below appear.
    teste::SemRegras(v);
    v.defineOperacao(0, [](ContextoCriticas& ctx) {
        ctx.NovaCritica(110, QStringLiteral("Passa"));
        // CRLF, LF and CR each print as the two characters backslash and n, which keeps every
        // critique on one output line.
        ctx.NovaCritica(115, QStringLiteral("Duas linhas"))
            ->pendencia(QStringLiteral("Primeira\r\nSegunda\nTerceira\rQuarta"));
    });
    v.defineOperacao(1, [](ContextoCriticas& ctx) {
        // The tab inside the message prints as a space, so it cannot be taken for a field
        // separator. The backslash and n already in the text pass through unchanged.
        ctx.NovaCritica(205, QStringLiteral("Tabulação"))->aviso(QStringLiteral("a\tb \\n"));
        ctx.NovaCritica(210, QStringLiteral("Inibida"));
    });
    v.defineOperacao(7, [](ContextoCriticas& ctx) {
        ctx.NovaCritica(821, QStringLiteral("Ação"))->pendencia(QStringLiteral("Informe o CPF."));
    });
    InteracaoRoteirizada ui;
    // Again only a fragment of the totals question is given.
    ui.esperaPergunta(QStringLiteral("Confira os totais"), Resposta::Sim);
    ASSERT_TRUE(v.executa());
    // Each line is number, tab, status word, tab, message, and ok and inibida print an empty
    // message. The totals line comes last and counts 115 and 821 as pending, 205 as aviso and 210
    // as inhibited.
    EXPECT_EQ(Imprime(v), QStringLiteral("110\tok\t\n"
                                         "115\tpendente\tPrimeira\\nSegunda\\nTerceira\\nQuarta\n"
                                         "205\taviso\ta b \\n\n"
                                         "210\tinibida\t\n"
                                         "821\tpendente\tInforme o CPF.\n"
                                         "Pendências: 2; Avisos: 1; Inibidas: 1\n"));
}

TEST(VerificarCli, DeclaracaoGeradaComCriticasInibidas) {
    PastaTeste home;
    PastaTeste temporaria;
    // The metadata folder under the test home receives a copy of every .cml package shipped with
    // the build, plus a package of inhibited rules.
    const QString metadados = home.caminho(QStringLiteral("Metadados_Mun_2006/"));
    QDir().mkpath(metadados);
    for (const QString& pacote : QDir(QStringLiteral(TAVRO_PASTA_METADADOS))
                                     .entryList({QStringLiteral("*.cml")}, QDir::Files)) {
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(TAVRO_PASTA_METADADOS "/") + pacote, metadados + pacote));
    }
    // Goiânia (52, 520870) has rules 210 and 640 inhibited in 2006/6; 215 only elsewhere.
    const QString tabela = home.escreve(
        QStringLiteral("entrada/ME_Criticas_Inibidas.xml"),
        LeTabelaTexto("NUM_ANO:integer\tNUM_PERI:integer\tCOD_UF:integer\tCOD_MUNI:integer\t"
                      "NUM_CRIT:integer\n2006\t6\t52\t520870\t210\n2006\t6\t52\t520110\t215\n"
                      "2006\t6\t52\t520870\t640\n",
                      QStringLiteral("ME_Criticas_Inibidas"))
            .escreve());
    // The table written above is packed as ME_Criticas_Inibidas.cml alongside the copied metadata.
    EmpacotaArquivos(metadados + QStringLiteral("ME_Criticas_Inibidas.cml"), {tabela});

    // TAVRO_HOME points the program at the test home and TMPDIR at a folder checked at the end;
    // LC_ALL=C fixes the child process's locale.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TAVRO_HOME"), home.caminho());
    env.insert(QStringLiteral("TMPDIR"), temporaria.caminho());
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    const auto executa = [&](const QStringList& args) {
        return teste::ExecutaProcesso(QStringLiteral(TAVRO_CLI_BIN), args, env);
    };
    const QString arquivo = home.caminho(QStringLiteral("M520870.xml"));
    // exemplo generates and fills a declaration for municipality 520870 with two institutions.
    // Verification goes on only after a zero exit code.
    ASSERT_EQ(executa({QStringLiteral("exemplo"), QStringLiteral("--municipio"),
                       QStringLiteral("520870"), QStringLiteral("--instituicoes"),
                       QStringLiteral("2"), QStringLiteral("--preencher"), arquivo})
                  .codigo,
              0);

    const teste::ResultadoProcesso r = executa({QStringLiteral("verificar"), arquivo});
    QStringList linhas = r.saida.split(QLatin1Char('\n'));
    // The output ends with a newline, so splitting leaves an empty last element, which is removed
    // before the totals line is taken.
    ASSERT_EQ(linhas.takeLast(), QString()) << r.saida.toStdString();
    ASSERT_FALSE(linhas.isEmpty());
    // The totals confirmation was answered Yes; its text went to standard error.
    EXPECT_TRUE(r.erros.contains(QStringLiteral("Receita Realizada Total: ")))
        << r.erros.toStdString();

    // A line is three digits, a status word, and a message containing no tab, CR or LF.
    static const QRegularExpression formato(
        QStringLiteral("^(\\d{3})\\t(pendente|aviso|ok|inibida)\\t([^\\t\\r\\n]*)$"));
    static const QRegularExpression total(
        QStringLiteral("^Pendências: (\\d+); Avisos: (\\d+); Inibidas: (\\d+)$"));
    const QRegularExpressionMatch t = total.match(linhas.takeLast());
    ASSERT_TRUE(t.hasMatch()) << r.saida.toStdString();
    int contagem[3] = {0, 0, 0};
    for (const QString& linha : linhas) {
        const QRegularExpressionMatch m = formato.match(linha);
        ASSERT_TRUE(m.hasMatch()) << linha.toStdString();
        const QString situacao = m.captured(2);
        // Only 210 and 640 are inhibited for 520870 in 2006/6. 215 belongs to 520110 and must not
        // appear as inhibited here.
        const bool inibida =
            m.captured(1) == QLatin1String("210") || m.captured(1) == QLatin1String("640");
        EXPECT_EQ(situacao == QLatin1String("inibida"), inibida) << linha.toStdString();
        // A message is present exactly when the status is pendente or aviso.
        EXPECT_EQ(m.captured(3).isEmpty(),
                  situacao == QLatin1String("ok") || situacao == QLatin1String("inibida"))
            << linha.toStdString();
        contagem[0] += situacao == QLatin1String("pendente");
        contagem[1] += situacao == QLatin1String("aviso");
        contagem[2] += inibida;
    }
    EXPECT_EQ(t.captured(1).toInt(), contagem[0]);
    EXPECT_EQ(t.captured(2).toInt(), contagem[1]);
    EXPECT_EQ(t.captured(3).toInt(), contagem[2]);
    // The exit code is 3 when there is at least one pending critique and 0 otherwise; warnings
    // alone do not change it.
    EXPECT_EQ(r.codigo, contagem[0] > 0 ? 3 : 0);

    // A file that does not exist gives exit code 2, and a missing file argument gives 1.
    EXPECT_EQ(
        executa({QStringLiteral("verificar"), home.caminho(QStringLiteral("nada.xml"))}).codigo, 2);
    EXPECT_EQ(executa({QStringLiteral("verificar")}).codigo, 1);
    // The work folders were removed.
    EXPECT_TRUE(QDir(temporaria.caminho(QStringLiteral("tavro-cli")))
                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                    .isEmpty());
}
