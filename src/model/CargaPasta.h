#pragma once
// Fills a folder's rows, columns, accumulators (with their formulas) and blocked cells from the
// metadata of its (year, period, COD_PAST), each list emptied first and filled in the table's
// order. Formula terms are selected by COD_ACUM alone. The tables are read for the first folder
// of a kind only: what they say is kept in the metadata (TdtmClassesCDS::formasPasta) and each
// further folder of the kind is filled from it, with the same results and messages.

#include <QString>

#include <vector>

namespace tavro {

class TPasta;
struct TdtmClassesCDS;

// Returns the texts of the rows' code cells (TPasta::textoCodigoItem), built once per folder
// kind for the folders of one year and kind letter, and shared by them.
const std::vector<QString>& CarregaListasPasta(TPasta& pasta, TdtmClassesCDS& metadados);

}  // namespace tavro
