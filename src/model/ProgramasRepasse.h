#pragma once
// The federal education-transfer programs whose payments to the municipality the reference
// table Repasses_BRIX lists (NOM_PROG), in the order of the municipality block's transfers
// 1 to 7. The last one gathers every other program. They must equal the NOM_PROG texts of the
// shipped table (compared there without regard to letter case).

#include <array>
#include <string_view>

namespace tavro {

inline constexpr std::array<std::u16string_view, 7> ProgramasRepasse = {
    u"Alimentação Escolar",
    u"Transporte Escolar",
    u"Apoio à Educação de Jovens e Adultos",
    u"Alfabetização",
    u"Dinheiro Direto na Escola",
    u"Quota do Salário-Educação",
    u"Outros",
};

}  // namespace tavro
