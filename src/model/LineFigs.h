#pragma once
// The connector figures drawn at the start of a spreadsheet's code cells, like the lines of a
// file-tree view. A row's figures are one code per depth, from 0 to the row's level, each in
// its own slot; codes are stored as one character each.
//
// | code | stored | figure                                                        |
// |------|--------|---------------------------------------------------------------|
// | 0    | "1"    | vertical line: an ancestor further up has later siblings      |
// | 1    | "2"    | tee: the row hangs from its parent and has later siblings     |
// | 2    | "3"    | corner: the row is its parent's last child                    |
// | 3    | "4"    | horizontal stub alone                                         |
// | 4    | "5"    | circle with a stroke below: a row with children               |
// | 5, 6 | "6","7"| nothing                                                       |
// | 7    | "0"    | nothing: no line passes at that depth                         |
// | 8    | "8"    | circle alone: a leaf row, or an accumulator row               |

#include <QString>

#include <vector>

namespace tavro {

class TListaItem;

enum FiguraLinha : int {
    FigVertical = 0,
    FigRamo = 1,
    FigUltimoRamo = 2,
    FigHorizontal = 3,
    FigNoComFilhos = 4,
    FigNada = 7,
    FigNo = 8,
};

class TLineFigs {
public:
    TLineFigs() = default;
    explicit TLineFigs(std::vector<int> figuras) : figuras_(std::move(figuras)) {}

    // The code of a stored character "0" to "8"; any other character is logged
    // ("TLineFigs.FigOfValue: " + message) and raises EConversao.
    static int FigOfValue(QChar valor);
    // The stored character of a code 0 to 8.
    static QChar ValueOfFig(int figura);
    // Every character through FigOfValue.
    static TLineFigs DeTexto(const QString& texto);
    QString texto() const;

    int quantidade() const { return static_cast<int>(figuras_.size()); }
    int figura(int profundidade) const { return figuras_.at(static_cast<size_t>(profundidade)); }
    const std::vector<int>& figuras() const { return figuras_; }
    bool operator==(const TLineFigs&) const = default;

private:
    std::vector<int> figuras_;
};

// The figures of every row of a spreadsheet grid: index 0 (the headings) empty, then one per
// item row (depth 0 to its level) and the single circle of each of the `acumuladores` rows.
std::vector<TLineFigs> CalculaLineFigs(const TListaItem& itens, int acumuladores);

}  // namespace tavro
