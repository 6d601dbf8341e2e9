// The critiques report over a real verification run (stub rule groups stand in for the rules),
// and tavro-cli relatorio run as a script would run it on a generated declaration over the
// shipped metadata.

#include "verification/CenarioVerificacao.h"

#include "reports/RelCriticas.h"
#include "verification/Verificacao.h"

#include "support/ImpressaoQt.h"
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

// The texts of each page, joined by spaces.
QStringList TextosPorPagina(const ModeloPaginas& modelo) {
    // Only Texto items are kept, so images and other kinds of items leave nothing in the joined
    // text.
    QStringList paginas;
    for (const PaginaRelatorio& p : modelo.paginas) {
        QStringList textos;
        for (const ItemPagina& i : p.itens) {
            if (i.tipo == ItemPagina::Tipo::Texto) {
                textos << i.texto;
            }
        }
        paginas << textos.join(QLatin1Char(' '));
    }
    return paginas;
}

}  // namespace

TEST(RelatorioCriticasDaVerificacao, SoOGrupoComAchadosTemLinhasETotaisSaoOsDaExecucao) {
    CenarioVerificacao c;
    // Code 215 is marked as inhibited for the municipality before the run.
    c.d().defineCriticasInibidas({QStringLiteral("215")});
    Verificacao v(c.d());
    // Every group first gets a single passing rule, coded 110 + 100 × g, so that seven groups
    // produce no findings.
    for (int g = 0; g < 8; ++g) {
        v.defineOperacao(g, teste::RegrasFicticias({{110 + 100 * g, stOK}}));
    }
    // Group index 1 (Receitas) replaces its rules with one pending, one warning and one passing
    // rule, then raises 215, which the inhibition turns into an inhibited critique.
    v.defineOperacao(1, [](ContextoCriticas& ctx) {
        teste::RegrasFicticias({{205, stPendente}, {210, stAviso}, {220, stOK}})(ctx);
        ctx.NovaCritica(215, QStringLiteral("IPTU"));  // inhibited for the municipality
    });
    InteracaoRoteirizada ui;
    // The run asks to confirm the totals, and the scripted answer lets it go on.
    ui.esperaPergunta(QStringLiteral("Confira os totais"), Resposta::Sim);
    ASSERT_TRUE(v.executa());

    const ModeloPaginas modelo = RelatorioCriticas(EntradaRelCriticasDe(v))->executa();
    const QStringList paginas = TextosPorPagina(modelo);
    ASSERT_EQ(paginas.size(), 8);
    // These are the run's counts: 205 pending, 210 warning and 215 inhibited, one each. Every page
    // repeats them, not just the page of group 1.
    const QString totais =
        QStringLiteral("Críticas que impedem a transmissão: 1 Avisos: 1 Críticas Inibidas: 1");
    for (int p = 0; p < 8; ++p) {
        EXPECT_TRUE(paginas[p].contains(totais)) << paginas[p].toStdString();
        EXPECT_TRUE(paginas[p].contains(CabecalhoGrupoCriticas(p + 1)));
        EXPECT_TRUE(paginas[p].contains(c.d().gerais().nomeMunicipio));
        // Only the Receitas page, index 1, lists any critique.
        EXPECT_EQ(paginas[p].contains(QStringLiteral("Crítica:")), p == 1) << p;
    }
    const QString& receitas = paginas[1];
    EXPECT_TRUE(receitas.contains(QStringLiteral("Status: Pendente Erro: Mensagem 205")))
        << receitas.toStdString();
    EXPECT_TRUE(receitas.contains(QStringLiteral("Status: Aviso Aviso: Mensagem 210")));
    EXPECT_TRUE(receitas.contains(QStringLiteral("Crítica: 215 - IPTU Status: Inibida")));
    EXPECT_FALSE(receitas.contains(QStringLiteral("220 -")));  // passed: not printed
}

