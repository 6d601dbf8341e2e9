/*
 * Builds the 42-place indicator table from the calculated-values engine and answers lookups on it.
 * TabelaIndicadores starts from 42 default places and copies each listed indicator's double and
 * exact amount into its place. LocalizaIndicador and IndicadorTruncado then work only on that
 * table, so they need no engine. TextoDepuracaoIndicadores runs the consolidation before filling
 * the table, so the values read the rebuilt consolidated folders.
 */
#include "calc/Indicadores.h"

#include "base/ConvencoesLocais.h"
#include "calc/TextoCompleto.h"
#include "calc/ValoresCalculados.h"

namespace tavro {

namespace {

// Ties a table place to its display code and the engine value that fills it.
struct Lugar {
    int posicao;  // 1 to 42
    const char* codigo;
    IdValor valor;
};

// Places 23, 25 and 27 to 42 stay empty.
constexpr Lugar Lugares[] = {
    {1, "1.1", IdValor::Indicador_1_1},  {2, "1.2", IdValor::Indicador_1_2},
    {3, "1.3", IdValor::Indicador_1_3},  {4, "1.4", IdValor::Indicador_1_4},
    {5, "1.5", IdValor::Indicador_1_5},  {6, "2.1", IdValor::Indicador_2_1},
    {7, "2.2", IdValor::Indicador_2_2},  {8, "2.3", IdValor::Indicador_2_3},
    {9, "2.4", IdValor::Indicador_2_4},  {10, "2.5", IdValor::Indicador_2_5},
    {11, "2.6", IdValor::Indicador_2_6}, {12, "2.7", IdValor::Indicador_2_7},
    {13, "2.8", IdValor::Indicador_2_8}, {14, "2.9", IdValor::Indicador_2_9},
    {15, "3.0", IdValor::Indicador_3_0}, {16, "3.1", IdValor::Indicador_3_1},
    {17, "3.2", IdValor::Indicador_3_2}, {18, "3.3", IdValor::Indicador_3_3},
    {19, "3.4", IdValor::Indicador_3_4}, {20, "3.5", IdValor::Indicador_3_5},
    {21, "3.6", IdValor::Indicador_3_6}, {22, "3.7", IdValor::Indicador_3_7},
    {24, "4.2", IdValor::Indicador_4_2}, {26, "4.4", IdValor::Indicador_4_4},
};

}  // namespace

std::vector<LugarIndicador> TabelaIndicadores(TValoresCalculados& valores) {
    valores.reinicia();
    // Every place starts with an empty code, 0 and a zero exact amount. Places not listed in
    // Lugares keep those defaults.
    std::vector<LugarIndicador> tabela(LugaresIndicadores);
    for (const Lugar& l : Lugares) {
        // Positions are 1-based: place 24 ("4.2") lands at index 23.
        LugarIndicador& lugar = tabela[static_cast<size_t>(l.posicao - 1)];
        const TValorCalculado& v = valores.calculado(l.valor);
        lugar.codigo = QString::fromLatin1(l.codigo);
        lugar.valor = v.valor();
        lugar.exato = v.exato();
    }
    return tabela;
}

const LugarIndicador* LocalizaIndicador(const std::vector<LugarIndicador>& tabela,
                                        QStringView codigo) {
    for (const LugarIndicador& l : tabela) {
        // Skipping empty codes keeps an empty query from matching the first unused place, so it
        // returns null instead.
        if (!l.codigo.isEmpty() && l.codigo == codigo) {
            return &l;
        }
    }
    return nullptr;
}

double IndicadorTruncado(const LugarIndicador& lugar) {
    // The cut is taken on the exact amount before converting. An exact 25 gives 25, and
    // 12.34567891 gives 12.34.
    return lugar.exato.truncado(2).paraDouble();
}

QString TextoDepuracaoIndicadores(TValoresCalculados& valores) {
    // Consolidation comes before TabelaIndicadores, which then resets the engine before reading
    // any value.
    valores.consolida();
    const std::vector<LugarIndicador> tabela = TabelaIndicadores(valores);
    const QChar separador = Convencoes().separadorDecimal;
    QString texto;
    for (const LugarIndicador& l : tabela) {
        texto += l.codigo + QStringLiteral(" = ") + TextoCompleto(l.valor, separador) +
                 QLatin1Char('\n');
    }
    return texto;
}

}  // namespace tavro
