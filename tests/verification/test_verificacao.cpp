// The verification run: the eight groups in order into their own lists, the rule protocol with
// inhibited numbers, the counts, the totals confirmation and cancelling; the context's tree
// index and defensive reads; and a rule written as the core's header shows.

#include "verification/CenarioVerificacao.h"

#include "base/Excecao.h"
#include "base/Numeros.h"
#include "calc/ValoresCalculados.h"
#include "declaration/FonteCalculoDeclaracao.h"
#include "model/Pasta.h"
#include "verification/Verificacao.h"

#include "support/InteracaoRoteirizada.h"

#include <gtest/gtest.h>

using namespace tavro;
using teste::CenarioVerificacao;
using teste::InteracaoRoteirizada;
using teste::RegrasFicticias;

namespace {

// Only a fragment of the totals question; the scripted answers in these tests are keyed on part of
// the text, and another test keys on a piece of the formatted value instead.
const QString Confira = QStringLiteral("Confira os totais abaixo");

// "numero:situacao" of every critique in run order.
QStringList Resumo(const Verificacao& v) {
    // The status is cast to int, so the expectations below read pendente as 1, aviso as 2, ok as 3
    // and inibida as 4; for example, 110 with stPendente gives "110:1".
    QStringList r;
    for (const TCritica* c : v.criticas()) {
        r << QStringLiteral("%1:%2").arg(c->numero()).arg(static_cast<int>(c->status()));
    }
    return r;
}

// The rule of the core header's worked example.
void Regra999(ContextoCriticas& ctx) {
    // NovaCritica returns null for an inhibited number, so the rule must stop before reading any
    // values; the third case of RegraDoExemploDoCabecalho ends as stInibida with no related data.
    TCritica* c = ctx.NovaCritica(999, QStringLiteral("Despesa Liquidada com Educação"));
    if (c == nullptr) {
        return;
    }
    // This is accumulator 3 of the consolidated expense, in column DL. With 0,01 typed in folder 4
    // it is non-zero, so the critique keeps the ok status it was created with.
    const DecimalExato liquidada =
        ContextoCriticas::Acumulador(ctx.despesaConsolidada(), 3, QStringLiteral("DL"));
    if (liquidada.ehZero()) {
        // When no leaf expense folder of group 3 exists, the pending item carries an empty
        // TDadoRelacionado instead of pointing at a cell.
        const std::vector<int>& mde = ctx.indice().folhasDespesaGrupo3();
        c->pendencia(QStringLiteral("Despesa Liquidada com Educação não informada."),
                     mde.empty() ? TDadoRelacionado()
                                 : TDadoRelacionado::CelulaPasta(ctx.indice().nodo(mde.front()),
                                                                 QStringLiteral("33190110000"),
                                                                 QStringLiteral("DL")));
    }
}

}  // namespace

