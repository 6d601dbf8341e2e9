#pragma once
// Fills a folder's rows, columns, accumulators (with their formulas) and blocked cells from the
// metadata of its (year, period, COD_PAST), each list emptied first and filled in the table's
// order. Formula terms are selected by COD_ACUM alone.

namespace tavro {

class TPasta;
struct TdtmClassesCDS;

void CarregaListasPasta(TPasta& pasta, TdtmClassesCDS& metadados);

}  // namespace tavro
