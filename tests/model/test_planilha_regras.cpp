// The rules behind the spreadsheet view, checked without a window: column headings, line
// figures, the account search, the filling notices, and the menu's actions over every folder.

#include "PlanilhaTeste.h"

#include "base/Excecao.h"
#include "base/Log.h"
#include "model/AcoesPlanilhas.h"
#include "model/Arvore.h"
#include "model/AvisosPasta.h"
#include "model/LineFigs.h"
#include "model/Pasta.h"
#include "model/ProcuraConta.h"

#include "support/ImpressaoQt.h"
#include "support/InteracaoRoteirizada.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace tavro;
using teste::InteracaoRoteirizada;

namespace {

// Builds QStrings from UTF-8 literals, so accented texts compare equal.
QString Q(const char* s) {
    return QString::fromUtf8(s);
}

// Loads the expense folder before each test, since most rules read its items and cells.
class PlanilhaRegras : public ::testing::Test {
protected:
    void SetUp() override {
        teste::PreencheMetadadosPlanilha(md);
        teste::MontaArvorePlanilha(arvore);
        fundamental = arvore.pasta(teste::PosFundamental);
        fundamental->carrega();
    }

    TdtmClassesCDS md;
    // Constructed from md, which is declared above it and so already exists.
    TArvore arvore{md};
    TPasta* fundamental = nullptr;
};

}  // namespace

TEST(TituloColuna, OAnoSeguinteSoNasColunasOrcadasENenhumAnoNasDeTexto) {
    struct Caso {
        const char* classe;
        const char* titulo;
    };
    // RO and DO take the following year, OU, FF, FB and SB no year, every other class the given
    // year.
    const Caso casos[] = {
        {"OU", "Nome"},      {"FF", "Nome"},      {"FB", "Nome"},      {"SB", "Nome"},
        {"RO", "Nome 2007"}, {"DO", "Nome 2007"}, {"PA", "Nome 2006"}, {"RR", "Nome 2006"},
        {"DA", "Nome 2006"}, {"DE", "Nome 2006"}, {"DL", "Nome 2006"}, {"DP", "Nome 2006"},
    };
    for (const Caso& c : casos) {
        // Column number 1 and the base year 2006 are the same for every case.
        EXPECT_EQ(TituloColuna(TColuna(1, QStringLiteral("Nome"), Q(c.classe)), 2006), Q(c.titulo))
            << c.classe;
    }
}

TEST(LineFigs, CaracteresGuardadosECodigosSeCorrespondem) {
    const struct {
        char guardado;
        int codigo;
    } casos[] = {{'1', FigVertical},
                 {'2', FigRamo},
                 {'3', FigUltimoRamo},
                 {'4', FigHorizontal},
                 {'5', FigNoComFilhos},
                 {'6', 5},
                 {'7', 6},
                 {'0', FigNada},
                 {'8', FigNo}};
    // Each stored character turns into its code and back, both ways.
    for (const auto& c : casos) {
        EXPECT_EQ(TLineFigs::FigOfValue(QLatin1Char(c.guardado)), c.codigo) << c.guardado;
        EXPECT_EQ(TLineFigs::ValueOfFig(c.codigo), QLatin1Char(c.guardado)) << c.codigo;
    }
    // Text built from stored characters reads back unchanged.
    EXPECT_EQ(TLineFigs::DeTexto(QStringLiteral("10128")).texto(), QStringLiteral("10128"));
}

TEST(LineFigs, CaractereInvalidoVaiAoLogELevantaErro) {
    // A digit outside the table, a letter and a space all throw EConversao naming the character.
    for (const char* invalido : {"9", "x", " "}) {
        try {
            TLineFigs::FigOfValue(QLatin1Char(invalido[0]));
            ADD_FAILURE() << "aceitou " << invalido;
        } catch (const EConversao& e) {
            EXPECT_EQ(e.mensagem(),
                      Q("O valor \"%1\" não é válido para o método TLineFigs.FigOfValue.")
                          .arg(QLatin1Char(invalido[0])));
        }
    }
    // Each failure is also written to the log, prefixed with the method name; the "x" entry is
    // checked.
    QFile log(ArquivoLog());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromLatin1(log.readAll())
                    .contains(Q(";TLineFigs.FigOfValue: O valor \"x\" não é válido para o método "
                                "TLineFigs.FigOfValue.")));
    // A bad character inside a text throws too.
    EXPECT_THROW(TLineFigs::DeTexto(QStringLiteral("12a")), EConversao);
}

