// The engine: caching until reset, families, missing metadata, and the selection rules' edge
// cases on the test declaration (DeclaracaoCalculo.h describes its folders).

#include "DeclaracaoCalculo.h"

#include "base/Excecao.h"
#include "calc/ValoresCalculados.h"
#include "model/Pasta.h"

#include <gtest/gtest.h>

using namespace tavro;
using teste::DeclaracaoCalculo;
using teste::OpcoesDeclaracao;

namespace {

const QString PA = QStringLiteral("PA");
const QString RR = QStringLiteral("RR");
const QString DL = QStringLiteral("DL");
const QString Vencimentos = QStringLiteral("331901100001");
const QString Aposentadorias = QStringLiteral("331900100001");
const QString Outras = QStringLiteral("339000000001");

QString Exato(TValoresCalculados& v, IdValor id) {
    return v.exato(id).texto();
}

}  // namespace

TEST(Valores, GuardaOValorAteReiniciar) {
    DeclaracaoCalculo d;
    d.preencheCompleta();
    TValoresCalculados v(d.arvore(), d.fonte());
    EXPECT_EQ(Exato(v, IdValor::ReceitaImpostosRR), QStringLiteral("12212.2"));

    // IPTU 1.100,10 → 1.200,10 and a supplementary cell change: neither shows before a reset.
    d.digita(d.pasta(1), QStringLiteral("41112020000"), RR, QStringLiteral("1200,10"));
    d.informacao(d.pasta(20), 5, 1, 1, QStringLiteral("60,00"));
    EXPECT_EQ(Exato(v, IdValor::ReceitaImpostosRR), QStringLiteral("12212.2"));
    // A value computed now takes its cached operands: 12.212,20 (kept) + 38.016,90.
    EXPECT_EQ(Exato(v, IdValor::ReceitaResultImpostosRR), QStringLiteral("50229.1"));
    // The operand read for the first sum is kept too; a value never read sees the folders now.
    EXPECT_EQ(Exato(v, IdValor::Imposto41112020000RR), QStringLiteral("1100.1"));
    EXPECT_EQ(Exato(v, IdValor::CompensacaoRestosPagarP), QStringLiteral("60"));
    // The two members of a pair are computed separately.
    EXPECT_FALSE(v.jaCalculado(IdValor::ReceitaImpostosPA));

    v.reinicia();
    for (int i = 0; i < QuantidadeValores; ++i) {
        ASSERT_FALSE(v.jaCalculado(ValorDoIndice(i)));
    }
    EXPECT_EQ(Exato(v, IdValor::ReceitaImpostosRR), QStringLiteral("12312.2"));
    EXPECT_EQ(Exato(v, IdValor::ReceitaResultImpostosRR), QStringLiteral("50329.1"));
}

TEST(Valores, FamiliasCalculadasJuntas) {
    DeclaracaoCalculo d;
    d.preencheCompleta();
    TValoresCalculados v(d.arvore(), d.fonte());
    v.valor(IdValor::GanhoFundef);
    EXPECT_TRUE(v.jaCalculado(IdValor::PerdaFundef));
    v.valor(IdValor::DespCodigo362DL);
    EXPECT_TRUE(v.jaCalculado(IdValor::DespCodigo361DL));
    EXPECT_TRUE(v.jaCalculado(IdValor::DespCodigo365DL));
    v.valor(IdValor::SaldoFinFundefAtual);
    EXPECT_TRUE(v.jaCalculado(IdValor::SaldoFinFundefAnoAnt));
    v.valor(IdValor::RestoPagarControleE3);
    EXPECT_TRUE(v.jaCalculado(IdValor::RestoPagarControleE1));
    EXPECT_TRUE(v.jaCalculado(IdValor::RestoPagarControleE4));
    EXPECT_FALSE(v.jaCalculado(IdValor::RestoPagarControleP1));
    v.valor(IdValor::RepassePatronalDemaisFUNDEF);
    EXPECT_TRUE(v.jaCalculado(IdValor::RepassePatronalDocentesFUNDEF));
    EXPECT_FALSE(v.jaCalculado(IdValor::RepassePatronalFUNDEF));
    v.valor(IdValor::DespSubfuncao364DL);
    for (IdValor id :
         {IdValor::DespSubfuncao361DL, IdValor::DespSubfuncao367DL, IdValor::TotalSubfuncaoDL}) {
        EXPECT_TRUE(v.jaCalculado(id));
    }
    EXPECT_FALSE(v.jaCalculado(IdValor::DespSubfuncao364DA));
    EXPECT_FALSE(v.jaCalculado(IdValor::TotalSubfuncaoDA));
}

