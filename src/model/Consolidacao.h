#pragma once
// The consolidation: every data-entry revenue and expense folder of the direct administration
// and of every institution added into the two consolidated folders (kind "C"), which the
// reports and the calculated values read as one entity.
//
// Each source folder (kind "E", no children; expense folders of class "O" left out) adds every
// cell into the consolidated folder of its side (revenue "R" or expense): columns matched by
// COD_COLU, rows by account number (first match, so rows sharing an account number add into one
// target row), accumulators by COD_ACUM. Parent rows and accumulators of the targets are thus the
// sums of the sources' own parent rows and accumulators: targets are written without the edit
// procedure. A source column or row without a counterpart is skipped.
//
// Sums are what the cell texts would hold when each source is added and rounded to two decimals
// in turn, but kept as numbers (whole cents for plain two-decimal texts): each target cell is
// formatted and written once, at the end. Row and column matches are worked out once per kind of
// source folder (its COD_PAST, shared by the copies of every institution), through the lists'
// hash indexes, never by scanning.

#include <functional>

namespace tavro {

class TArvore;
class TPasta;

struct PastasConsolidadas {
    TPasta* receita = nullptr;
    TPasta* despesa = nullptr;
};

// Walks from the last node back to position 1: the first folder of kind "C" found of each side
// is that side's consolidated folder. Loads both and shows their account-name column. Either
// may be null when the metadata has none (the consolidation then skips that side).
PastasConsolidadas LocalizaPastasConsolidadas(TArvore& arvore);

// Clears both consolidated folders and adds every source folder into them. `continua` is asked
// before each source folder (after letting pending window messages run, in the window program);
// when it answers false the consolidation stops there, keeping what was added so far, and
// returns false.
bool Consolida(TArvore& arvore, const std::function<bool()>& continua = {});

}  // namespace tavro