TEST_F(PlanilhaRegras, FigurasDesenhamAArvoreDasContas) {
    // One entry per grid row: the heading row, then the 15 items, then each of the accumulators.
    const std::vector<TLineFigs> f =
        CalculaLineFigs(fundamental->itens(), fundamental->acumuladores().quantidade());
    // One per grid row: headings, 15 rows, 2 accumulators.
    const char* esperadas[] = {"",    "5",    "25",   "135", "1025", "10128", "10138", "1038", "35",
                               "035", "0028", "0038", "5",   "35",   "028",   "038",   "8",    "8"};
    ASSERT_EQ(f.size(), std::size(esperadas));
    for (size_t r = 0; r < f.size(); ++r) {
        EXPECT_EQ(f[r].texto(), QString::fromLatin1(esperadas[r])) << "linha " << r;
    }
}

TEST(ProcuraConta, CodigoDigitadoGuardaOsDigitosEAPosicaoDoPrimeiro) {
    // `posicao` is the 1-based place of the first digit; the digits end at the first space after
    // them, while dots are skipped: "11 1" gives "11", " 3 4" gives "3" at place 2.
    const struct {
        const char* texto;
        const char* digitos;
        int posicao;
    } casos[] = {{"11         ", "11", 1},
                 {"  11       ", "11", 3},
                 {"1.1", "11", 1},
                 {"11 1       ", "11", 1},
                 {" 3 4       ", "3", 2},
                 {"           ", "", 0},
                 {"", "", 0}};
    for (const auto& c : casos) {
        const CodigoProcurado r = CodigoDigitado(QString::fromLatin1(c.texto));
        EXPECT_EQ(r.digitos, QString::fromLatin1(c.digitos)) << c.texto;
        // With no digit there is no position to check.
        if (r.digitos.size() > 0) {
            EXPECT_EQ(r.posicao, c.posicao) << c.texto;
        }
    }
}

TEST_F(PlanilhaRegras, ProcuraPorCodigoNaPosicaoDigitadaDandoAVolta) {
    const TListaItem& itens = fundamental->itens();
    // Rows are item indexes, -1 meaning no current row; the grid shows item i on row i+1.
    const struct {
        int atual;
        const char* texto;  // the 11 places of the masked field
        int achada;
    } casos[] = {
        {-1, "3449052    ", 14},  // the one row
        {14, "3449052    ", 14},  // on the only match: found again after wrapping around
        {10, "33190130   ", 6},   // past the match: wraps to the top
        {-1, "344        ", 12},  // the first of three rows starting with 344
        {12, "344        ", 13},  // then the next one
        {-1, " 31        ", 1},   // "31" first at the second place
        {-1, "1          ", -1},  // "1" never starts a code here
        {-1, "  1        ", 1},   // "1" first at the third place: 33100000000
        {3, "  1        ", 4},    // ...and 33190110100 after the cursor
        {15, "344        ", 12},  // from an accumulator row the search starts at the top
        {-1, "           ", -1},  // no digit: nothing to look for
    };
    for (const auto& c : casos) {
        // -1 as a result means no match.
        EXPECT_EQ(ProcuraConta(itens, c.atual, BuscaPorCodigo, QString::fromLatin1(c.texto)),
                  c.achada)
            << c.texto << " a partir de " << c.atual;
    }
}

TEST_F(PlanilhaRegras, ProcuraPorNomeEmQualquerCaixaPeloNomeAbreviadoOuCompleto) {
    const TListaItem& itens = fundamental->itens();
    // Leading and trailing spaces are ignored and case does not matter, accented capitals
    // included.
    const struct {
        int atual;
        const char* texto;
        int achada;
    } casos[] = {
        {-1, "pessoal", 1},      {1, "pessoal", 3},     {3, "pessoal", 1},  // wraps around
        {-1, "  Pessoal ", 1},   {-1, "aplicações", 2}, {2, "APLICAÇÕES", 8},
        {-1, "magistério", 4},   {-1, "jurídica", 10},  {15, "despesas", 0},
        {-1, "inexistente", -1}, {-1, "   ", -1},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(ProcuraConta(itens, c.atual, BuscaPorNome, Q(c.texto)), c.achada)
            << c.texto << " a partir de " << c.atual;
    }
    // The short name counts as much as the name: IPTU is only the short name.
    TPasta& receitas = *arvore.pasta(teste::PosReceitas);
    receitas.carrega();
    EXPECT_EQ(ProcuraConta(receitas.itens(), -1, BuscaPorNome, QStringLiteral("iptu")), 1);
    EXPECT_EQ(MensagemContaNaoEncontrada(BuscaPorCodigo),
              Q("O código da conta digitado não existe na planilha."));
    EXPECT_EQ(MensagemContaNaoEncontrada(BuscaPorNome),
              Q("O nome da conta digitado não existe na planilha."));
}