TEST(Valores, IndicadorIgualAOutroValorCalculaUmaVez) {
    // Indicator 3.6 is Minimo60Fundef's amount: reading it computes Minimo60Fundef, which the
    // next read takes from the cache (no supplementary table is read again).
    DeclaracaoCalculo d;
    d.preencheCompleta();
    TValoresCalculados v(d.arvore(), d.fonte());
    const double indicador = v.valor(IdValor::Indicador_3_6);
    const int leituras = d.fonte().leituras;
    EXPECT_GT(leituras, 0);
    EXPECT_TRUE(v.jaCalculado(IdValor::Minimo60Fundef));
    EXPECT_EQ(v.valor(IdValor::Minimo60Fundef), indicador);
    EXPECT_EQ(v.exato(IdValor::Minimo60Fundef), v.exato(IdValor::Indicador_3_6));
    EXPECT_EQ(d.fonte().leituras, leituras);
}

TEST(Valores, PreparaConsolidaECopiaOsDadosDoMunicipio) {
    DeclaracaoCalculo d;
    d.fonte().municipio.populacao = 1234;
    auto v = TValoresCalculados::Prepara(d.arvore(), d.fonte());
    EXPECT_EQ(d.fonte().consolidacoes, 1);
    // The copy is taken at set up: later changes of the block are not seen.
    d.fonte().municipio.populacao = 1;
    EXPECT_EQ(v->dadosMunicipio().populacao, 1234.0);
    v->reinicia();
    EXPECT_EQ(d.fonte().consolidacoes, 1);  // a reset does not consolidate
    EXPECT_TRUE(v->consolida());
    d.fonte().cancelada = true;
    EXPECT_FALSE(v->consolida());
}

TEST(Valores, DivisorAbaixoDoLimiteDaZero) {
    // Indicator 2.1 = DespEducacaoConsolDL 39.200 ÷ population: 0 for a population of
    // 0,000009; 0,00001 is already a divisor.
    DeclaracaoCalculo d;
    d.preencheCompleta();
    d.fonte().municipio.populacao = 0.000009;
    EXPECT_EQ(TValoresCalculados(d.arvore(), d.fonte()).valor(IdValor::Indicador_2_1), 0.0);
    d.fonte().municipio.populacao = 0.00001;
    EXPECT_EQ(TValoresCalculados(d.arvore(), d.fonte()).valor(IdValor::Indicador_2_1), 3.92e9);
}

TEST(Valores, SemMatriculasESemPessoalIndicadoresZero) {
    DeclaracaoCalculo d;
    d.preencheCompleta();
    d.fonte().municipio.matriculas = {};
    // Inactive and active personnel both 0 in the consolidated expense.
    for (const char* conta : {"33100000000", "33190010000", "33190030000", "33390360000"}) {
        d.digita(d.pasta(42), QString::fromLatin1(conta), DL, QString());
    }
    TValoresCalculados v(d.arvore(), d.fonte());
    for (IdValor id : {IdValor::Indicador_2_5, IdValor::Indicador_2_9, IdValor::Indicador_3_2,
                       IdValor::Indicador_4_4}) {
        EXPECT_EQ(v.valor(id), 0.0) << NomeValor(id).toStdString();
    }
    EXPECT_NE(v.valor(IdValor::DespEnsFundRegularDL), 0.0);
}

TEST(Valores, TextoQueNaoENumeroChegaAoLeitor) {
    DeclaracaoCalculo d;
    d.informacao(d.pasta(20), 5, 1, 1, QStringLiteral("abc"));
    TValoresCalculados v(d.arvore(), d.fonte());
    EXPECT_THROW(v.valor(IdValor::CompensacaoRestosPagarP), EConversao);
    EXPECT_FALSE(v.jaCalculado(IdValor::CompensacaoRestosPagarP));
}

// Missing metadata

TEST(Valores, ArvoreVaziaLeZero) {
    TdtmClassesCDS md;
    TArvore arvore(md);
    teste::FonteTeste fonte;
    fonte.municipio.populacao = 100;
    TValoresCalculados v(arvore, fonte);
    for (int i = 0; i < QuantidadeValores; ++i) {
        EXPECT_EQ(v.valor(ValorDoIndice(i)), 0.0) << NomeValor(ValorDoIndice(i)).toStdString();
    }
}

