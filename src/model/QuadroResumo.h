#pragma once
// The lines of the summary table of settled expenses by subfunction and nature of expense
// ("Quadro Resumo"): every data-entry expense folder (kind "E", class other than "O") is
// assigned to a line named after itself or after the grouping folder it sits under, and each
// line holds, for the natures of expense the table shows, the settled (DL) amounts summed over
// its folders, and the sum of their accumulator 4 (the total without inactive staff).
//
// A line is a folder object of kind "E" made only to hold sums: its name is its display name,
// it has at most one column (a copy of the first DL column met), the rows of the natures met
// (copies of the folders' items) and at most one accumulator (a copy of the first accumulator 4
// met). Sums are rounded to two decimals after every folder. Folders not loaded only create
// their line.

#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace tavro {

class TArvore;
class TPasta;

// The account numbers of the natures of expense the table shows, in its row order.
inline const std::array<QString, 11> ContasQuadroResumo = {
    QStringLiteral("33100000000"), QStringLiteral("33200000000"), QStringLiteral("33300000000"),
    QStringLiteral("33390300000"), QStringLiteral("33390360000"), QStringLiteral("33390390000"),
    QStringLiteral("34400000000"), QStringLiteral("34490510000"), QStringLiteral("34490520000"),
    QStringLiteral("34500000000"), QStringLiteral("34600000000"),
};

// The lines, sorted by name (letter case ignored); the caller owns them.
std::vector<std::unique_ptr<TPasta>> LinhasQuadroResumo(const TArvore& arvore);

}  // namespace tavro