TEST(Verificacao, GruposEmOrdemContagensEInibidas) {
    CenarioVerificacao c;
    // 210 is listed twice: one critique, counted once.
    c.d().defineCriticasInibidas({QStringLiteral("210"), QStringLiteral("820"),
                                  QStringLiteral("210"), QStringLiteral("0210")});
    Verificacao v(c.d());
    std::vector<int> ordem;
    bool avaliouInibida = false;
    // Each group records its 1-based number in ordem, so the run order of all eight groups is
    // compared in one expectation.
    v.defineOperacao(0, [&](ContextoCriticas& ctx) {
        ordem.push_back(1);
        RegrasFicticias({{110, stPendente}, {115, stOK}})(ctx);
    });
    v.defineOperacao(1, [&](ContextoCriticas& ctx) {
        ordem.push_back(2);
        RegrasFicticias({{205, stAviso}})(ctx);
        // An inhibited rule is created and counted, but not evaluated.
        if (TCritica* i = ctx.NovaCritica(210, QStringLiteral("IPTU"))) {
            avaliouInibida = true;
            i->pendencia(QStringLiteral("não devia"));
        }
    });
    // Groups 2 to 6 create no critiques. Each lambda captures g by value, so each one records its
    // own number.
    for (int g = 2; g < 7; ++g) {
        v.defineOperacao(g, [&ordem, g](ContextoCriticas&) { ordem.push_back(g + 1); });
    }
    v.defineOperacao(7, [&](ContextoCriticas& ctx) {
        ordem.push_back(8);
        RegrasFicticias({{820, stPendente}, {821, stPendente}})(ctx);
        // A rule with its own protocol that decides nothing has passed.
        ctx.CriaCritica(830, QStringLiteral("sem decisão"));
    });

    InteracaoRoteirizada ui;
    ui.esperaPergunta(Confira, Resposta::Sim);
    // Answering Yes to the totals question lets the groups run. A run that was not cancelled
    // returns true.
    ASSERT_TRUE(v.executa());
    EXPECT_EQ(ordem, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    // The body after NovaCritica(210) never ran, so the inhibited critique got no pending message.
    EXPECT_FALSE(avaliouInibida);
    // 210 and 820 come out as inibida (4), even though the fake rule for 820 asked for pendente.
    // 830, whose own protocol decided nothing, ends as ok (3).
    EXPECT_EQ(Resumo(v),
              (QStringList{"110:1", "115:3", "205:2", "210:4", "820:4", "821:1", "830:3"}));
    EXPECT_EQ(v.lista(0).quantidade(), 2);
    EXPECT_EQ(v.lista(1).quantidade(), 2);
    EXPECT_EQ(v.lista(7).quantidade(), 3);
    // Only 110 and 821 count as pending, because 820 is inhibited. The single aviso is 205. The
    // inhibited count is 2, for 210 and 820; the repeated entries add nothing.
    EXPECT_EQ(v.totalPendencias(), 2);
    EXPECT_EQ(v.totalAvisos(), 1);
    EXPECT_EQ(v.totalInibidas(), 2);
    EXPECT_TRUE(v.temAchados());
    // In list 7, position 0 is the inhibited 820, which is not shown and has no message; position
    // 1 is 821, which is shown.
    EXPECT_TRUE(v.lista(7).critica(1)->mostrada());
    EXPECT_FALSE(v.lista(7).critica(0)->mostrada());
    EXPECT_TRUE(v.lista(7).critica(0)->mensagem().isEmpty());
    // RegrasFicticias titles each critique "Regra N", and the full title joins number and title
    // with " - ".
    EXPECT_EQ(v.lista(0).critica(0)->tituloCompleto(), QStringLiteral("110 - Regra 110"));

    // A second run starts from fresh lists and gives the same counts.
    ui.esperaPergunta(Confira, Resposta::Sim);
    // A second run finds 7 critiques, not 14, which shows its lists were rebuilt rather than
    // appended to.
    ordem.clear();
    ASSERT_TRUE(v.executa());
    EXPECT_EQ(v.criticas().size(), 7u);
    EXPECT_EQ(v.totalPendencias(), 2);
    EXPECT_EQ(v.totalInibidas(), 2);
}

TEST(Verificacao, ConfirmacaoMostraOsTotaisConsolidadosENaoInterrompe) {
    CenarioVerificacao c;
    // Folder 4 (366) is a source of the consolidation; accumulator 3 sums row 1.
    c.digita(4, "33190110000", "DL", QStringLiteral("1234,5"));
    Verificacao v(c.d());
    bool rodou = false;
    v.defineOperacao(0, [&](ContextoCriticas&) { rodou = true; });

    InteracaoRoteirizada ui;
    // The answer is No, keyed on the expense total as formatted text followed by a space and CRLF.
    ui.esperaPergunta(FormataValor(1234.5) + QStringLiteral(" \r\n"), Resposta::Nao);
    // Refusing the totals cancels the run before any group starts: executa returns false,
    // cancelado is set, no rule ran and no critique exists.
    EXPECT_FALSE(v.executa());
    EXPECT_TRUE(v.cancelado());
    EXPECT_FALSE(rodou);
    EXPECT_TRUE(v.criticas().empty());
    // Exactly one question was asked, and its text is TextoConfirmaTotais with revenue 0 and
    // expense 1234.5.
    ASSERT_EQ(ui.registros().size(), 1u);
    // The revenue side has no accumulator 5 in this metadata: it reads 0.
    EXPECT_EQ(ui.registros()[0].texto, TextoConfirmaTotais(0, 1234.5));
    EXPECT_TRUE(ui.registros()[0].texto.contains(
        QStringLiteral("\"Quadro Resumo\" e \"Quadro Consolidado\"")));
    EXPECT_TRUE(ui.registros()[0].texto.endsWith(
        QStringLiteral("\r\n\r\nDeseja que o TAVRO continue a verificação de dados?")));
}

TEST(Verificacao, CancelarEntreGruposParaNoProximoPonto) {
    CenarioVerificacao c;
    struct Caso {
        int grupoQueCancela;  // the group during whose rules Cancelar is clicked
        std::vector<int> esperados;
    };
    const Caso casos[] = {
        {0, {1}},
        {2, {1, 2, 3}},
        // Cancelled during the last group: every group ran, but the run counts as cancelled.
        {7, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    // Each case gets a fresh Verificacao over the same scenario, so an earlier cancellation leaves
    // nothing behind.
    for (const Caso& caso : casos) {
        Verificacao v(c.d());
        std::vector<int> ordem;
        for (int g = 0; g < QuantidadeGrupos; ++g) {
            // ordem and caso are captured by reference and g by value. Each group adds one pending
            // critique numbered 100 + g before it may cancel.
            v.defineOperacao(g, [&, g](ContextoCriticas& ctx) {
                ordem.push_back(g + 1);
                RegrasFicticias({{100 + g, stPendente}})(ctx);
                if (g == caso.grupoQueCancela) {
                    // Cancelling takes effect only after the current group's rules finish.
                    // Cancelling during group 2 leaves {1, 2, 3}: that group completes and the
                    // next never starts.
                    v.cancela();
                }
            });
        }
        InteracaoRoteirizada ui;
        ui.esperaPergunta(Confira, Resposta::Sim);
        EXPECT_FALSE(v.executa()) << caso.grupoQueCancela;
        EXPECT_TRUE(v.cancelado());
        EXPECT_EQ(ordem, caso.esperados) << caso.grupoQueCancela;
        // A cancelled run counts nothing.
        EXPECT_EQ(v.totalPendencias(), 0) << caso.grupoQueCancela;
    }
}

TEST(Verificacao, CancelarDuranteAConsolidacaoNemPerguntaOsTotais) {
    CenarioVerificacao c;
    c.digita(4, "33190110000", "DL", QStringLiteral("10"));
    // The wait window's Cancelar is noticed when pending messages run.
    struct EsperaRoteirizada : InteracaoRoteirizada {
        // Keeps the callback handed to abreEspera, so processaPendentes can call it the way a
        // click on Cancelar would.
        std::function<void()> cancela;
        int pendentes = 0;
        void abreEspera(const QString& titulo, const QString& texto,
                        std::function<void()> aoCancelar) override {
            EXPECT_EQ(titulo, TituloEsperaVerificacao);
            EXPECT_EQ(texto, TextoEsperaVerificacao);
            cancela = std::move(aoCancelar);
        }
        // Every call that processes pending messages cancels at once. pendentes ending at 1 shows
        // the run checked for messages exactly once before stopping.
        void processaPendentes() override {
            ++pendentes;
            cancela();
        }
        void fechaEspera() override { cancela = nullptr; }
    } ui;
    Verificacao v(c.d());
    bool rodou = false;
    v.defineOperacao(0, [&](ContextoCriticas&) { rodou = true; });
    // No answer is scripted, because the run is cancelled before the totals question is reached,
    // and group 0 never runs.
    EXPECT_FALSE(v.executa());
    EXPECT_EQ(ui.pendentes, 1);
    EXPECT_FALSE(rodou);
    // fechaEspera clears the stored callback, so an empty cancela shows the wait window was
    // closed.
    EXPECT_FALSE(ui.cancela) << "the wait window stays open";
}

TEST(Verificacao, ExcecaoDeUmaRegraFechaAEsperaEChegaAoChamador) {
    CenarioVerificacao c;
    // abreEspera and fechaEspera move a counter up and down; a final 0 means every wait window
    // that opened was closed.
    struct EsperaContada : InteracaoRoteirizada {
        int abertas = 0;
        void abreEspera(const QString&, const QString&, std::function<void()>) override {
            ++abertas;
        }
        void fechaEspera() override { --abertas; }
    } ui;
    ui.esperaPergunta(Confira, Resposta::Sim);
    Verificacao v(c.d());
    // Group 3 throws after the totals were confirmed. executa lets the Excecao reach the caller
    // and still closes the wait window.
    v.defineOperacao(3, [](ContextoCriticas&) { throw Excecao(QStringLiteral("falhou")); });
    EXPECT_THROW(v.executa(), Excecao);
    EXPECT_EQ(ui.abertas, 0);
}

TEST(Verificacao, RegraDoExemploDoCabecalho) {
    CenarioVerificacao c;
    struct Caso {
        const char* liquidada;
        QStringList inibidas;
        StatusCritica status;
    };
    // Empty text clears the cell, so accumulator 3 is zero and the rule is pending. 0,01 makes it
    // non-zero and ok. Inhibiting 999 keeps the rule body from running.
    const Caso casos[] = {
        {"", {}, stPendente},
        {"0,01", {}, stOK},
        {"", {QStringLiteral("999")}, stInibida},
    };
    for (const Caso& caso : casos) {
        // The scenario is shared across cases, so each case rewrites the cell and replaces the
        // inhibited list before building a new Verificacao.
        c.digita(4, "33190110000", "DL", QString::fromLatin1(caso.liquidada));
        c.d().defineCriticasInibidas(caso.inibidas);
        Verificacao v(c.d());
        v.defineOperacao(0, Regra999);
        InteracaoRoteirizada ui;
        ui.esperaPergunta(Confira, Resposta::Sim);
        ASSERT_TRUE(v.executa());
        ASSERT_EQ(v.lista(0).quantidade(), 1);
        const TCritica& critica = *v.lista(0).critica(0);
        EXPECT_EQ(critica.status(), caso.status) << caso.liquidada;
        // Only a pending critique carries related data.
        if (caso.status != stPendente) {
            EXPECT_FALSE(critica.temDadoRelacionado());
            continue;
        }
        EXPECT_EQ(critica.mensagem(),
                  QStringLiteral("Despesa Liquidada com Educação não informada."));
        // Folder 3 (361) has a child: the first leaf MDE expense folder is 4 (366).
        const TDadoRelacionado& dado = critica.dadoRelacionado();
        EXPECT_EQ(dado.tipo, drCelulaPasta);
        EXPECT_EQ(dado.nodo, c.pasta(4));
        EXPECT_EQ(dado.codigoItem, QStringLiteral("33190110000"));
        EXPECT_EQ(dado.codigoColuna, QStringLiteral("DL"));
    }
}

// CenarioVerificacao(true) builds the tree with an indirect part, and two institutions are added
// beneath it.
TEST(ContextoCriticas, IndiceDaArvoreComInstituicoes) {
    CenarioVerificacao c(true);
    c.instituicao(QStringLiteral("Fundação A"));
    c.instituicao(QStringLiteral("Fundação B"));
    // 0 Dados Gerais, 1 Direta, 2 Receitas (1), 3 Despesas (2), 4 361 (3), 5 366 (4),
    // 6 Outras (5), 7 Receitas Diversas (6), 8 Inf. Compl. (7), 9 Indireta,
    // 10 A, 11 Receitas (11), 12 361 (13), 13 Inf. Compl. (14), 14 B, 15-17 its folders,
    // 18 demonstrative, 19 limits, 20-21 consolidated.
    FonteCalculoDeclaracao fonte(c.d());
    // ContextoCriticas is built directly here, without a run, from the declaration, its calculated
    // values and the default service settings.
    TValoresCalculados valores(c.d().arvore(), fonte);
    ContextoCriticas ctx(c.d(), valores, ServicoPadrao());
    const IndiceArvore& i = ctx.indice();
    ASSERT_EQ(i.quantidade(), 22);
    // The direct part ends exactly where the indirect node begins, at position 9.
    EXPECT_EQ(i.fimParteDireta(), 9);
    EXPECT_EQ(i.posicaoIndireta(), 9);
    EXPECT_EQ(i.posicaoDemonstrativo(), 18);
    EXPECT_EQ(i.posicaoLimites(), 19);
    EXPECT_EQ(i.instituicoes(), (std::vector<int>{10, 14}));
    // Revenue folders belong to group 1, so the group 3 revenue list is empty. The expense list
    // holds leaves from the direct part and from both institutions.
    EXPECT_EQ(i.folhasReceitaGrupo3(), std::vector<int>{});  // revenue folders are of group 1
    EXPECT_EQ(i.folhasDespesaGrupo3(), (std::vector<int>{5, 6, 12, 16}));
    // Only 15 of the 22 positions are folders.
    EXPECT_EQ(i.pastas().size(), 15u);

    struct Caso {
        int posicao, pai, instituicao;
        bool folha;
    };
    // Position 22 is one past the end: pai and instituicao read -1, folha reads false, and
    // posicao(nodo(22)) gives -1. Institution nodes 10 and 14 are their own institution, and nodes
    // outside the indirect part have institution -1.
    const Caso casos[] = {
        {0, -1, -1, false}, {1, 0, -1, false},  {4, 3, -1, false},   {5, 4, -1, true},
        {9, 0, -1, false},  {10, 9, 10, false}, {12, 10, 10, true},  {17, 14, 14, true},
        {18, 0, -1, true},  {21, 0, -1, true},  {22, -1, -1, false},
    };
    for (const Caso& k : casos) {
        EXPECT_EQ(i.pai(k.posicao), k.pai) << k.posicao;
        EXPECT_EQ(i.instituicao(k.posicao), k.instituicao) << k.posicao;
        EXPECT_EQ(i.folha(k.posicao), k.folha) << k.posicao;
        EXPECT_EQ(i.posicao(i.nodo(k.posicao)), k.posicao < 22 ? k.posicao : -1);
    }
    EXPECT_EQ(ctx.nodoIndireta(), i.nodo(9));
    EXPECT_EQ(ctx.nodoDemonstrativo(), i.nodo(18));
    EXPECT_EQ(ctx.nodoLimites(), i.nodo(19));

    // Without an indirect part, the direct part still ends at 9, the indirect position is -1 and
    // nodoIndireta is null.
    CenarioVerificacao semIndireta;
    FonteCalculoDeclaracao fonte2(semIndireta.d());
    TValoresCalculados valores2(semIndireta.d().arvore(), fonte2);
    ContextoCriticas ctx2(semIndireta.d(), valores2, ServicoPadrao());
    EXPECT_EQ(ctx2.indice().posicaoIndireta(), -1);
    EXPECT_EQ(ctx2.indice().fimParteDireta(), 9);
    EXPECT_EQ(ctx2.nodoIndireta(), nullptr);
}

TEST(ContextoCriticas, LeiturasDefensivasDaPasta) {
    CenarioVerificacao c;
    c.digita(4, "33190110000", "DL", QStringLiteral("100,10"));
    c.digita(4, "33390300000", "DA", QStringLiteral("-5"));
    const TPasta* p = c.pasta(4);
    const QString dl = QStringLiteral("DL");
    // The value was typed as "100,10" with a decimal comma; its text uses a dot and drops the
    // trailing zero.
    EXPECT_EQ(ContextoCriticas::ValorItem(p, QStringLiteral("33190110000"), dl).texto(),
              QStringLiteral("100.1"));
    // The parent row carries the sum of its children.
    EXPECT_EQ(ContextoCriticas::ValorItem(p, QStringLiteral("33000000000"), dl).texto(),
              QStringLiteral("100.1"));
    // Accumulator 3 in DL equals the 100.1 of the only filled DL cell.
    EXPECT_EQ(ContextoCriticas::Acumulador(p, 3, dl).texto(), QStringLiteral("100.1"));
    // Whatever is missing reads 0.
    EXPECT_TRUE(ContextoCriticas::ValorItem(p, QStringLiteral("99999999999"), dl).ehZero());
    EXPECT_TRUE(ContextoCriticas::ValorItem(p, QStringLiteral("33190110000"), "RR").ehZero());
    EXPECT_TRUE(ContextoCriticas::Acumulador(p, 5, dl).ehZero());
    // A null folder reads zero for both Acumulador and SomaItem.
    EXPECT_TRUE(ContextoCriticas::Acumulador(nullptr, 3, dl).ehZero());
    EXPECT_TRUE(ContextoCriticas::SomaItem(nullptr, QStringLiteral("1"), dl).ehZero());

    EXPECT_TRUE(ContextoCriticas::TemValorPositivo(p));
    EXPECT_TRUE(ContextoCriticas::TemCelulaPreenchida(p));
    // Clearing the DL cell leaves only DA at -5, so the folder still has a filled cell but no
    // positive value.
    c.digita(4, "33190110000", "DL", QString());
    EXPECT_FALSE(ContextoCriticas::TemValorPositivo(p)) << "a negative amount is not positive";
    EXPECT_TRUE(ContextoCriticas::TemCelulaPreenchida(p));
    // Nothing was typed in folder 5, so both checks are false.
    EXPECT_FALSE(ContextoCriticas::TemValorPositivo(c.pasta(5)));
    EXPECT_FALSE(ContextoCriticas::TemCelulaPreenchida(c.pasta(5)));
    EXPECT_FALSE(ContextoCriticas::TemValorPositivo(nullptr));
}