TEST(Valores, PastasAusentesLeemZero) {
    // No direct revenue folder, no consolidated folders, no direct supplementary folders and no
    // folder of subfunction 364.
    OpcoesDeclaracao op;
    op.pastasOmitidas = {1, 10, 20, 21, 22, 23, 24, 41, 42};
    DeclaracaoCalculo d(op);
    d.preencheCompleta();
    TValoresCalculados v(d.arvore(), d.fonte());
    for (IdValor id :
         {IdValor::Imposto41112020000RR, IdValor::ReceitaResultImpostosRR, IdValor::GanhoFundef,
          IdValor::TransfBrixRR, IdValor::ReceitaTotalConsolRR, IdValor::DespTotalConsolDL,
          IdValor::DespEducacaoConsolDL, IdValor::RestoPagarControleF2,
          IdValor::CompensacaoRestosPagarP, IdValor::RepassePatronalFUNDEF,
          IdValor::DespSubfuncao364DL, IdValor::Minimo25MDE}) {
        EXPECT_EQ(v.valor(id), 0.0) << NomeValor(id).toStdString();
    }
    // The institutions still bring their FUNDEF revenue: 100 + 50.
    EXPECT_EQ(Exato(v, IdValor::TransfRecursosFUNDEFRR), QStringLiteral("150"));
    // Without folder 10 the total is the other subfunctions': 36.720,60 − 600,10.
    EXPECT_EQ(Exato(v, IdValor::TotalSubfuncaoDL), QStringLiteral("36120.5"));
    // The institutions' supplementary folders are the only ones left: the first institution's
    // are now the first of their classes.
    EXPECT_EQ(Exato(v, IdValor::DespFundRestosPagar), QStringLiteral("999"));
    EXPECT_EQ(Exato(v, IdValor::DespFUNDEFRestosPagar), QStringLiteral("888"));
}

TEST(Valores, ColunasAusentesLeemZero) {
    OpcoesDeclaracao op;
    op.receitaDiretaSemPA = true;
    op.receitaConsolidadaSemRR = true;
    op.despesaConsolidadaSemDL = true;
    DeclaracaoCalculo d(op);
    d.preencheCompleta();
    TValoresCalculados v(d.arvore(), d.fonte());
    // Direct revenue without PA: every PA value of that folder is 0, RR unchanged.
    EXPECT_EQ(v.valor(IdValor::ReceitaResultImpostosPA), 0.0);
    EXPECT_EQ(v.valor(IdValor::CotaParteFPMPA), 0.0);
    EXPECT_EQ(Exato(v, IdValor::ReceitaResultImpostosRR), QStringLiteral("50229.1"));
    // Rule R still finds the institutions' PA column: 0 + 0 + 10.
    EXPECT_EQ(Exato(v, IdValor::CompUniaoFUNDEFPA), QStringLiteral("10"));
    // Consolidated revenue without RR: the RR values of rule C are 0, PA unchanged.
    for (IdValor id :
         {IdValor::TransfBrixRR, IdValor::OutrasReceitasRR, IdValor::ReceitaImpostosConsolRR,
          IdValor::ReceitaTotalConsolRR, IdValor::TransfIntergovConsolRR,
          IdValor::TransfFUNDEFConsolRR, IdValor::TransfBrixConsolRR, IdValor::Indicador_1_1,
          IdValor::Indicador_1_5}) {
        EXPECT_EQ(v.valor(id), 0.0) << NomeValor(id).toStdString();
    }
    EXPECT_EQ(Exato(v, IdValor::TransfBrixPA), QStringLiteral("800"));
    // Consolidated expense without DL: all five are 0, the 306 folders are not subtracted from
    // nothing.
    for (IdValor id : {IdValor::DespPessoalConsolDL, IdValor::DespInvestimentosConsolDL,
                       IdValor::DespInativosConsolDL, IdValor::DespTotalConsolDL,
                       IdValor::DespEducacaoConsolDL, IdValor::Indicador_2_1}) {
        EXPECT_EQ(v.valor(id), 0.0) << NomeValor(id).toStdString();
    }
}

// Revenue rules