TEST_F(PlanilhaRegras, CliqueMostraAsDicasDaContaEDaColunaOrcada) {
    // Folder columns here, with no code column: DA is 0, DO is 4.
    constexpr int DA = 0;
    constexpr int DO = 4;
    {
        InteracaoRoteirizada roteiro;
        roteiro.esperaAviso(AvisoMagisterio, false);
        // Item 4 is a magistério account; its tip shows once and is then cleared for this folder.
        ExibeAvisosClique(*fundamental, 4, DA);  // the row itself
        ExibeAvisosClique(*fundamental, 4, DA);  // cleared: not again from this folder
        // Item 5 raises its name tip first, then the DO-column tip.
        roteiro.esperaAviso(AvisoOutrosProfissionais).esperaAviso(AvisoDespesaOrcada);
        ExibeAvisosClique(*fundamental, 5, DO);  // its name, then the DO column
        roteiro.esperaAviso(AvisoDespesaOrcada);
        // Items 0 and 15 give no row tip; the two calls together raise the one column notice
        // scripted above.
        ExibeAvisosClique(*fundamental, 0, DO);   // no tip on the way up to the top row
        ExibeAvisosClique(*fundamental, 15, DO);  // not an item row
    }
    // Every folder keeps its own notices: the one cleared above still shows elsewhere.
    TPasta& infantil = *arvore.pasta(teste::PosInfantil);
    infantil.carrega();
    // Renamed so the infantil folder has its own magistério row, whose tip was never cleared
    // there.
    infantil.itens().item(1)->defineNome(QStringLiteral("Pessoal - profissionais do magistério"));
    {
        InteracaoRoteirizada roteiro;
        roteiro.esperaAviso(AvisoMagisterio);
        ExibeAvisosClique(infantil, 1, DA);
    }
    // Only expense-entry folders (kind "E") give tips.
    TPasta& informacoes = *arvore.pasta(teste::PosInformacoes);
    informacoes.carrega();
    // Nothing scripted: no notice may appear from a kind "N" folder.
    InteracaoRoteirizada nenhum;
    ExibeAvisosClique(informacoes, 1, 0);
}

TEST_F(PlanilhaRegras, DicasDesligadasEmTodasAsPastasNaoAparecem) {
    TPasta& receitas = *arvore.pasta(teste::PosReceitas);
    // Turned off for the whole tree, so neither the entry notice nor click tips appear.
    DefineDicasPreenchimento(arvore, false);
    {
        InteracaoRoteirizada nenhum;
        ExibeAvisoEntrada(receitas);
        ExibeAvisosClique(*fundamental, 4, 4);
    }
    // Back on, both come again, in the scripted order.
    DefineDicasPreenchimento(arvore, true);
    InteracaoRoteirizada roteiro;
    roteiro.esperaAviso(Q("Informe a receita realizada."))
        .esperaAviso(AvisoMagisterio)
        .esperaAviso(AvisoDespesaOrcada);
    ExibeAvisoEntrada(receitas);
    ExibeAvisosClique(*fundamental, 4, 4);
}

TEST_F(PlanilhaRegras, ColunaDeNomesEmTodasAsPastasDeEntrada) {
    TPasta& infantil = *arvore.pasta(teste::PosInfantil);
    TPasta& informacoes = *arvore.pasta(teste::PosInformacoes);
    // Sets names on every entry folder of the tree.
    DefineNomesContas(arvore, true, fundamental);
    EXPECT_TRUE(fundamental->mostraNomes());
    EXPECT_TRUE(infantil.mostraNomes());  // not loaded yet: shown when it is
    infantil.carrega();
    // Once loaded, the folder's grid puts the names heading in column 1.
    EXPECT_EQ(infantil.grade().texto(1, 0), Q("Descrição"));
    DefineNomesContas(arvore, false);
    EXPECT_FALSE(fundamental->mostraNomes());
    EXPECT_FALSE(infantil.mostraNomes());
    // Turning names off leaves the kind "N" folder showing them.
    EXPECT_TRUE(informacoes.mostraNomes());  // kind "N" always shows them
}

