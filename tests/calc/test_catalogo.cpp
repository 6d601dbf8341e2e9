// The whole catalogue on one filled declaration (tests/calc/DeclaracaoCalculo.cpp fills it):
// every value exists under its name, in catalogue order, and comes out as worked by hand below.
// Amounts are "PA ; RR" or "DA ; DL" for pairs. Ratios are the exact quotient: `exato` is cut at
// the eighth decimal, `valor` is the nearest double. Zeros are explained where they occur.

#include "DeclaracaoCalculo.h"

#include "calc/ValoresCalculados.h"

#include <gtest/gtest.h>

#include <set>

using namespace tavro;

namespace {

struct Esperado {
    const char* nome;
    const char* exato;
    double valor;
};

// clang-format off
const Esperado Catalogo[] = {
    // Rule D on folder 1 (PA ; RR). The institutions' 999,00 in 41112020000 do not count.
    {"Imposto41112020000PA", "1000", 1000.0},
    {"Imposto41112020000RR", "1100.1", 1100.1},
    {"Imposto41112040000PA", "2000", 2000.0},
    {"Imposto41112040000RR", "2200.2", 2200.2},
    {"Imposto41112080000PA", "3000", 3000.0},
    {"Imposto41112080000RR", "3300.3", 3300.3},
    {"Imposto41113050000PA", "4000", 4000.0},
    {"Imposto41113050000RR", "4400.4", 4400.4},
    // 100 + 200 + 300 + 400 ; 110,01 + 220,02 + 330,03 + 440,04
    {"MultaJuroDivAtivImpPA", "1000", 1000.0},
    {"MultaJuroDivAtivImpRR", "1100.1", 1100.1},
    // 10 + 20 + 30 + 40 ; 11,11 + 22,22 + 33,33 + 44,44
    {"DividaAtivImpPA", "100", 100.0},
    {"DividaAtivImpRR", "111.1", 111.1},
    // 1000 + 2000 + 3000 + 4000 + 1000 + 100 ; 1100,10 + 2200,20 + 3300,30 + 4400,40 + 1100,10 + 111,10
    {"ReceitaImpostosPA", "11100", 11100.0},
    {"ReceitaImpostosRR", "12212.2", 12212.2},
    {"DeducaoFPMPA", "1500", 1500.0},
    {"DeducaoFPMRR", "1650", 1650.0},
    {"DeducaoTransfFinICMSPA", "150", 150.0},
    {"DeducaoTransfFinICMSRR", "165", 165.0},
    {"DeducaoICMSPA", "3000", 3000.0},
    {"DeducaoICMSRR", "3300", 3300.0},
    {"DeducaoIPIExpPA", "75", 75.0},
    {"DeducaoIPIExpRR", "82.5", 82.5},
    // 10000 - 1500 ; 11000 - 1650
    {"CotaParteFPMPA", "8500", 8500.0},
    {"CotaParteFPMRR", "9350", 9350.0},
    // 50 + 500 ; 55,55 + 555,55
    {"CotaParteITRPA", "550", 550.0},
    {"CotaParteITRRR", "611.1", 611.1},
    {"CotaParteIOFOuroPA", "5", 5.0},
    {"CotaParteIOFOuroRR", "5.55", 5.55},
    // 1000 - 150 ; 1100 - 165
    {"TransfFinICMSPA", "850", 850.0},
    {"TransfFinICMSRR", "935", 935.0},
    // 20000 - 3000 ; 22000 - 3300
    {"CotaParteICMSPA", "17000", 17000.0},
    {"CotaParteICMSRR", "18700", 18700.0},
    {"CotaParteIPVAPA", "2500", 2500.0},
    {"CotaParteIPVARR", "2750.25", 2750.25},
    // 500 - 75 ; 550 - 82,50
    {"CotaParteIPIExpPA", "425", 425.0},
    {"CotaParteIPIExpRR", "467.5", 467.5},
    // 1500 + 150 + 3000 + 75 ; 1650 + 165 + 3300 + 82,50
    {"TransFUNDEFPA", "4725", 4725.0},
    {"TransFUNDEFRR", "5197.5", 5197.5},
    // 8500 + 850 + 17000 + 425 + 4725 + 550 + 5 + 2500 ; 9350 + 935 + 18700 + 467,50 + 5197,50 + 611,10 + 5,55 + 2750,25
    {"RecTranfConstLegaisPA", "34555", 34555.0},
    {"RecTranfConstLegaisRR", "38016.9", 38016.9},
    // 11100 + 34555 ; 12212,20 + 38016,90
    {"ReceitaResultImpostosPA", "45655", 45655.0},
    {"ReceitaResultImpostosRR", "50229.1", 50229.1},
    // c = Dall(49000000000, RR) = 5197,50 + 2,50 = 5200; t = 6500; c < t: no loss, gain 1300
    {"PerdaFundef", "0", 0.0},
    {"GanhoFundef", "1300", 1300.0},
    // 1300 + CompUniaoFUNDEFRR 150
    {"ParcelaAplicada", "1450", 1450.0},
    // Rule R: 6500 (direct) + 100 (institution A) + 50 (institution B)
    {"TransfRecursosFUNDEFRR", "6650", 6650.0},
    // 100 + 0 + 10 ; 120 + 30 + 0
    {"CompUniaoFUNDEFPA", "110", 110.0},
    {"CompUniaoFUNDEFRR", "150", 150.0},
    // 12,34 + 1 + 0
    {"RentabilidadeFUNDEFRR", "13.34", 13.34},
    // 6000 + 10 ; 6650 + 13,34
    {"TransRecFUNDEFPA", "6010", 6010.0},
    {"TransRecFUNDEFRR", "6663.34", 6663.34},
    // 6010 + 110 ; 6663,34 + 150
    {"TransfMultiPA", "6120", 6120.0},
    {"TransfMultiRR", "6813.34", 6813.34},
    // 6650 + 150 + 13,34
    {"TotalReceitasFUNDEF", "6813.34", 6813.34},
    // 6813,34 x 0,6 and x 0,4, exactly
    {"AplicarProfFUNDEF", "4088.004", 4088.004},
    {"AplicarDemaisFUNDEF", "2725.336", 2725.336},
    // Rule C on folder 41
    {"TransfBrixPA", "800", 800.0},
    {"TransfBrixRR", "900", 900.0},
    {"CotaParteContrSocialPA", "300", 300.0},
    {"CotaParteContrSocialRR", "360", 360.0},
    // 10 + 20 + 30 + 40 + 50 + 60 ; 11 + 22 + 33 + 44 + 55 + 66
    {"TransfConvPA", "210", 210.0},
    {"TransfConvRR", "231", 231.0},
    // 1000 + 500 ; 700 + 300
    {"OpeCreditoPA", "1500", 1500.0},
    {"OpeCreditoRR", "1000", 1000.0},
    // 1 + 3 + ... + 21 ; 2 + 4 + ... + 22 (eleven codes, 41723000002 matched as given)
    {"OutrasReceitasPA", "121", 121.0},
    {"OutrasReceitasRR", "132", 132.0},
    // 6010 + 110 + 800 + 210 + 1500 + 121 ; 6663,34 + 150 + 900 + 231 + 1000 + 132
    {"RecVincEnsinoPA", "8751", 8751.0},
    {"RecVincEnsinoRR", "9076.34", 9076.34},
    // 45655 + 8751 - 4725 ; 50229,10 + 9076,34 - 5197,50
    {"TotalReceitasPA", "49681", 49681.0},
    {"TotalReceitasRR", "54107.94", 54107.94},
    // 12000 + (1,10 + 2,20 + 3,30 + 4,40) + 1100,10 + 111,10
    {"ReceitaImpostosConsolRR", "13222.2", 13222.2},
    // 110000 + 9000 - 5200
    {"ReceitaTotalConsolRR", "113800", 113800.0},
    // 66000 + 1500 - 5200
    {"TransfIntergovConsolRR", "62300", 62300.0},
    {"TransfFUNDEFConsolRR", "6770", 6770.0},
    {"ReceitaResultImpostosIndRR", "50229.1", 50229.1},
    // 900 + 11 + 12 + 44
    {"TransfBrixConsolRR", "967", 967.0},
    // Folder 42, DL: 26000 + 1000 - 400 - 300
    {"DespPessoalConsolDL", "26300", 26300.0},
    {"DespInvestimentosConsolDL", "870", 870.0},
    // 400 + 300
    {"DespInativosConsolDL", "700", 700.0},
    // accumulator 4 of folder 42
    {"DespTotalConsolDL", "40000", 40000.0},
    // 40000 - 800 (folder 5, COD_EXIB 306)
    {"DespEducacaoConsolDL", "39200", 39200.0},
    // Group-3 folders, T over DL. Folder 10
    {"DespEnsSuperiorDL", "600.1", 600.1},
    // folder 5 (code 306)
    {"DespAlimentacaoDL", "800", 800.0},
    // folders 3, 7 and the institutions' 32: 12500 + 9100 + 3500 + 2100 (18 is group 2)
    {"DespEnsFundRegularDL", "27200", 27200.0},
    // folder 8 (SUBF 366) 1250 + folder 13 (SUBF 366, EXIB 361) 400,30; 17 is class V
    {"DespEJADL", "1650.3", 1650.3},
    // folder 9 (F, 367)
    {"DespEducEspecialDL", "320", 320.0},
    // folder 11
    {"DespEnsProfissionalDL", "700.2", 700.2},
    // folder 12 (class M folder 14 is not class I)
    {"DespEnsMedioDL", "900", 900.0},
    // folder 4 (folder 5 has SUBF 306)
    {"DespEducInfantilPropriaDL", "5250", 5250.0},
    // folder code 361: 3 12500 + 7 9100 + 8 (parent's code) 1250 + 13 400,30 + 3500 + 2100
    {"DespCodigo361DL", "28850.3", 28850.3},
    // folders 12 and 14: 900 + 1100
    {"DespCodigo362DL", "2000", 2000.0},
    {"DespCodigo365DL", "5250", 5250.0},
    // P: folder 3 T (25000 ; 12500) + tables 3 of 20 (250) and 33 (25 + 0), the same in DA and DL
    {"DespEnsFundDA", "25275", 25275.0},
    {"DespEnsFundDL", "12775", 12775.0},
    // E: folder 4 (10500 ; 5250) + table 3 of 21 (120); folder 5 (306) adds nothing
    {"DespEducInfantilDA", "10620", 10620.0},
    {"DespEducInfantilDL", "5370", 5370.0},
    // I: table 3 of 22 (80) + folders 11 (363), 13 (366) and 19 (122): 1400,40 + 800,60 + 90 ; 700,20 + 400,30 + 45
    {"OutrasDespesasDA", "2371", 2371.0},
    {"OutrasDespesasDL", "1225.5", 1225.5},
    // 25275 + 10620 + 2371 ; 12775 + 5370 + 1225,50
    {"DespVincRecResultImpDA", "38266", 38266.0},
    {"DespVincRecResultImpDL", "19370.5", 19370.5},
    // F: tables 3 row 1 (300 + 30 + 15 + 10) + teachers of 7 (14000 ; 7000), 8 (2000 ; 1000, no pensions row), 32 A (6000 ; 3000), 32 B (4000 ; 2000); 9 has no personnel rows
    {"PagtoMagisterioDA", "26355", 26355.0},
    {"PagtoMagisterioDL", "13355", 13355.0},
    // F: tables 3 row 2 (100 + 20 + 5 + 0) + T minus teachers: 7 (4200 ; 2100), 8 (500 ; 250), 9 (640 ; 320), A (1000 ; 500), B (200 ; 100)
    {"OutrasDespEnsFundDA", "6665", 6665.0},
    {"OutrasDespEnsFundDL", "3395", 3395.0},
    // 26355 + 6665 ; 13355 + 3395
    {"DespVincFUNDEFDA", "33020", 33020.0},
    {"DespVincFUNDEFDL", "16750", 16750.0},
    // folder 15 (98)
    {"VincSalarioEducDA", "260", 260.0},
    {"VincSalarioEducDL", "130", 130.0},
    // folder 16 (97)
    {"FinanOperacoesCredDA", "340", 340.0},
    {"FinanOperacoesCredDL", "170", 170.0},
    // class V 15 + 16 + 17 (1020 ; 510) minus 98 and 97
    {"FinanOutrosDA", "420", 420.0},
    {"FinanOutrosDL", "210", 210.0},
    // 38266 + 33020 + 260 + 340 + 420 ; 19370,50 + 16750 + 130 + 170 + 210
    {"TotDespEnsinoDA", "72306", 72306.0},
    {"TotDespEnsinoDL", "36630.5", 36630.5},
    // Table 1 (2,1) of the first P folder, 20 (not 33's 999)
    {"DespFundRestosPagar", "150", 150.0},
    {"DespEducInfRestosPagar", "60", 60.0},
    // first F folder 23 (not 24 nor 34)
    {"DespFUNDEFRestosPagar", "40", 40.0},
    {"RestosPagarCancelados", "210", 210.0},
    // tables 6 of every F folder: 70 + 7 + 8 + 9
    {"DespVinculadaSuperavit", "94", 94.0},
    // 1450 + 210 + 94
    {"TotalDeducoes", "1754", 1754.0},
    // tables 4 of every F folder: 1200 + 6 + 3 + 1,50 ; 1000 ("1.000,00") + 5 + 2 + 1
    {"SaldoFinFundefAtual", "1210.5", 1210.5},
    {"SaldoFinFundefAnoAnt", "1008", 1008.0},
    // Table 2 of the first direct supplementary folder of each class
    {"RestoPagarControleP1", "11", 11.0},
    {"RestoPagarControleP2", "12", 12.0},
    {"RestoPagarControleP3", "13", 13.0},
    {"RestoPagarControleP4", "14", 14.0},
    {"RestoPagarControleE1", "21", 21.0},
    {"RestoPagarControleE2", "22", 22.0},
    {"RestoPagarControleE3", "23", 23.0},
    {"RestoPagarControleE4", "24", 24.0},
    {"RestoPagarControleI1", "31", 31.0},
    {"RestoPagarControleI2", "32", 32.0},
    {"RestoPagarControleI3", "33", 33.0},
    {"RestoPagarControleI4", "34", 34.0},
    {"RestoPagarControleF1", "41", 41.0},
    {"RestoPagarControleF2", "42", 42.0},
    {"RestoPagarControleF3", "43", 43.0},
    {"RestoPagarControleF4", "44", 44.0},
    // Table 5; F from folder 23, not 24
    {"CompensacaoRestosPagarP", "50", 50.0},
    {"CompensacaoRestosPagarE", "30", 30.0},
    {"CompensacaoRestosPagarI", "20", 20.0},
    {"CompensacaoRestosPagarF", "10", 10.0},
    // direct F folders 23 and 24 only: 300 + 30 ; 100 + 20
    {"RepassePatronalDocentesFUNDEF", "330", 330.0},
    {"RepassePatronalDemaisFUNDEF", "120", 120.0},
    {"RepassePatronalFUNDEF", "450", 450.0},
    // every E folder of class F, accumulator 4 once: 9100 + 1250 + 320 + 3500 + 2100 (6 has none)
    {"DespEnsFundFUNDEF", "16270", 16270.0},
    {"TotalDeducoesFUNDEF", "40", 40.0},
    // 16270 - 40
    {"TotalDespEnsFundFUNDEF", "16230", 16230.0},
    // 16230 + 450
    {"TotalDespesasFUNDEF", "16680", 16680.0},
    // teachers of 7, 8, 32 A, 32 B (7000 + 1000 + 3000 + 2000) + 330; 9 has no row 331000000001
    {"AplicadoProfFUNDEF", "13330", 13330.0},
    // 120 + (16270 - 13000)
    {"AplicadoDemaisFUNDEF", "3390", 3390.0},
    // Leaf E folders of classes E, F, I, P, COD_EXIB not 306, any group: 361 = 3 + 7 + 18 + 32 A + 32 B
    {"DespSubfuncao361DA", "54510", 54510.0},
    {"DespSubfuncao362DA", "1800", 1800.0},
    {"DespSubfuncao363DA", "1400.4", 1400.4},
    {"DespSubfuncao364DA", "1200.2", 1200.2},
    {"DespSubfuncao365DA", "10500", 10500.0},
    {"DespSubfuncao366DA", "3300.6", 3300.6},
    {"DespSubfuncao367DA", "640", 640.0},
    // 12500 + 9100 + 55 + 3500 + 2100; 366 = 8 + 13; 14 (M) and 15-17 (V) left out
    {"DespSubfuncao361DL", "27255", 27255.0},
    {"DespSubfuncao362DL", "900", 900.0},
    {"DespSubfuncao363DL", "700.2", 700.2},
    {"DespSubfuncao364DL", "600.1", 600.1},
    {"DespSubfuncao365DL", "5250", 5250.0},
    {"DespSubfuncao366DL", "1650.3", 1650.3},
    {"DespSubfuncao367DL", "320", 320.0},
    // the seven plus subfunction 122 (90 ; 45)
    {"TotalSubfuncaoDA", "73441.2", 73441.2},
    {"TotalSubfuncaoDL", "36720.6", 36720.6},
    // 19370,50 + 16750 + 0 - 1754
    {"TotalLimConst", "34366.5", 34366.5},
    // (34366,50 - (50 + 30 + 20)) / 50229,10 x 100
    {"Minimo25MDE", "68.22041406", 68.22041406276442},
    // ((12775 + 16750 + 0) - (1450 + 150 + 94 + 50 + 10)) / (50229,10 x 0,25) x 100
    {"Minimo60MDE", "221.1546693", 221.15466930524337},
    // 13355 / 6813,34 x 100
    {"Minimo60Fundef", "196.01252836", 196.01252836347518},
    // 3390 / 6813,34 x 100
    {"PorcDemaisFUNDEF", "49.75533292", 49.755332920417885},
    // 13222,20 / 113800 x 100
    {"Indicador_1_1", "11.61880492", 11.618804920913885},
    {"Indicador_1_2", "54.74516695", 54.745166959578206},
    {"Indicador_1_3", "5.94903339", 5.949033391915641},
    {"Indicador_1_4", "44.1380492", 44.13804920913884},
    // 360 / 967 x 100
    {"Indicador_1_5", "37.22854188", 37.22854188210962},
    // 39200 / 10000 inhabitants
    {"Indicador_2_1", "3.92", 3.92},
    {"Indicador_2_2", "67.09183673", 67.09183673469387},
    {"Indicador_2_3", "2.21938775", 2.2193877551020407},
    // 800 / 40000 x 100
    {"Indicador_2_4", "2", 2.0},
    // per student: 27200 / 1000, 900 / 100, 700,20 / 50, 600,10 / 0 = 0 (no enrolments), 5250 / 500, 1650,30 / 200, 320 / 40
    {"Indicador_2_5", "27.2", 27.2},
    {"Indicador_2_6", "9", 9.0},
    {"Indicador_2_7", "14.004", 14.004},
    {"Indicador_2_8", "0", 0.0},
    {"Indicador_2_9", "10.5", 10.5},
    {"Indicador_3_0", "8.2515", 8.2515},
    {"Indicador_3_1", "8", 8.0},
    // 39200 / 1890 students
    {"Indicador_3_2", "20.74074074", 20.74074074074074},
    // 28850,30 / 39200 x 100
    {"Indicador_3_3", "73.59770408", 73.59770408163266},
    {"Indicador_3_4", "5.10204081", 5.1020408163265305},
    {"Indicador_3_5", "13.39285714", 13.392857142857142},
    // Minimo60Fundef, PorcDemaisFUNDEF, Minimo25MDE
    {"Indicador_3_6", "196.01252836", 196.01252836347518},
    {"Indicador_3_7", "49.75533292", 49.755332920417885},
    {"Indicador_4_2", "68.22041406", 68.22041406276442},
    // 700 / (700 + 26300) x 100
    {"Indicador_4_4", "2.59259259", 2.5925925925925926},
};
// clang-format on

}  // namespace

