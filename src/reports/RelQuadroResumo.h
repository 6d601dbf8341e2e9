#pragma once
// The summary table of settled expenses by subfunction and nature of expense ("Quadro Resumo da
// Despesa Liquidada Segundo Subfunções/Natureza"), landscape A4. The rows are the natures of
// expense, the columns the summary lines (model/QuadroResumo.h) followed by a "Total" column;
// each band shows the row titles and up to six columns. When there are fewer than six lines the
// "Total" column opens a band of its own. With no line the page holds the titles only.
//
// Cells: rows 1 to 11 the line's settled amount of the nature ("-" where the line lacks the
// row or a settled column); row 12 the sum of its six group natures; row 13 its accumulator 4
// (the total without inactive staff). The "Total" column sums each row over the lines. Every
// sum is exact.

#include "calc/DecimalExato.h"
#include "reports/CabecalhoRelatorio.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace tavro {

class TPasta;

inline constexpr int NaturezasQuadroResumo = 11;
inline constexpr int LinhasQuadroResumoRelatorio = 13;

// One summary line as the report reads it.
struct ColunaQuadroResumo {
    QString nome;
    // The settled amount texts in the order of ContasQuadroResumo; none where the line lacks
    // the row or a settled column.
    std::array<std::optional<QString>, NaturezasQuadroResumo> liquidados;
    // Accumulator 4 in the settled column; empty when the line has none.
    QString semInativos;
};

// Reads a line built by LinhasQuadroResumo.
ColunaQuadroResumo ColunaDaLinha(const TPasta& linha);

struct EntradaRelQuadroResumo {
    IdentificacaoRelatorio identificacao;
    std::vector<ColunaQuadroResumo> colunas;  // in the order they print
};

inline const QString TituloRelQuadroResumo =
    QStringLiteral("Quadro Resumo da Despesa Liquidada Segundo Subfunções/Natureza");

// The row titles, top to bottom.
const std::array<QString, LinhasQuadroResumoRelatorio>& TitulosQuadroResumo();

// The thirteen amounts of a line's column (rows 1 to 11 empty where the line lacks them), and
// those of the "Total" column over every line.
std::array<std::optional<DecimalExato>, LinhasQuadroResumoRelatorio> ValoresColunaQuadro(
    const ColunaQuadroResumo& coluna);
std::array<std::optional<DecimalExato>, LinhasQuadroResumoRelatorio> ValoresTotalQuadro(
    const std::vector<ColunaQuadroResumo>& colunas);

std::unique_ptr<Relatorio> RelatorioQuadroResumo(EntradaRelQuadroResumo entrada);

}  // namespace tavro
