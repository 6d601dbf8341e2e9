// The value grid's input rules and cell marks, without a window.

#include "base/ConvencoesLocais.h"
#include "controls/ListasCelulas.h"
#include "controls/RegrasGrade.h"
#include "controls/TextoDecimal.h"

#include "support/ImpressaoQt.h"

#include <gtest/gtest.h>

using namespace tavro;

namespace {

// Applies the given conventions for the lifetime of the object and puts the Brazilian ones back
// when it leaves scope, so the tests that follow see Brazilian conventions again.
struct ComConvencoes {
    explicit ComConvencoes(const ConvencoesLocais& c) { DefineConvencoes(c); }
    ~ComConvencoes() { DefineConvencoes(ConvencoesLocais::Brasileiras()); }
};

QString Q(const char* s) {
    return QString::fromUtf8(s);
}

// The three fields are text, caret position and selection length, as the cases below use them;
// here the caret is at the end and nothing is selected.
TextoEmEdicao CaretNoFim(const char* texto) {
    const QString t = Q(texto);
    return {t, t.size(), 0};
}

}  // namespace

// A numeric cell takes digits and a single decimal separator. A second separator is allowed only
// when the existing one lies inside the selection that the key replaces. Sign, grouping dot and
// blank are refused, and so is any other control key. A paste passes here and is judged later by
// AvaliaColagemNaCelula.
TEST(TeclaAceitaNaCelula, CelulaNumerica) {
    using T = TeclaCelula;
    struct Caso {
        T tecla;
        char caractere;
        TextoEmEdicao atual;
        bool aceita;
        const char* porque;
    } casos[] = {
        {T::Caractere, '7', CaretNoFim("12,5"), true, "digit"},
        {T::Caractere, ',', CaretNoFim("12"), true, "first decimal separator"},
        {T::Caractere, ',', CaretNoFim("12,5"), false, "second decimal separator"},
        {T::Caractere, ',', TextoEmEdicao::TudoSelecionado(Q("12,5")), true,
         "the selected separator is replaced"},
        {T::Caractere, ',', {Q("12,5"), 0, 2}, false, "separator outside the selection"},
        {T::Caractere, 'a', CaretNoFim("12"), false, "letter"},
        {T::Caractere, '-', CaretNoFim(""), false, "minus sign"},
        {T::Caractere, '.', CaretNoFim("12"), false, "thousands separator"},
        {T::Caractere, ' ', CaretNoFim("12"), false, "blank"},
        {T::Retrocesso, 0, CaretNoFim("12"), true, "Backspace"},
        {T::Enter, 0, CaretNoFim("12"), true, "Enter"},
        {T::Esc, 0, CaretNoFim("12"), true, "Esc"},
        {T::Copiar, 0, CaretNoFim("12"), true, "Ctrl+C"},
        {T::Recortar, 0, CaretNoFim("12"), true, "Ctrl+X"},
        {T::Colar, 0, CaretNoFim("12"), true, "Ctrl+V (checked as a paste later)"},
        {T::OutroControle, 0, CaretNoFim("12"), false, "Ctrl+Z"},
    };
    // The first two arguments are whether the cell is numeric and whether it is read-only.
    for (const Caso& c : casos) {
        EXPECT_EQ(TeclaAceitaNaCelula(true, false, c.tecla, QLatin1Char(c.caractere), c.atual),
                  c.aceita)
            << c.porque;
    }
}

// A read-only cell refuses every key, Enter and Backspace included, in both numeric and text
// cells.
TEST(TeclaAceitaNaCelula, CelulaSomenteLeituraNaoAceitaNada) {
    for (TeclaCelula t : {TeclaCelula::Caractere, TeclaCelula::Retrocesso, TeclaCelula::Colar,
                          TeclaCelula::Enter}) {
        EXPECT_FALSE(TeclaAceitaNaCelula(true, true, t, QLatin1Char('5'), CaretNoFim("1")));
        EXPECT_FALSE(TeclaAceitaNaCelula(false, true, t, QLatin1Char('a'), CaretNoFim("a")));
    }
}