TEST_F(PlanilhaRegras, PreenchimentoAleatorioComoEdicaoSomaOsPaisERespeitaAsInibidas) {
    constexpr int DA = 0;
    constexpr int DO = 4;
    // Fake draw: checks the limit it is given and always returns 12345, stored as 123,45.
    const Sorteio fixo = [](quint32 limite) {
        EXPECT_EQ(limite, 10000000u);
        return 12345u;
    };
    {
        InteracaoRoteirizada roteiro;
        // Answering Nao fills nothing and reports 0 folders.
        roteiro.esperaPergunta(Q("Deseja realmente preencher randomicamente a planilha?"),
                               Resposta::Nao);
        EXPECT_EQ(PreencheAleatoriamente(arvore, fundamental, fixo), 0);
        EXPECT_FALSE(fundamental->temValores());
    }
    int notificacoes = 0;
    // Counts the folder's change notifications, which the fill must raise.
    fundamental->defineNotificacao([&](TPasta&) { ++notificacoes; });
    {
        InteracaoRoteirizada roteiro;
        roteiro.esperaPergunta(Q("preencher randomicamente"), Resposta::Sim);
        // Sim fills only the given folder and reports 1.
        EXPECT_EQ(PreencheAleatoriamente(arvore, fundamental, fixo), 1);
    }
    EXPECT_GT(notificacoes, 0);
    EXPECT_EQ(fundamental->celulaTexto(DA, 4), Q("123,45"));
    // Worked sums of 123,45 per leaf: row 3 has two leaves (246,90), row 0 five (617,25),
    // accumulator 0 six (740,70).
    EXPECT_EQ(fundamental->celulaTexto(DA, 3), Q("246,90"));
    EXPECT_EQ(fundamental->celulaTexto(DA, 0), Q("617,25"));
    // The DA-blocked row 13 is skipped, so it stays empty and adds nothing.
    EXPECT_EQ(fundamental->celulaTexto(DA, 13), Q(""));  // blocked in DA
    EXPECT_EQ(fundamental->celulaTexto(DA, 11), Q("123,45"));
    EXPECT_EQ(fundamental->celulaAcumuladorTexto(DA, 0), Q("740,70"));
    EXPECT_EQ(fundamental->celulaTexto(DO, 6), Q(""));  // blocked in DO
    // Row 6 is blocked in DO, so row 0 there sums four leaves: 493,80.
    EXPECT_EQ(fundamental->celulaTexto(DO, 0), Q("493,80"));
    EXPECT_EQ(fundamental->celulaAcumuladorTexto(DO, 1), Q("246,90"));
    // The other folders are untouched by "Sim".
    EXPECT_FALSE(arvore.pasta(teste::PosReceitas)->carregada());
}

TEST_F(PlanilhaRegras, PreenchimentoDeTodasAsPastasEDepoisLimpeza) {
    TPasta& receitas = *arvore.pasta(teste::PosReceitas);
    TPasta& infantil = *arvore.pasta(teste::PosInfantil);
    TPasta& informacoes = *arvore.pasta(teste::PosInformacoes);
    informacoes.carrega();
    // A value typed into the kind "N" folder, which must survive both fill and clear.
    informacoes.defineCelula(0, 1, QStringLiteral("10"), true);
    quint32 proximo = 0;
    // Draws 1, 2, 3 and so on; the first, 1, becomes 0,01.
    const Sorteio crescente = [&](quint32) { return ++proximo; };
    {
        InteracaoRoteirizada roteiro;
        // SimParaTodos fills every leaf entry folder, then reports completion in a message.
        roteiro.esperaPergunta(Q("preencher randomicamente"), Resposta::SimParaTodos)
            .esperaMensagem(Icone::Informacao, Q("Planilhas preenchidas."));
        // The three leaf entry folders; the heading and the kind "N" folder take nothing.
        EXPECT_EQ(PreencheAleatoriamente(arvore, nullptr, crescente), 3);
    }
    EXPECT_TRUE(receitas.temValores());
    EXPECT_TRUE(fundamental->temValores());
    EXPECT_TRUE(infantil.temValores());
    EXPECT_EQ(receitas.celulaTexto(0, 1), Q("0,01"));  // the first draw went to the first leaf
    EXPECT_EQ(informacoes.celulaTexto(0, 1), Q("10"));

    {
        InteracaoRoteirizada roteiro;
        roteiro.esperaPergunta(Q("Deseja realmente apagar o conteúdo da planilha?"), Resposta::Nao);
        // Nao clears nothing and returns false; Sim clears only the given folder.
        EXPECT_FALSE(LimpaPlanilhas(arvore, fundamental));
        roteiro.esperaPergunta(Q("apagar o conteúdo"), Resposta::Sim);
        EXPECT_TRUE(LimpaPlanilhas(arvore, fundamental));
    }
    EXPECT_FALSE(fundamental->temValores());
    EXPECT_TRUE(receitas.temValores());
    {
        InteracaoRoteirizada roteiro;
        roteiro.esperaPergunta(Q("apagar o conteúdo"), Resposta::SimParaTodos);
        // SimParaTodos clears every entry folder.
        EXPECT_TRUE(LimpaPlanilhas(arvore, fundamental));
    }
    EXPECT_FALSE(receitas.temValores());
    EXPECT_FALSE(infantil.temValores());
    EXPECT_EQ(informacoes.celulaTexto(0, 1), Q("10"));  // only entry folders are cleared
}