TEST(Valores, CotaParteMenosDeducao) {
    // FPM 1.000,00 with its FUNDEF deduction 150,00: the 85 % share is 850,00, the deduction
    // goes into TransFUNDEF, and the constitutional transfers show the gross 1.000,00 again.
    DeclaracaoCalculo d;
    d.digita(d.pasta(1), QStringLiteral("49721010200"), RR, QStringLiteral("150,00"));
    d.digita(d.pasta(1), QStringLiteral("41721010200"), RR, QStringLiteral("1000,00"));
    TValoresCalculados v(d.arvore(), d.fonte());
    EXPECT_EQ(Exato(v, IdValor::CotaParteFPMRR), QStringLiteral("850"));
    EXPECT_EQ(Exato(v, IdValor::DeducaoFPMRR), QStringLiteral("150"));
    EXPECT_EQ(Exato(v, IdValor::TransFUNDEFRR), QStringLiteral("150"));
    EXPECT_EQ(Exato(v, IdValor::RecTranfConstLegaisRR), QStringLiteral("1000"));
}

TEST(Valores, GanhoOuPerdaDoFundef) {
    struct Caso {
        const char* contribuicao1;  // 490000000001
        const char* contribuicao2;  // 490000000002: a second row of the same account number
        const char* recebido;       // 41724010000
        const char* perda;
        const char* ganho;
    };
    const Caso casos[] = {
        {"100,00", "", "100,00", "0", "0"},      // c = t
        {"100,00", "", "80,00", "20", "0"},      // c > t: loss
        {"80,00", "", "100,00", "0", "20"},      // c < t: gain
        {"60,00", "40,00", "80,00", "20", "0"},  // both rows of 49000000000 count in c
    };
    for (const Caso& c : casos) {
        DeclaracaoCalculo d;
        TPasta& r = d.pasta(1);
        d.digita(r, QStringLiteral("490000000001"), RR, QString::fromLatin1(c.contribuicao1));
        d.digita(r, QStringLiteral("490000000002"), RR, QString::fromLatin1(c.contribuicao2));
        d.digita(r, QStringLiteral("41724010000"), RR, QString::fromLatin1(c.recebido));
        TValoresCalculados v(d.arvore(), d.fonte());
        EXPECT_EQ(Exato(v, IdValor::PerdaFundef), QString::fromLatin1(c.perda)) << c.recebido;
        EXPECT_EQ(Exato(v, IdValor::GanhoFundef), QString::fromLatin1(c.ganho)) << c.recebido;
    }
}

TEST(Valores, InstituicoesSoContamNasReceitasDeTodasAsPastas) {
    DeclaracaoCalculo d;
    d.digita(d.pasta(31, 1), QStringLiteral("41724020000"), RR, QStringLiteral("30,00"));
    d.digita(d.pasta(31, 1), QStringLiteral("41112020000"), RR, QStringLiteral("999,00"));
    TValoresCalculados v(d.arvore(), d.fonte());
    EXPECT_EQ(Exato(v, IdValor::CompUniaoFUNDEFRR), QStringLiteral("30"));
    EXPECT_EQ(Exato(v, IdValor::ParcelaAplicada), QStringLiteral("30"));
    EXPECT_EQ(v.valor(IdValor::Imposto41112020000RR), 0.0);
}

// Expense rules

TEST(Valores, MerendaNaoEEducacaoInfantil) {
    // Folder 5 is class E with COD_EXIB 306: its total does not go into DespEducInfantil. With
    // COD_EXIB 365 it does.
    DeclaracaoCalculo d;
    d.digita(d.pasta(5), Outras, DL, QStringLiteral("800,00"));
    TValoresCalculados v(d.arvore(), d.fonte());
    EXPECT_EQ(v.valor(IdValor::DespEducInfantilDL), 0.0);
    EXPECT_EQ(Exato(v, IdValor::DespAlimentacaoDL), QStringLiteral("800"));
    d.pasta(5).defineCodigoExibicao(QStringLiteral("365"));
    v.reinicia();
    EXPECT_EQ(Exato(v, IdValor::DespEducInfantilDL), QStringLiteral("800"));
    EXPECT_EQ(v.valor(IdValor::DespAlimentacaoDL), 0.0);
}