TEST(Catalogo, NomesUnicosNaOrdemDoCatalogo) {
    ASSERT_EQ(QuantidadeValores, static_cast<int>(std::size(Catalogo)));
    std::set<QString> nomes;
    for (int i = 0; i < QuantidadeValores; ++i) {
        const QString nome = NomeValor(ValorDoIndice(i));
        EXPECT_EQ(nome, QString::fromLatin1(Catalogo[i].nome));
        EXPECT_TRUE(nomes.insert(nome).second) << nome.toStdString();
        ASSERT_TRUE(IdValorPorNome(nome).has_value());
        EXPECT_EQ(*IdValorPorNome(nome), ValorDoIndice(i));
    }
    EXPECT_FALSE(IdValorPorNome(u"Minimo25mde").has_value());  // names are exact
    EXPECT_FALSE(IdValorPorNome(u"").has_value());
}

TEST(Catalogo, ClasseDeColunaDosPares) {
    EXPECT_EQ(ClasseColunaValor(IdValor::ReceitaResultImpostosPA), QStringLiteral("PA"));
    EXPECT_EQ(ClasseColunaValor(IdValor::ReceitaResultImpostosRR), QStringLiteral("RR"));
    EXPECT_EQ(ClasseColunaValor(IdValor::TotDespEnsinoDA), QStringLiteral("DA"));
    EXPECT_EQ(ClasseColunaValor(IdValor::DespEJADL), QStringLiteral("DL"));
    EXPECT_EQ(ClasseColunaValor(IdValor::ParcelaAplicada), QString());
    EXPECT_EQ(ClasseColunaValor(IdValor::Indicador_2_1), QString());
    // Pair members are adjacent, PA/DA first (the subfunction totals, listed by class, aside).
    for (int i = 0; i < QuantidadeValores; ++i) {
        const IdValor id = ValorDoIndice(i);
        const QString classe = ClasseColunaValor(id);
        const QString nome = NomeValor(id);
        if (nome.startsWith(QLatin1String("DespSubfuncao"))) {
            continue;
        }
        if (classe == QLatin1String("PA") || classe == QLatin1String("DA")) {
            const QString par =
                nome.left(nome.size() - 2) +
                (classe == QLatin1String("PA") ? QStringLiteral("RR") : QStringLiteral("DL"));
            EXPECT_EQ(NomeValor(ValorDoIndice(i + 1)), par) << nome.toStdString();
        }
    }
}

