// The municipality's reference data and the declaration's copy of them.

#include "FixtureDeclaracao.h"

#include "base/Excecao.h"
#include "model/DadosMunicipio.h"
#include "model/ProgramasRepasse.h"

#include "support/TabelaTeste.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace tavro;

// The test expects CarregaDadosMunicipio to gather one municipality's figures, keyed by UF code 52
// and municipality code 520110, from the three tables that PreencheTabelasMunicipio fills:
// population and the transfer amounts, enrolment counts and program repasses.
TEST(DadosMunicipio, LeAsTresTabelasComNomeDoProgramaEmQualquerCaixa) {
    Metadados md;
    teste::PreencheTabelasMunicipio(md.geral);
    const TDadosMunicipio d = CarregaDadosMunicipio(md.geral, 52, 520110);
    EXPECT_EQ(d.populacao, 325544.0);
    EXPECT_EQ(d.fpm, 40000000.0);
    EXPECT_EQ(d.itr, 150000.0);
    EXPECT_EQ(d.lc, 600000.0);
    EXPECT_EQ(d.fundef, 30000000.0);
    EXPECT_EQ(d.contribuicaoFundef, 28000000.0);
    EXPECT_EQ(d.icms, 110000000.0);
    EXPECT_EQ(d.cide, 900000.5);
    // The seven enrolment counts keep their column order. matricula(365) reads the fifth entry,
    // 9000, and matricula(360) reads 0. Together with the 361 and 367 checks further down, this
    // fits codes 361 to 367 reading indexes 0 to 6, with codes outside that range reading zero.
    EXPECT_EQ(d.matriculas, (std::array<std::int64_t, 7>{42000, 1, 2, 3, 9000, 3000, 150}));
    EXPECT_EQ(d.matricula(365), 9000);
    EXPECT_EQ(d.matricula(360), 0);
    // Pinning the first program name ties slot 0 of repasses to it. The fixture's rows fill slot 0
    // with 1500000 and slot 6 with 12.34, and every slot with no row stays zero.
    EXPECT_EQ(NomesProgramasRepasse[0], std::string_view("Alimentação Escolar"));
    EXPECT_EQ(d.repasses, (std::array<double, 7>{1500000.0, 0, 0, 0, 0, 0, 12.34}));
}

// A municipality found in some tables but not others gets zeros only where it is missing. 520870
// has no enrolment row, yet it keeps cide 7 and its second repasse. A code present in no table
// loads without an exception, and every figure is zero.
TEST(DadosMunicipio, MunicipioAusenteDeUmaTabelaRecebeZeroNelaSo) {
    Metadados md;
    teste::PreencheTabelasMunicipio(md.geral);
    const TDadosMunicipio semMatricula = CarregaDadosMunicipio(md.geral, 52, 520870);
    EXPECT_EQ(semMatricula.matriculas, (std::array<std::int64_t, 7>{}));
    EXPECT_EQ(semMatricula.cide, 7.0);
    EXPECT_EQ(semMatricula.repasses[1], 300000.0);

    const TDadosMunicipio ausente = CarregaDadosMunicipio(md.geral, 53, 530010);
    EXPECT_EQ(ausente.populacao, 0.0);
    EXPECT_EQ(ausente.repasses, (std::array<double, 7>{}));
}

// The first half loads through the declaration, which reads the UF and municipality codes set in
// gerais(). The second half binds the enrolment table to a path that does not exist. Loading must
// then raise Excecao rather than return zeros for that table.
TEST(DadosMunicipio, TabelaSemArquivoFalhaAoEscolherOMunicipio) {
    teste::DeclaracaoMontada d;
    d.declaracao->gerais().codigoUF = 52;
    d.declaracao->gerais().codigoMunicipio = 520110;
    // carregaDadosMunicipio takes the codes assigned on the two lines above, so they must be set
    // before the call.
    d.declaracao->carregaDadosMunicipio();
    EXPECT_EQ(d.declaracao->municipio().populacao, 325544.0);

    Metadados sem;
    teste::PreencheTabelasMunicipio(sem.geral);
    sem.geral.cdsMatricNivel.vincula(QStringLiteral("/nao/existe/Matricula_Nivel.xml"));
    EXPECT_THROW(CarregaDadosMunicipio(sem.geral, 52, 520110), Excecao);
}

