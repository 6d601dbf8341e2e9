#pragma once
// The federal education-transfer programs whose amounts paid to each municipality the reference
// table Repasses_BRIX holds, one row per program named by NOM_PROG (compared without regard to
// letter case). The order is the order of the transfers in the municipality data block.
//
// Invariant: these texts are the NOM_PROG values of the shipped table; the metadata generator
// (metadata/tools/gera_municipios.py) reads them from this file, so edit them only here.

#include <array>
#include <cstddef>
#include <string_view>

namespace tavro {

enum class ProgramaRepasse : std::size_t {
    AlimentacaoEscolar,
    TransporteEscolar,
    ApoioJovensAdultos,
    Alfabetizacao,
    DinheiroDiretoEscola,
    SalarioEducacao,
    Outros,
};

// UTF-8 texts.
inline constexpr std::array<std::string_view, 7> NomesProgramasRepasse{
    "Alimentação Escolar",                   // school meals: checked against 4.17.21.35.00.10
    "Transporte Escolar",                    // school transport: against 4.17.21.35.00.30
    "Apoio à Educação de Jovens e Adultos",  // youth and adult education: 4.17.21.35.00.40
    "Alfabetização",                         // literacy: against 4.17.21.35.00.50
    "Dinheiro Direto na Escola",             // money paid for the schools: checked by no rule
    "Cota-Parte do Salário-Educação",        // Salário-Educação quota: against 4.17.21.35.01.00
    "Outros",                                // every other program: against 4.17.21.35.00.99
};

constexpr std::string_view NomeProgramaRepasse(ProgramaRepasse p) {
    return NomesProgramasRepasse[static_cast<std::size_t>(p)];
}

}  // namespace tavro