TEST(RelatorioCli, CriticasEmPdfListamOQueVerificarEncontrou) {
    PastaTeste home;
    PastaTeste temporaria;
    // The installed metadata folder must not come back empty. The declaration and the report below
    // depend on it.
    ASSERT_FALSE(home.instalaMetadados(QStringLiteral(TAVRO_PASTA_METADADOS)).isEmpty());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TAVRO_HOME"), home.caminho());
    // Temporary files of the child processes go to a folder removed with the test.
    env.insert(QStringLiteral("TMPDIR"), temporaria.caminho());
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));  // the command needs no display of its own
    const auto executa = [&](const QStringList& args) {
        return teste::ExecutaProcesso(QStringLiteral(TAVRO_CLI_BIN), args, env);
    };
    const QString arquivo = home.caminho(QStringLiteral("M520870.xml"));
    // Generates a sample declaration for municipality 520870 with two institutions. Every later
    // command reads this file.
    ASSERT_EQ(
        executa({QStringLiteral("exemplo"), QStringLiteral("--municipio"), QStringLiteral("520870"),
                 QStringLiteral("--instituicoes"), QStringLiteral("2"), arquivo})
            .codigo,
        0);

    const auto lista = executa({QStringLiteral("relatorio"), QStringLiteral("--lista")});
    EXPECT_EQ(lista.codigo, 0);
    // Each listed report is a line with its name, spaces and its title.
    EXPECT_TRUE(lista.saida.contains(
        QRegularExpression(QStringLiteral("^criticas +Relatório de Críticas do TAVRO$"),
                           QRegularExpression::MultilineOption)))
        << lista.saida.toStdString();

    const QString pdf = home.caminho(QStringLiteral("saida/criticas.pdf"));
    // The output folder is created here, because a PDF path into a missing folder is expected to
    // fail with code 2.
    QDir().mkpath(home.caminho(QStringLiteral("saida")));
    const auto r = executa({QStringLiteral("relatorio"), QStringLiteral("criticas"), arquivo,
                            QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
    // On success standard output holds only the written path.
    EXPECT_EQ(r.saida.trimmed(), pdf);
    EXPECT_FALSE(r.erros.contains(QStringLiteral("XDG_RUNTIME_DIR")));
    const QString texto =
        teste::ExecutaProcesso(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).saida;
    EXPECT_TRUE(texto.contains(TituloRelCriticas));
    for (int g = 1; g <= 8; ++g) {
        EXPECT_TRUE(texto.contains(CabecalhoGrupoCriticas(g))) << g;
    }
    // Every finding of `verificar` is in the report, with its message.
    const auto verificar = executa({QStringLiteral("verificar"), arquivo});
    // A finding line of verificar is a three-digit code, a status and the message, separated by
    // tabs.
    static const QRegularExpression achado(
        QStringLiteral("^(\\d{3})\\t(pendente|aviso|inibida)\\t([^\\t]*)$"),
        QRegularExpression::MultilineOption);
    for (auto it = achado.globalMatch(verificar.saida); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        EXPECT_TRUE(texto.contains(m.captured(1) + QStringLiteral(" - ")))
            << m.captured(0).toStdString();
        // Only the first 30 characters are sought, so the match does not depend on where the PDF
        // text breaks a long message.
        const QString inicio = m.captured(3).left(30);
        EXPECT_TRUE(texto.contains(inicio)) << inicio.toStdString();
    }
    static const QRegularExpression total(
        QStringLiteral("Pendências: (\\d+); Avisos: (\\d+); Inibidas: (\\d+)"));
    const QRegularExpressionMatch t = total.match(verificar.saida);
    ASSERT_TRUE(t.hasMatch());
    EXPECT_TRUE(
        texto.contains(QStringLiteral("Críticas que impedem a transmissão: ") + t.captured(1)));

    // The page model as text: one line per item, starting with the logo of page 1.
    const auto modelo = executa({QStringLiteral("relatorio"), QStringLiteral("criticas"), arquivo,
                                 QStringLiteral("--texto")});
    EXPECT_EQ(modelo.codigo, 0);
    // The text model starts with page 1's logo image item.
    EXPECT_TRUE(modelo.saida.startsWith(QStringLiteral("1 100 100 imagem logo 300 125\n")))
        << modelo.saida.left(200).toStdString();
    // A bold "Página: 8" item shows that the run reached eight pages, one per group.
    EXPECT_TRUE(modelo.saida.contains(QStringLiteral(" negrito Página: 8\n")));

    // Usage and failures.
    struct Caso {
        QStringList args;
        int codigo;
    };
    // Usage errors exit with 1: a missing report, a missing output mode, --pdf without a path, or
    // an unknown report name. Failures on files exit with 2: an input that does not exist, or a
    // PDF inside a missing folder.
    const Caso casos[] = {
        {{QStringLiteral("relatorio")}, 1},
        {{QStringLiteral("relatorio"), QStringLiteral("criticas"), arquivo}, 1},
        {{QStringLiteral("relatorio"), QStringLiteral("criticas"), arquivo,
          QStringLiteral("--pdf")},
         1},
        {{QStringLiteral("relatorio"), QStringLiteral("nenhum"), arquivo,
          QStringLiteral("--texto")},
         1},
        {{QStringLiteral("relatorio"), QStringLiteral("criticas"),
          home.caminho(QStringLiteral("nada.xml")), QStringLiteral("--texto")},
         2},
        {{QStringLiteral("relatorio"), QStringLiteral("criticas"), arquivo, QStringLiteral("--pdf"),
          home.caminho(QStringLiteral("sem/pasta/x.pdf"))},
         2},
    };
    for (const Caso& c : casos) {
        // The joined arguments name the case that failed.
        EXPECT_EQ(executa(c.args).codigo, c.codigo) << c.args.join(QLatin1Char(' ')).toStdString();
    }
}
