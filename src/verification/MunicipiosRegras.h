#pragma once
// Municipalities that some critique rules treat apart, by their code.

#include <algorithm>
#include <array>

namespace tavro {

// Exempt from the 15 % FUNDEF deductions: their deduction rules always pass, and the accounts
// every municipality with Ensino Fundamental pupils must fill are not required of them.
inline bool MunicipioSemDeducaoFundef(int codigoMunicipio) {
    static constexpr std::array<int, 8> municipios{351670, 351380, 354330, 352160,
                                                   354770, 352044, 350370, 430370};
    return std::ranges::find(municipios, codigoMunicipio) != municipios.end();
}

}  // namespace tavro
