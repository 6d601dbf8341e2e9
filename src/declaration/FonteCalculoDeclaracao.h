#pragma once
// The calculated values' source bound to an open declaration: its consolidation, its
// supplementary tables and its municipality data.

#include "calc/FonteCalculo.h"

#include <functional>

namespace tavro {

class Declaracao;

class FonteCalculoDeclaracao : public FonteCalculo {
public:
    // `continua` is asked between source folders during the consolidation (the verification's
    // cancel button); empty means never cancelled.
    explicit FonteCalculoDeclaracao(Declaracao& declaracao, std::function<bool()> continua = {});

    bool consolida() override;
    QString textoInformacao(const TPasta& pasta, int tabela, int coluna, int linha) const override;
    DadosMunicipioCalculo dadosMunicipio() const override;

private:
    Declaracao& declaracao_;
    std::function<bool()> continua_;
};

}  // namespace tavro