TEST(Catalogo, CadaValorCalculadoAMao) {
    teste::DeclaracaoCalculo d;
    d.preencheCompleta();
    TValoresCalculados valores(d.arvore(), d.fonte());
    for (int i = 0; i < QuantidadeValores; ++i) {
        const IdValor id = ValorDoIndice(i);
        const Esperado& e = Catalogo[i];
        EXPECT_EQ(valores.exato(id).texto(), QString::fromLatin1(e.exato)) << e.nome;
        EXPECT_EQ(valores.valor(id), e.valor) << e.nome;
    }
}

TEST(Catalogo, QualquerOrdemDeLeituraDaOMesmoResultado) {
    // Reading backwards computes the operands from inside the formulas first.
    teste::DeclaracaoCalculo d;
    d.preencheCompleta();
    TValoresCalculados valores(d.arvore(), d.fonte());
    for (int i = QuantidadeValores - 1; i >= 0; --i) {
        EXPECT_EQ(valores.valor(ValorDoIndice(i)), Catalogo[i].valor) << Catalogo[i].nome;
    }
}

TEST(Catalogo, SemDadosTudoZero) {
    // The tree with every folder but nothing typed, and no municipality data.
    teste::DeclaracaoCalculo d;
    TValoresCalculados valores(d.arvore(), d.fonte());
    for (int i = 0; i < QuantidadeValores; ++i) {
        EXPECT_EQ(valores.valor(ValorDoIndice(i)), 0.0) << Catalogo[i].nome;
    }
}