TEST(Valores, MagisterioSemLinhaDePensoes) {
    // Folder 8 (class F, COD_EXIB 366, folder code 361 from its parent) has no pensions row:
    // personnel 1.000,00 (salaries 900 + retirements 100) − 100,00 − 0 = 900,00 of teachers'
    // pay, and its total 1.000,00 minus those 900,00 in the other FUNDEF expenses.
    DeclaracaoCalculo d;
    d.digita(d.pasta(8), Vencimentos, DL, QStringLiteral("900,00"));
    d.digita(d.pasta(8), Aposentadorias, DL, QStringLiteral("100,00"));
    TValoresCalculados v(d.arvore(), d.fonte());
    EXPECT_EQ(Exato(v, IdValor::PagtoMagisterioDL), QStringLiteral("900"));
    EXPECT_EQ(Exato(v, IdValor::OutrasDespEnsFundDL), QStringLiteral("100"));
    EXPECT_EQ(Exato(v, IdValor::AplicadoProfFUNDEF), QStringLiteral("900"));
    EXPECT_EQ(Exato(v, IdValor::AplicadoDemaisFUNDEF), QStringLiteral("100"));
}

TEST(Valores, CodigoDaPastaVemDoPaiQuandoNaoMostrado) {
    DeclaracaoCalculo d;
    d.digita(d.pasta(8), Outras, DL, QStringLiteral("10,00"));
    TValoresCalculados v(d.arvore(), d.fonte());
    // Show-code flag off: folder code is the parent's 361.
    EXPECT_EQ(Exato(v, IdValor::DespCodigo361DL), QStringLiteral("10"));
    // On: its own 366, in no folder-code total.
    d.pasta(8).defineExibeCodigo(true);
    v.reinicia();
    EXPECT_EQ(v.valor(IdValor::DespCodigo361DL), 0.0);
    // On but with an empty COD_EXIB: the parent's again.
    d.pasta(8).defineCodigoExibicao(QString());
    v.reinicia();
    EXPECT_EQ(Exato(v, IdValor::DespCodigo361DL), QStringLiteral("10"));
}

TEST(Valores, TotalDaPastaContaSoOAcumulador4) {
    // Folder 7 has accumulators 4 (TOTAL), 5 (active personnel) and 6 (investments), in that
    // order: only accumulator 4 counts, once.
    DeclaracaoCalculo d;
    d.digita(d.pasta(7), Vencimentos, DL, QStringLiteral("700,00"));
    d.digita(d.pasta(7), QStringLiteral("344900000001"), DL, QStringLiteral("50,00"));
    TValoresCalculados v(d.arvore(), d.fonte());
    EXPECT_EQ(Exato(v, IdValor::DespEnsFundFUNDEF), QStringLiteral("750"));
    EXPECT_EQ(Exato(v, IdValor::DespSubfuncao361DL), QStringLiteral("750"));
}

TEST(Valores, SubfuncoesSemLimiteDeCodigos) {
    // 25 folders of 25 distinct subfunctions, 1,00 each: all of them are totalled.
    TdtmClassesCDS md;
    TArvore arvore(md);
    arvore.reinicia(2006, 6);
    arvore.constroiEsqueleto(false);
    for (int i = 0; i < 25; ++i) {
        auto p = std::make_unique<TPasta>();
        p->defineTipoPasta(QStringLiteral("E"));
        p->defineClasse(QStringLiteral("I"));
        p->defineDespesaReceita(QStringLiteral("D"));
        p->defineSubfuncao(QString::number(i == 0 ? 364 : 100 + i));
        p->defineNivel(2);
        p->colunas().adiciona(std::make_unique<TColuna>(3, QStringLiteral("Liquidada"), DL));
        auto item = std::make_unique<TItem>();
        item->defineCodigo(1);
        item->defineCodigoConta(QStringLiteral("339000000001"));
        p->itens().adiciona(std::move(item));
        auto total = std::make_unique<TAcumulador>(4, QStringLiteral("TOTAL"));
        total->formula().adiciona(std::make_unique<TItemFormula>(1, QLatin1Char('+')));
        p->acumuladores().adiciona(std::move(total));
        TPasta& pasta = *p;
        arvore.insere(2 + i, std::move(p));
        pasta.defineCelula(0, 0, QStringLiteral("1,00"), true);
    }
    teste::FonteTeste fonte;
    TValoresCalculados v(arvore, fonte);
    EXPECT_EQ(Exato(v, IdValor::TotalSubfuncaoDL), QStringLiteral("25"));
    EXPECT_EQ(Exato(v, IdValor::DespSubfuncao364DL), QStringLiteral("1"));
    EXPECT_EQ(v.valor(IdValor::DespSubfuncao361DL), 0.0);
}

