// The constitutional limits of a declaration filled by hand on the shipped 2006 metadata,
// worked out in the comments.

#include "base/Ambiente.h"
#include "calc/ValoresCalculados.h"
#include "declaration/FluxoDeclaracao.h"
#include "declaration/FonteCalculoDeclaracao.h"
#include "declaration/Municipios.h"
#include "model/ColunasPasta.h"
#include "model/ItensPasta.h"
#include "model/Pasta.h"
#include "shell/inicio/CarregaMetadados.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tavro;

namespace {

TPasta* Pasta(TArvore& a, int codigo) {
    for (int p = 0; p < a.quantidade(); ++p) {
        if (TPasta* x = a.pasta(p); x && x->codigo() == codigo) {
            return x;
        }
    }
    return nullptr;
}

// Types `valor` into the row of account `conta` in the column of class `classe`.
void Digita(TPasta& p, const char* conta, const char* classe, const char* valor) {
    p.carrega();
    const int r = p.itens().localizaPorCodigo(QString::fromLatin1(conta));
    const int c = p.colunas().localizaPorClasse(QString::fromLatin1(classe));
    ASSERT_GE(r, 0) << conta;
    ASSERT_GE(c, 0) << classe;
    p.defineCelula(c, r, QString::fromLatin1(valor), true);
}

}  // namespace

TEST(LimitesFimAFim2006, GoianiaPreenchidaAMao) {
    QTemporaryDir tmp;
    Ambiente amb;
    amb.pastaMetadados = QStringLiteral(TAVRO_PASTA_METADADOS "/");
    amb.pastaTrabalho = tmp.path() + QStringLiteral("/w/");
    QDir().mkpath(amb.pastaTrabalho);
    Metadados md;
    CarregaMetadados(amb, md);
    Declaracao d(md);
    ASSERT_TRUE(CarregaMunicipios(d, 52));
    ASSERT_TRUE(DefineMunicipio(d, 520870));  // Goiânia
    ConstroiArvore(d, false);
    d.carregaDadosMunicipio();
    TArvore& a = d.arvore();

    // Direct revenue (folder 1), realised:
    //   taxes: IPTU 400.000,00 + ISS 600.000,00                         = 1.000.000,00
    //   FPM 1.000.000,00 less its FUNDEF deduction 150.000,00            =   850.000,00
    //   ICMS 2.000.000,00 less its FUNDEF deduction 300.000,00           = 1.700.000,00
    //   the deductions come back as the FUNDEF share (II)                =   450.000,00
    //   transfers (85% parts + FUNDEF share)                             = 3.000.000,00
    //   revenue resulting from taxes (I)                                 = 4.000.000,00
    //   FUNDEF: contribution c = row 49000000000 = 450.000,00; received t = 400.000,00:
    //   loss 50.000,00, no gain.
    TPasta& receita = *Pasta(a, 1);
    Digita(receita, "41112020000", "RR", "400000");
    Digita(receita, "41113050000", "RR", "600000");
    Digita(receita, "41721010200", "RR", "1000000");
    Digita(receita, "49721010200", "RR", "150000");
    Digita(receita, "41722010100", "RR", "2000000");
    Digita(receita, "49722010100", "RR", "300000");
    Digita(receita, "41724010000", "RR", "400000");

    // Expenses, settled: primary education with own resources (folder 5, class P) 700.000,00;
    // day care (folder 16, class E) 200.000,00; FUNDEF primary education (folder 37, class F)
    // teachers' pay 300.000,00.
    Digita(*Pasta(a, 5), "33190110000", "DL", "700000");
    Digita(*Pasta(a, 16), "33190110000", "DL", "200000");
    Digita(*Pasta(a, 37), "331901100001", "DL", "300000");

    FonteCalculoDeclaracao fonte(d);
    auto v = TValoresCalculados::Prepara(a, fonte);
    EXPECT_DOUBLE_EQ(v->valor(IdValor::ReceitaImpostosRR), 1000000.0);
    EXPECT_DOUBLE_EQ(v->valor(IdValor::TransFUNDEFRR), 450000.0);
    EXPECT_DOUBLE_EQ(v->valor(IdValor::ReceitaResultImpostosRR), 4000000.0);
    EXPECT_DOUBLE_EQ(v->valor(IdValor::PerdaFundef), 50000.0);
    EXPECT_DOUBLE_EQ(v->valor(IdValor::GanhoFundef), 0.0);
    // (VII) own resources 700.000 + 200.000; (X) FUNDEF 300.000, all of it teachers' pay.
    EXPECT_DOUBLE_EQ(v->valor(IdValor::DespVincRecResultImpDL), 900000.0);
    EXPECT_DOUBLE_EQ(v->valor(IdValor::PagtoMagisterioDL), 300000.0);
    EXPECT_DOUBLE_EQ(v->valor(IdValor::DespVincFUNDEFDL), 300000.0);
    // Total for the limit: 900.000 + 300.000 + loss 50.000 - no deductions = 1.250.000,00.
    EXPECT_DOUBLE_EQ(v->valor(IdValor::TotalLimConst), 1250000.0);
    // 25 %: 1.250.000 / 4.000.000 = 31,25 %: the municipality complies.
    EXPECT_DOUBLE_EQ(v->valor(IdValor::Minimo25MDE), 31.25);
    // 60 % of the 25 % in primary education: (700.000 + 300.000 + 50.000) / 1.000.000 = 105 %.
    EXPECT_DOUBLE_EQ(v->valor(IdValor::Minimo60MDE), 105.0);
    // 60 % of FUNDEF to the teachers: 300.000 / 400.000 received = 75 %.
    EXPECT_DOUBLE_EQ(v->valor(IdValor::Minimo60Fundef), 75.0);
}
