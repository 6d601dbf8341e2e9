#pragma once
// The indicators report ("Relatório de Indicadores"): every row of the indicator metadata
// (ME_Indicador, in COD_INDI order) with its code, its name and the amount the calculated values
// give it, cut towards zero at two decimals: "12,34 %" for a percentage, "R$ 1.234,56" for an
// amount. A row whose code has no place in the indicator table (4.1, 4.3) prints no amount.
// Portrait A4; with no metadata row the page holds the titles only.

#include "calc/Indicadores.h"
#include "reports/CabecalhoRelatorio.h"

#include <QString>

#include <memory>
#include <vector>

namespace tavro {

class Tabela;

// One ME_Indicador row.
struct IndicadorRelatorio {
    QString codigo;           // COD_EXIB
    QString nome;             // NOM_INDI
    bool percentual = false;  // IDN_TIPO_VALR "P"
};

struct EntradaRelIndicadores {
    IdentificacaoRelatorio identificacao;
    std::vector<IndicadorRelatorio> indicadores;
    std::vector<LugarIndicador> tabela;  // as TabelaIndicadores fills it
};

inline const QString TituloRelIndicadores = QStringLiteral("Relatório de Indicadores");

// The rows of the indicator metadata in its order (opens the table; Excecao when it cannot be
// read).
std::vector<IndicadorRelatorio> IndicadoresDosMetadados(Tabela& cdsIndicador);

// The value column of a row: empty when no place of the table has its code.
QString TextoValorIndicador(const std::vector<LugarIndicador>& tabela,
                            const IndicadorRelatorio& indicador);

std::unique_ptr<Relatorio> RelatorioIndicadores(EntradaRelIndicadores entrada);

}  // namespace tavro
