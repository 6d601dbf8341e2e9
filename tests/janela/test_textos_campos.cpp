// Year- and period-dependent texts, masked identifiers and the responsible persons' rules.

#include "shell/principal/CamposMascarados.h"
#include "shell/principal/Responsaveis.h"
#include "shell/principal/TextosPrincipal.h"

#include <gtest/gtest.h>

using namespace tavro;

// Compares a period flagged as the year's last with an intermediate one; the flag decides where
// the period name goes and whether the next year's budget totals are shown.
TEST(TextosPrincipal, UltimoPeriodoDoAnoEPeriodoIntermediario) {
    const PeriodoDeclaracao anual{2006, 6, QStringLiteral("Anual"), true};
    EXPECT_EQ(TextoPeriodo(anual), QStringLiteral("2006 Anual"));
    // The label is the period text with five leading spaces.
    EXPECT_EQ(RotuloPeriodo(anual), QStringLiteral("     2006 Anual"));
    EXPECT_EQ(TituloAplicacao(anual), QStringLiteral("TAVRO Municipal - 2006 Anual"));
    // The window title adds the version and the date as dd/MM/yyyy to the application title.
    EXPECT_EQ(TituloJanela(anual, QStringLiteral("1.1.0"), QDate(2007, 3, 9)),
              QStringLiteral("TAVRO Municipal - 2006 Anual - Versão 1.1.0 - 09/03/2007"));
    const RotulosTotais a = RotulosDosTotais(anual);
    EXPECT_EQ(a.previsaoAtualizada, QStringLiteral("Previsão Atualizada 2006:"));
    EXPECT_EQ(a.receitaRealizada, QStringLiteral("Receita Realizada 2006:"));
    // Budget labels refer to the following year (2006 + 1 = 2007), while the receipt labels below
    // refer to the previous one (2005).
    EXPECT_EQ(a.receitaOrcada, QStringLiteral("Receita Orçada 2007:"));
    EXPECT_EQ(a.dotacaoAtualizada, QStringLiteral("Dotação Atualizada 2006:"));
    EXPECT_EQ(a.despesaEmpenhada, QStringLiteral("Despesa Empenhada 2006:"));
    EXPECT_EQ(a.despesaLiquidada, QStringLiteral("Despesa Liquidada 2006:"));
    EXPECT_EQ(a.despesaPaga, QStringLiteral("Despesa Paga 2006:"));
    EXPECT_EQ(a.despesaOrcada, QStringLiteral("Despesa Orçada 2007:"));
    EXPECT_EQ(a.recibo, QStringLiteral("Número do recibo de transmissão de 2005:"));
    EXPECT_EQ(a.notaRecibo, QStringLiteral("O número do recibo de transmissão de 2005 pode ser "
                                           "consultado na página do TAVRO em "));
    // Only the year's last period shows the budgeted totals.
    EXPECT_TRUE(a.mostraOrcadas);

    // Within the year the period is named, after the year in the title and before it in the
    // amounts of the period; the forecasts and appropriations are the year's.
    const PeriodoDeclaracao semestre{2006, 1, QStringLiteral("1º Semestre"), false};
    // Within the year the period name comes first, separated from the year by a slash.
    EXPECT_EQ(TextoPeriodo(semestre), QStringLiteral("1º Semestre/2006"));
    const RotulosTotais s = RotulosDosTotais(semestre);
    EXPECT_EQ(s.previsaoAtualizada, QStringLiteral("Previsão Atualizada 2006:"));
    EXPECT_EQ(s.receitaRealizada, QStringLiteral("Receita Realizada 1º Semestre 2006:"));
    EXPECT_EQ(s.dotacaoAtualizada, QStringLiteral("Dotação Atualizada 2006:"));
    EXPECT_EQ(s.despesaEmpenhada, QStringLiteral("Despesa Empenhada 1º Semestre 2006:"));
    EXPECT_EQ(s.despesaLiquidada, QStringLiteral("Despesa Liquidada 1º Semestre 2006:"));
    EXPECT_EQ(s.despesaPaga, QStringLiteral("Despesa Paga 1º Semestre 2006:"));
    // An intermediate period hides the next year's budget totals.
    EXPECT_FALSE(s.mostraOrcadas);

    // The header separates state and municipality with three spaces.
    EXPECT_EQ(TextoCabecalho(QStringLiteral("Goiás"), QStringLiteral("Anápolis")),
              QStringLiteral("UF: Goiás   Município: Anápolis"));
}

