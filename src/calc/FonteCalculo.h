#pragma once
// What the calculated values read besides the folder tree, behind a narrow interface so that
// the engine does not depend on how the supplementary tables, the municipality data and the
// consolidation are kept.

#include <QString>

#include <array>
#include <cstdint>

namespace tavro {

class TPasta;

// The part of the municipality data the values divide by, copied when the engine is set up.
struct DadosMunicipioCalculo {
    double populacao = 0.0;  // NUM_POPU of Dados_Municipio, 0 when the municipality is absent
    // NUM_MATR_361 … NUM_MATR_367 of Matricula_Nivel, 0 when the municipality has no row.
    std::array<std::int64_t, 7> matriculas{};

    // The enrolments of subfunction 361 … 367; 0 for any other code.
    std::int64_t matricula(int subfuncao) const {
        return subfuncao >= 361 && subfuncao <= 367 ? matriculas[subfuncao - 361] : 0;
    }
};

class FonteCalculo {
public:
    virtual ~FonteCalculo() = default;

    // Rebuilds the two consolidated folders (kind "C") from the data-entry folders. Returns
    // false when the user cancelled it (the consolidated folders are then incomplete).
    virtual bool consolida() = 0;

    // The text of cell (coluna, linha) of supplementary table `tabela` (1 to 6) of a folder of
    // kind "I": column 1 and row 1 are the first data cell. Amount texts are in the user's
    // convention, as the grids keep them. Empty when the cell is outside the table, or the
    // folder holds no tables.
    virtual QString textoInformacao(const TPasta& pasta, int tabela, int coluna,
                                    int linha) const = 0;

    // The declaring municipality's population and enrolments.
    virtual DadosMunicipioCalculo dadosMunicipio() const = 0;
};

}  // namespace tavro
