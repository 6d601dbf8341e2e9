// The municipality's reference data and the declaration's copy of them.

#include "FixtureDeclaracao.h"

#include "base/Excecao.h"
#include "model/DadosMunicipio.h"
#include "model/ProgramasRepasse.h"

#include <gtest/gtest.h>

using namespace tavro;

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
    EXPECT_EQ(d.matriculas, (std::array<int, 7>{42000, 1, 2, 3, 9000, 3000, 150}));
    EXPECT_EQ(d.matricula(365), 9000);
    EXPECT_EQ(d.matricula(360), 0);
    EXPECT_EQ(NomesProgramasRepasse[0], std::string_view("Alimentação Escolar"));
    EXPECT_EQ(d.repasses, (std::array<double, 7>{1500000.0, 0, 0, 0, 0, 0, 12.34}));
}

TEST(DadosMunicipio, MunicipioAusenteDeUmaTabelaRecebeZeroNelaSo) {
    Metadados md;
    teste::PreencheTabelasMunicipio(md.geral);
    const TDadosMunicipio semMatricula = CarregaDadosMunicipio(md.geral, 52, 520870);
    EXPECT_EQ(semMatricula.matriculas, (std::array<int, 7>{}));
    EXPECT_EQ(semMatricula.cide, 7.0);
    EXPECT_EQ(semMatricula.repasses[1], 300000.0);

    const TDadosMunicipio ausente = CarregaDadosMunicipio(md.geral, 53, 530010);
    EXPECT_EQ(ausente.populacao, 0.0);
    EXPECT_EQ(ausente.repasses, (std::array<double, 7>{}));
}

TEST(DadosMunicipio, TabelaSemArquivoFalhaAoEscolherOMunicipio) {
    teste::DeclaracaoMontada d;
    d.declaracao->gerais().codigoUF = 52;
    d.declaracao->gerais().codigoMunicipio = 520110;
    d.declaracao->carregaDadosMunicipio();
    EXPECT_EQ(d.declaracao->municipio().populacao, 325544.0);

    Metadados sem;
    teste::PreencheTabelasMunicipio(sem.geral);
    sem.geral.cdsMatricNivel.vincula(QStringLiteral("/nao/existe/Matricula_Nivel.xml"));
    EXPECT_THROW(CarregaDadosMunicipio(sem.geral, 52, 520110), Excecao);
}