// Masked fields keep only the digit positions; literal characters of the mask are neither stored
// nor expected in the value.
TEST(CamposMascarados, ValorSoComOsDigitos) {
    struct Caso {
        QString exibido;
        QString mascara;
        QString valor;
    };
    // Worked example for the CNPJ case: the positions read space, space, space, space, 3, and the
    // rest are trailing blanks, so the value is four spaces followed by 3.
    const Caso casos[] = {
        {QStringLiteral("123.456.789/01"), MascaraCPF, QStringLiteral("12345678901")},
        {QStringLiteral("   .   .   /  "), MascaraCPF, QString()},
        {QString(), MascaraCPF, QString()},
        // Unfilled positions between digits read as spaces; those at the end are dropped.
        {QStringLiteral("12 .4  .   /  "), MascaraCPF, QStringLiteral("12 4")},
        {QStringLiteral("  .  3.   /    -  "), MascaraCNPJ, QStringLiteral("    3")},
        {QStringLiteral("12.345.678/0001-95"), MascaraCNPJ, QStringLiteral("12345678000195")},
        {QStringLiteral("(61)3333-4444"), MascaraTelefone, QStringLiteral("6133334444")},
        {QStringLiteral("(61)3333-    "), MascaraTelefone, QStringLiteral("613333")},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(ValorDoTextoMascarado(c.exibido, c.mascara), c.valor) << c.exibido.toStdString();
        // The case with empty display text is skipped in the reverse direction: an empty value
        // formats to the blank mask, as the second case shows, not to an empty string.
        if (!c.exibido.isEmpty()) {
            EXPECT_EQ(TextoMascaradoDoValor(c.valor, c.mascara), c.exibido);
        }
    }
    // Digit positions per mask, which is the longest value each field can hold.
    EXPECT_EQ(PosicoesDaMascara(MascaraCPF), 11);
    EXPECT_EQ(PosicoesDaMascara(MascaraCNPJ), 14);
    EXPECT_EQ(PosicoesDaMascara(MascaraTelefone), 10);
}

TEST(Responsaveis, CPFOuCNPJEOfertaDeCopia) {
    Responsavel r;
    r.cnpj = QStringLiteral("12345678000195");
    // A blank CPF returns false and leaves the CNPJ in place.
    EXPECT_FALSE(DefineCPF(r, QStringLiteral("   ")));  // a blank CPF clears nothing
    EXPECT_EQ(r.cnpj, QStringLiteral("12345678000195"));
    // A CPF and a CNPJ exclude each other: setting one clears the other and returns true.
    EXPECT_TRUE(DefineCPF(r, QStringLiteral("1")));
    EXPECT_TRUE(r.cnpj.isEmpty());
    EXPECT_TRUE(DefineCNPJ(r, QStringLiteral("9")));
    EXPECT_TRUE(r.cpf.isEmpty());
    EXPECT_EQ(r.cnpj, QStringLiteral("9"));

    Responsavel vazio;
    vazio.nome = QStringLiteral("  ");
    Responsavel outro;
    outro.email = QStringLiteral("a@b.br");
    // A copy is offered only when the target is blank (a name of spaces counts as blank) and the
    // source has something to copy, so a blank source offers nothing.
    EXPECT_TRUE(OfereceCopia(vazio, outro));
    EXPECT_FALSE(OfereceCopia(outro, vazio));
    EXPECT_FALSE(OfereceCopia(vazio, Responsavel{}));
    outro.nome = QStringLiteral("Ana");
    outro.cpf = QStringLiteral("11144477735");
    outro.telefone = QStringLiteral("6133334444");
    // Copying fills name, CPF, phone and e-mail from the source.
    CopiaResponsavel(vazio, outro);
    EXPECT_EQ(vazio.nome, outro.nome);
    EXPECT_EQ(vazio.cpf, outro.cpf);
    EXPECT_EQ(vazio.telefone, outro.telefone);
    EXPECT_EQ(vazio.email, outro.email);

    // An empty CPF is accepted, so the field can stay unfilled; a filled one must have 11 digits
    // and correct check digits, and changing the last digit makes it fail.
    EXPECT_TRUE(CPFAceito(QString()));
    EXPECT_TRUE(CPFAceito(QStringLiteral("11144477735")));
    EXPECT_FALSE(CPFAceito(QStringLiteral("11144477736")));
    EXPECT_FALSE(CPFAceito(QStringLiteral("1114447773")));
    // CNPJ check digits are validated the same way: changing the final digit makes the number
    // fail.
    EXPECT_TRUE(CNPJAceito(QStringLiteral("11222333000181")));
    EXPECT_FALSE(CNPJAceito(QStringLiteral("11222333000182")));
}