// A text cell holds at most 200 characters. At 200 a new character is accepted only when a
// selection is replaced. Backspace, Enter and other control keys always pass.
TEST(TeclaAceitaNaCelula, CelulaDeTextoAte200Caracteres) {
    const QString t199(199, QLatin1Char('x'));
    const QString t200(200, QLatin1Char('x'));
    const auto aceita = [](TeclaCelula tecla, const TextoEmEdicao& atual) {
        return TeclaAceitaNaCelula(false, false, tecla, QLatin1Char('-'), atual);
    };
    EXPECT_TRUE(aceita(TeclaCelula::Caractere, {t199, 199, 0}));
    EXPECT_FALSE(aceita(TeclaCelula::Caractere, {t200, 200, 0}));
    EXPECT_TRUE(aceita(TeclaCelula::Caractere, {t200, 10, 1})) << "selected text is replaced";
    EXPECT_TRUE(aceita(TeclaCelula::Retrocesso, {t200, 200, 0}));
    EXPECT_TRUE(aceita(TeclaCelula::Enter, {t200, 200, 0}));
    EXPECT_TRUE(aceita(TeclaCelula::OutroControle, {t200, 200, 0}));
}

// Judges the full text before and after an edit. A numeric cell holds at most 13 integer digits
// and as many decimals as the currency allows, two here. Only an edit that grows a part beyond its
// limit is refused, so a longer value set by the program can still take a fraction or have a digit
// replaced. A lone separator and an empty text are accepted while typing.
TEST(EdicaoAceitaNaCelula, LimitesDaCelulaNumerica) {
    struct Caso {
        const char *anterior, *novo;
        bool aceita;
        const char* porque;
    } casos[] = {
        {"123456789012", "1234567890123", true, "13th integer digit"},
        {"1234567890123", "12345678901234", false, "14th integer digit"},
        {"1234567890123", "1234567890123,4", true, "fraction after 13 digits"},
        {"1,2", "1,23", true, "second decimal"},
        {"1,23", "1,234", false, "third decimal under two currency decimals"},
        {"12345678901234", "12345678901234,5", true, "a longer value set by the program"},
        {"1,234", "9,234", true, "an over-long fraction set by the program"},
        {"", ",", true, "lone separator while typing"},
        {"1234567890123", "", true, "emptied"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(EdicaoAceitaNaCelula(true, Q(c.anterior), Q(c.novo)), c.aceita) << c.porque;
    }
}

// With three currency decimals the third is accepted and the fourth refused. A text going from 200
// to 201 is refused, but shortening 205 to 204 is accepted because it does not grow.
TEST(EdicaoAceitaNaCelula, CasasDaMoedaEDeTexto) {
    {
        ConvencoesLocais tres = ConvencoesLocais::Brasileiras();
        tres.casasDecimaisMoeda = 3;
        ComConvencoes c(tres);
        EXPECT_TRUE(EdicaoAceitaNaCelula(true, Q("1,23"), Q("1,234")));
        EXPECT_FALSE(EdicaoAceitaNaCelula(true, Q("1,234"), Q("1,2345")));
    }
    EXPECT_FALSE(EdicaoAceitaNaCelula(false, QString(200, 'x'), QString(201, 'x')));
    EXPECT_TRUE(EdicaoAceitaNaCelula(false, QString(205, 'x'), QString(204, 'x')))
        << "shortening an over-long text set by the program";
}

// A pasteable number uses thousands separators followed by groups of exactly three digits and an
// optional fraction with at least one digit. It takes no sign, blank or letter, and only one
// decimal separator placed after all groups.
TEST(NumeroColavel, FormasAceitasERecusadas) {
    struct Caso {
        const char* texto;
        bool aceito;
    } casos[] = {
        {"12.345.678,9", true}, {"1234", true},     {",5", true},     {"0001", true},
        {"1.234567", true},  // six digits after a separator are two groups
        {"1.23.456", false},    {"1.2345", false},  {"1.", false},    {".123", false},
        {"5,", false},          {",", false},       {"", false},      {"-5", false},
        {"+5", false},          {"1 234", false},   {"1,2,3", false}, {"12a", false},
        {"1.234,5.6", false},   {"1,234.5", false},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(NumeroColavel(Q(c.texto)), c.aceito) << c.texto;
    }
}

// Grouping is dropped and the fraction rounded half up to the given places, then written in its
// shortest form: 9,995 rounds to 10,00 and is written 10. With 0 places, 2,5 becomes 3.
TEST(ArredondaNumeroColado, MetadeParaCimaNaFormaMaisCurta) {
    struct Caso {
        const char *texto, *esperado;
    } casos[] = {
        {"1.234,567", "1234,57"},
        {"12.345.678,9", "12345678,9"},
        {"5,00", "5"},
        {",5", "0,5"},
        {"1,2349", "1,23"},  // only what lies beyond the second decimal decides
        {"1,235", "1,24"},
        {"0,004", "0"},
        {"0,005", "0,01"},
        {"9,995", "10"},
        {"99.999,999", "100000"},
        {"007", "7"},
        {"0", "0"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(ArredondaNumeroColado(Q(c.texto), 2), Q(c.esperado)) << c.texto;
    }
    EXPECT_EQ(ArredondaNumeroColado(Q("2,5"), 0), Q("3"));
}

// Surrounding blanks and line ends are trimmed and the number is rounded before the integer digits
// are counted. That is why 9999999999999,995 becomes 10000000000000 and is too large. Grouping
// separators and leading zeros are not counted as digits. A refused paste carries an empty text.
TEST(AvaliaColagemNaCelula, CelulaNumerica) {
    using S = SituacaoColagem;
    struct Caso {
        const char* colado;
        S situacao;
        const char* texto;
        const char* porque;
    } casos[] = {
        {"12.345.678,9", S::Aceita, "12345678,9", "grouped number"},
        {"1.234,567", S::Aceita, "1234,57", "rounded to the currency decimals"},
        {" 42\r\n", S::Aceita, "42", "a cell copied from a spreadsheet program"},
        {"1.23.456", S::Recusada, "", "bad grouping is refused silently"},
        {"-5", S::Recusada, "", "no sign"},
        {"", S::Recusada, "", "empty clipboard"},
        {"12345678901234,5", S::ValorMaiorQuePermitido, "", "14 digits before the separator"},
        {"1234567890123,45", S::Aceita, "1234567890123,45", "13 digits"},
        {"12345678901234", S::ValorMaiorQuePermitido, "", "14 digits without a separator"},
        {"9999999999999,995", S::ValorMaiorQuePermitido, "", "rounding makes a 14th digit"},
        {"12.345.678.901,23", S::Aceita, "12345678901,23", "thousands separators are not digits"},
        {"00000000000000,5", S::Aceita, "0,5", "leading zeros are not digits either"},
    };
    for (const Caso& c : casos) {
        // The last two arguments are the cell's current length and its selected length, as the
        // text-cell arithmetic below shows.
        const ResultadoColagem r = AvaliaColagemNaCelula(true, Q(c.colado), 3, 3);
        EXPECT_EQ(r.situacao, c.situacao) << c.porque;
        EXPECT_EQ(r.texto, Q(c.texto)) << c.porque;
    }
}

// For text, current length plus pasted length minus selection must not pass 200: 150 + 51 = 201 is
// refused, and with one character selected it is 200. An empty paste is refused.
TEST(AvaliaColagemNaCelula, CelulaDeTexto) {
    const QString cinquentaEUm(51, QLatin1Char('a'));
    EXPECT_EQ(AvaliaColagemNaCelula(false, cinquentaEUm, 150, 0).situacao,
              SituacaoColagem::Recusada);
    EXPECT_EQ(AvaliaColagemNaCelula(false, cinquentaEUm, 150, 1).situacao, SituacaoColagem::Aceita)
        << "150 + 51 - 1 = 200 characters";
    // A comma in a description is not a decimal separator of a too large value.
    const ResultadoColagem r =
        AvaliaColagemNaCelula(false, Q("Secretaria Municipal de Educação, Centro"), 0, 0);
    EXPECT_EQ(r.situacao, SituacaoColagem::Aceita);
    EXPECT_EQ(r.texto, Q("Secretaria Municipal de Educação, Centro"));
    EXPECT_EQ(AvaliaColagemNaCelula(false, QString(), 0, 0).situacao, SituacaoColagem::Recusada);
}

// Under English conventions the comma groups and the period separates decimals, so the Brazilian
// form is refused.
TEST(AvaliaColagemNaCelula, ConvencaoInglesa) {
    ComConvencoes c(ConvencoesLocais::Inglesas());
    const ResultadoColagem r = AvaliaColagemNaCelula(true, Q("12,345,678.9"), 0, 0);
    EXPECT_EQ(r.situacao, SituacaoColagem::Aceita);
    EXPECT_EQ(r.texto, Q("12345678.9"));
    EXPECT_EQ(AvaliaColagemNaCelula(true, Q("12.345.678,9"), 0, 0).situacao,
              SituacaoColagem::Recusada);
}

// The arguments are position {column, row}, column count, row count and fixed row count. Enter
// moves down and, past the last row, to the first non-fixed row of the next column: {2,5} goes to
// {3,1}, and with two fixed rows {1,5} goes to {2,2}. Past the last cell it gives nullopt.
TEST(DestinoDoEnter, DesceEPassaParaAProximaColuna) {
    // 4 columns (1 fixed), 6 rows (1 fixed).
    EXPECT_EQ(DestinoDoEnter({2, 3}, 4, 6, 1), (PosicaoCelula{2, 4}));
    EXPECT_EQ(DestinoDoEnter({2, 5}, 4, 6, 1), (PosicaoCelula{3, 1}));
    EXPECT_EQ(DestinoDoEnter({3, 5}, 4, 6, 1), std::nullopt);
    EXPECT_EQ(DestinoDoEnter({1, 5}, 4, 6, 2), (PosicaoCelula{2, 2}));
}

// Enter and the arrows skip cells the predicate rejects. From {3,4} rows 5 and 6 of column 3 are
// skipped and no column follows, so Enter gives nullopt. An arrow stays in its column and gives
// nullopt when no accepted cell lies that way: up from {1,1} meets only the fixed row 0.
TEST(DestinoDoEnter, PassaPorCimaDasCelulasQueNaoRecebemDigitacao) {
    // 4 columns (1 fixed), 7 rows (1 fixed); rows 2-3 are totals in every column, and column 3
    // holds nothing that takes input below row 4.
    const CelulaPulada pula = [](PosicaoCelula p) {
        return p.row == 2 || p.row == 3 || (p.col == 3 && p.row > 4);
    };
    struct Caso {
        PosicaoCelula atual;
        std::optional<PosicaoCelula> enter;
        std::optional<PosicaoCelula> acima;
        std::optional<PosicaoCelula> abaixo;
    } casos[] = {
        {{1, 1}, PosicaoCelula{1, 4}, std::nullopt, PosicaoCelula{1, 4}},
        {{1, 4}, PosicaoCelula{1, 5}, PosicaoCelula{1, 1}, PosicaoCelula{1, 5}},
        {{1, 6}, PosicaoCelula{2, 1}, PosicaoCelula{1, 5}, std::nullopt},
        {{3, 4}, std::nullopt, PosicaoCelula{3, 1}, std::nullopt},  // the rest is skipped
        {{2, 3}, PosicaoCelula{2, 4}, PosicaoCelula{2, 1}, PosicaoCelula{2, 4}},
    };
    for (const Caso& c : casos) {
        // Labels each failure with the starting cell as column,row.
        const std::string rotulo = std::to_string(c.atual.col) + "," + std::to_string(c.atual.row);
        EXPECT_EQ(DestinoDoEnter(c.atual, 4, 7, 1, pula), c.enter) << rotulo;
        EXPECT_EQ(DestinoDaSeta(c.atual, -1, 7, 1, pula), c.acima) << rotulo;
        EXPECT_EQ(DestinoDaSeta(c.atual, 1, 7, 1, pula), c.abaixo) << rotulo;
    }
}

// Inserting column 2 shifts the marks at columns 2 and above one to the right: (3,4) becomes
// (4,4). Removing a column deletes its marks and shifts later ones left, so (2,2) becomes (1,2).
// recorta(5,9) drops the marks at column 5 or row 9 and beyond.
TEST(TCellList, MarcasAcompanhamAsColunas) {
    TCellList l;
    l.inclui(1, 4);
    l.inclui(3, 4);
    l.inclui(3, 7);
    l.insereColuna(2);
    EXPECT_TRUE(l.contem(1, 4));
    EXPECT_FALSE(l.contem(3, 4));
    EXPECT_TRUE(l.contem(4, 4));
    EXPECT_TRUE(l.contem(4, 7));
    l.removeColuna(4);
    EXPECT_EQ(l.quantidade(), 1);
    EXPECT_TRUE(l.contem(1, 4));
    l.inclui(2, 2);
    l.removeColuna(1);
    EXPECT_TRUE(l.contem(1, 2));
    EXPECT_EQ(l.quantidade(), 1);
    l.inclui(5, 1);
    l.inclui(1, 9);
    l.recorta(5, 9);
    EXPECT_TRUE(l.contem(1, 2));
    EXPECT_EQ(l.quantidade(), 1);
}

// Formats are keyed by column then row, and an unset cell reads 0. Inserting column 0 moves (3,12)
// to (4,12), and setting code 0 removes the entry, so the count drops to 0.
TEST(TCellsFormat, CodigoZeroRemoveAEntrada) {
    TCellsFormat f;
    f.defineFormato(3, 12, 1);
    EXPECT_EQ(f.formato(3, 12), 1);
    EXPECT_EQ(f.formato(12, 3), 0);
    f.insereColuna(0);
    EXPECT_EQ(f.formato(4, 12), 1);
    f.defineFormato(4, 12, 0);
    EXPECT_EQ(f.quantidade(), 0);
}

// Writes the shortest text that reads back as the same double, with the active decimal separator
// and no grouping. 0.1 + 0.2 needs 17 significant digits, -0.0 is written as 0, and 1e20 is
// written out in full without an exponent.
TEST(TextoDecimalCurto, MenorTextoQueVoltaAoMesmoNumero) {
    EXPECT_EQ(TextoDecimalCurto(1234.5), Q("1234,5"));
    EXPECT_EQ(TextoDecimalCurto(0.1), Q("0,1"));
    EXPECT_EQ(TextoDecimalCurto(0.1 + 0.2), Q("0,30000000000000004"));
    EXPECT_EQ(TextoDecimalCurto(-7), Q("-7"));
    EXPECT_EQ(TextoDecimalCurto(0.0), Q("0"));
    EXPECT_EQ(TextoDecimalCurto(-0.0), Q("0"));
    EXPECT_EQ(TextoDecimalCurto(1e20), Q("100000000000000000000"));
    ComConvencoes c(ConvencoesLocais::Inglesas());
    EXPECT_EQ(TextoDecimalCurto(1234.5), Q("1234.5"));
}
