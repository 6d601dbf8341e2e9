#pragma once
// The printout of the supplementary-information folders ("Informações Complementares"),
// portrait A4: every folder of kind "I" on pages of its own, its name and where it sits in the
// page header (again on every page it continues on), then each of its visible tables, row by
// row, followed by an empty line. Heading rows print bold and as they are; the amounts of other
// rows print with two decimals. With no folder the page holds the titles only.

#include "reports/CabecalhoRelatorio.h"

#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace tavro {

class TArvore;

struct TabelaInfCompRelatorio {
    bool visivel = true;
    // Three column texts per row (empty beyond the table's columns); row 0 is the heading.
    std::vector<std::array<QString, 3>> linhas;
};

struct PastaInfCompRelatorio {
    QString nome;  // the folder's node name
    // Every such folder is named "Informações Complementares": the line under the name tells
    // them apart by the administration it belongs to and the source of its tables
    // ("Administração Direta - Despesas Próprias - 361-Ensino Fundamental").
    QString contexto;
    std::vector<TabelaInfCompRelatorio> tabelas;  // tables 1 to 6
};

// A copy of the tables of the folder at `posicao` (kind "I"), with its names.
PastaInfCompRelatorio PastaInfCompDoRelatorio(const TArvore& arvore, int posicao);

// One printed line: the three column texts, whether it is a table's heading row, and the folder
// it belongs to. A line whose first column is the page-break marker only starts a new page.
struct LinhaRelInfComp {
    std::array<QString, 3> colunas;
    bool cabecalho = false;
    int pasta = 0;
};
inline const QString MarcaQuebraPagina = QStringLiteral("\f");

// For each folder: its name line (shown in the page header, not in the body), an empty line,
// each visible table's rows followed by an empty line, and a page-break line between folders.
std::vector<LinhaRelInfComp> LinhasInfComplementares(
    const std::vector<PastaInfCompRelatorio>& pastas);

struct EntradaRelInfComplementares {
    IdentificacaoRelatorio identificacao;
    std::vector<PastaInfCompRelatorio> pastas;  // in tree order
};

inline const QString TituloRelInfComplementares = QStringLiteral("Informações Complementares");

std::unique_ptr<Relatorio> RelatorioInfComplementares(EntradaRelInfComplementares entrada);

}  // namespace tavro