TEST(Valores, SelecaoDasPastasDoGrupo3PorClasseSubfuncaoECodigo) {
    // One group-3 folder (13, showing its code) with a total of 10,00 in DL, given in turn the
    // class, COD_SUBF and COD_EXIB of each row; the values it must count in, and no other.
    enum : unsigned {
        Superior = 1,
        Alimentacao = 2,
        FundRegular = 4,
        EJA = 8,
        Especial = 16,
        Profissional = 32,
        Medio = 64,
        InfantilPropria = 128,
        Cod361 = 256,
        Cod362 = 512,
        Cod365 = 1024,
    };
    const std::pair<IdValor, unsigned> valores[] = {
        {IdValor::DespEnsSuperiorDL, Superior},
        {IdValor::DespAlimentacaoDL, Alimentacao},
        {IdValor::DespEnsFundRegularDL, FundRegular},
        {IdValor::DespEJADL, EJA},
        {IdValor::DespEducEspecialDL, Especial},
        {IdValor::DespEnsProfissionalDL, Profissional},
        {IdValor::DespEnsMedioDL, Medio},
        {IdValor::DespEducInfantilPropriaDL, InfantilPropria},
        {IdValor::DespCodigo361DL, Cod361},
        {IdValor::DespCodigo362DL, Cod362},
        {IdValor::DespCodigo365DL, Cod365},
    };
    struct Caso {
        const char* classe;
        const char* subfuncao;
        const char* exibicao;
        unsigned conta;
    };
    const Caso casos[] = {
        {"I", "364", "364", Superior},
        {"I", "361", "306", Alimentacao},
        {"P", "361", "361", FundRegular | Cod361},
        {"F", "361", "361", FundRegular | Cod361},
        {"F", "366", "366", EJA},  // class F with 366; also subfunction 366
        {"F", "363", "366", EJA},  // class F with 366 alone
        {"I", "361", "366", EJA},
        {"I", "362", "366", EJA},  // not Medio: COD_EXIB 366
        {"I", "366", "361", EJA | Cod361},
        {"V", "366", "366", 0},  // class V never
        {"I", "366", "367", Especial},
        {"I", "362", "367", Especial},
        {"I", "361", "367", Especial},
        {"F", "363", "367", Especial},  // class F with 367 alone
        {"V", "361", "367", 0},
        {"I", "363", "363", Profissional},
        {"I", "362", "362", Medio | Cod362},
        {"M", "362", "362", Cod362},
        {"E", "365", "365", InfantilPropria | Cod365},
        {"E", "365", "306", Alimentacao},
        {"P", "365", "306", Alimentacao},
    };
    for (const Caso& c : casos) {
        DeclaracaoCalculo d;
        TPasta& p = d.pasta(13);
        p.defineClasse(QString::fromLatin1(c.classe));
        p.defineSubfuncao(QString::fromLatin1(c.subfuncao));
        p.defineCodigoExibicao(QString::fromLatin1(c.exibicao));
        d.digita(p, Outras, DL, QStringLiteral("10,00"));
        TValoresCalculados v(d.arvore(), d.fonte());
        for (const auto& [id, bit] : valores) {
            EXPECT_EQ(v.valor(id), (c.conta & bit) ? 10.0 : 0.0)
                << c.classe << " " << c.subfuncao << " " << c.exibicao << " "
                << NomeValor(id).toStdString();
        }
    }
}

TEST(Valores, DemonstrativoDoFundefNaoPerdeOMagisterio) {
    // Teachers' pay and the other expenses of the FUNDEF demonstrative add up to its expenses,
    // DespEnsFundFUNDEF + RepassePatronalFUNDEF (16.270 + 450 = 16.720 on the full declaration:
    // 13.330 + 3.390). Folder 7 with a COD_EXIB outside 361, 366 and 367 is not teachers' pay
    // there, so its 7.000,00 of teachers move to the other expenses instead of vanishing:
    // 6.330 + 10.390.
    DeclaracaoCalculo d;
    d.preencheCompleta();
    d.pasta(7).defineCodigoExibicao(QStringLiteral("362"));
    TValoresCalculados v(d.arvore(), d.fonte());
    EXPECT_EQ(Exato(v, IdValor::AplicadoProfFUNDEF), QStringLiteral("6330"));
    EXPECT_EQ(Exato(v, IdValor::AplicadoDemaisFUNDEF), QStringLiteral("10390"));
    EXPECT_EQ(v.exato(IdValor::AplicadoProfFUNDEF) + v.exato(IdValor::AplicadoDemaisFUNDEF),
              v.exato(IdValor::DespEnsFundFUNDEF) + v.exato(IdValor::RepassePatronalFUNDEF));
}