TEST(DadosMunicipio, MatriculasAlemDeUmIntSaoLidasInteiras) {
    // Counts are decimal(12,0): 3 000 000 000 used to come out negative in a 32-bit integer.
    Metadados md;
    teste::PreencheTabelasMunicipio(md.geral);
    // DefineTabela replaces the fixture's enrolment rows with a tab-separated header of name:type
    // columns and one data row. 999999999999 is the largest twelve-digit value a bcd:12:0 column
    // admits, and it must read back unchanged.
    teste::DefineTabela(md.geral.cdsMatricNivel,
                        "COD_UF:integer\tCOD_MUNI:integer\tNUM_MATR_361:bcd:12:0\t"
                        "NUM_MATR_362:bcd:12:0\tNUM_MATR_363:bcd:12:0\tNUM_MATR_364:bcd:12:0\t"
                        "NUM_MATR_365:bcd:12:0\tNUM_MATR_366:bcd:12:0\tNUM_MATR_367:bcd:12:0\n"
                        "52\t520110\t3000000000\t0\t0\t0\t0\t0\t999999999999\n");
    const TDadosMunicipio d = CarregaDadosMunicipio(md.geral, 52, 520110);
    EXPECT_EQ(d.matricula(361), 3000000000);
    EXPECT_EQ(d.matricula(367), 999999999999);
}

TEST(DadosMunicipio, TabelaMudadaDepoisDeLidaEValeNaLeituraSeguinte) {
    // The figures of a municipality are kept once read; new rows given to any of the three
    // tables, or a table bound to another file, must be read anew.
    struct Caso {
        const char* nome;
        const char* tabela;  // rows given to Dados_Municipio, Repasses_BRIX or Matricula_Nivel
        const char* texto;
        std::function<void(const TDadosMunicipio&)> confere;
    };
    // Each case names the one table to replace, the header and row given to it, and a check that
    // can pass only if the new row was read: population 11, 99 landing in repasses slot 6 for
    // program "outros", or enrolment 5 for code 361.
    const std::vector<Caso> casos = {
        {"população", "Dados_Municipio",
         "COD_UF:integer\tCOD_MUNI:integer\tNUM_POPU:bcd:12:0\tNUM_FPM:bcd:14:2\t"
         "NUM_ITR:bcd:14:2\tNUM_LC:bcd:14:2\tNUM_FUNDEF:bcd:14:2\tNUM_CP_FUNDEF:bcd:14:2\t"
         "NUM_ICMS:bcd:14:2\tNUM_CIDE:bcd:14:2\n"
         "52\t520110\t11\t0\t0\t0\t0\t0\t0\t0\n",
         [](const TDadosMunicipio& d) { EXPECT_EQ(d.populacao, 11.0); }},
        {"repasse", "Repasses_BRIX",
         "COD_UF:integer\tCOD_MUNI:integer\tNOM_PROG:string:100\tVAL_PAGO:bcd:14:2\n"
         "52\t520110\toutros\t99.00\n",
         [](const TDadosMunicipio& d) { EXPECT_EQ(d.repasses[6], 99.0); }},
        {"matrícula", "Matricula_Nivel",
         "COD_UF:integer\tCOD_MUNI:integer\tNUM_MATR_361:bcd:12:0\tNUM_MATR_362:bcd:12:0\t"
         "NUM_MATR_363:bcd:12:0\tNUM_MATR_364:bcd:12:0\tNUM_MATR_365:bcd:12:0\t"
         "NUM_MATR_366:bcd:12:0\tNUM_MATR_367:bcd:12:0\n"
         "52\t520110\t5\t0\t0\t0\t0\t0\t0\n",
         [](const TDadosMunicipio& d) { EXPECT_EQ(d.matricula(361), 5); }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Metadados md;
        teste::PreencheTabelasMunicipio(md.geral);
        // The first load fills the kept figures. Reading again with nothing changed must give the
        // same population, and that is the baseline the later checks must differ from.
        const TDadosMunicipio antes = CarregaDadosMunicipio(md.geral, 52, 520110);
        EXPECT_EQ(CarregaDadosMunicipio(md.geral, 52, 520110).populacao, antes.populacao);
        // Only the table whose nome() equals caso.tabela gets new rows. Each case therefore proves
        // that a change to that single table is enough to make the kept figures be read anew.
        for (Tabela* t :
             {&md.geral.cdsDadosMuni, &md.geral.cdsRepasseBrix, &md.geral.cdsMatricNivel}) {
            if (t->nome() == QLatin1String(caso.tabela)) {
                teste::DefineTabela(*t, caso.texto);
            }
        }
        caso.confere(CarregaDadosMunicipio(md.geral, 52, 520110));
        // Another municipality read meanwhile does not bring the old figures back.
        CarregaDadosMunicipio(md.geral, 52, 520870);
        caso.confere(CarregaDadosMunicipio(md.geral, 52, 520110));

        // Binding Matricula_Nivel to a missing file after figures were kept must still make the
        // next load throw. A rebinding cannot be answered from earlier reads.
        md.geral.cdsMatricNivel.vincula(QStringLiteral("/nao/existe/Matricula_Nivel.xml"));
        EXPECT_THROW(CarregaDadosMunicipio(md.geral, 52, 520110), Excecao);
    }
}
