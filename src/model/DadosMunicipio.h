#pragma once
// What the program knows about the declaring municipality from the reference tables: its
// population, the known tax shares and transfers, its enrolments per education subfunction and
// what the federal education-transfer programs paid it. The critiques compare declared amounts
// with it and the calculated values divide by it.
//
// A municipality missing from a table gets 0 for that table's items; a table whose file is
// missing or invalid raises Excecao (shown when the municipality is chosen).

#include <array>
#include <cstddef>
#include <cstdint>

namespace tavro {

class TdtmGeral;

struct TDadosMunicipio {
    double populacao = 0;           // NUM_POPU
    double lc = 0;                  // NUM_LC: the ICMS-exemption compensation
    double icms = 0;                // NUM_ICMS
    double fundef = 0;              // NUM_FUNDEF
    double contribuicaoFundef = 0;  // NUM_CP_FUNDEF
    double itr = 0;                 // NUM_ITR
    double fpm = 0;                 // NUM_FPM
    double cide = 0;                // NUM_CIDE
    // Enrolments of the subfunctions 361 to 367 (NUM_MATR_361...): decimal(12,0) counts, which
    // an int does not hold.
    std::array<std::int64_t, 7> matriculas{};
    // VAL_PAGO of the programs of NomesProgramasRepasse, in the same order.
    std::array<double, 7> repasses{};

    // Enrolments of one subfunction 361..367; 0 for any other code.
    std::int64_t matricula(int subfuncao) const {
        return subfuncao >= 361 && subfuncao <= 367
                   ? matriculas[static_cast<std::size_t>(subfuncao - 361)]
                   : 0;
    }
};

// Reads Dados_Municipio, Repasses_BRIX and Matricula_Nivel for (Cod_UF, Cod_Muni), or gives
// what an earlier call read from the same tables.
TDadosMunicipio CarregaDadosMunicipio(TdtmGeral& tabelas, int codigoUF, int codigoMunicipio);

}  // namespace tavro
