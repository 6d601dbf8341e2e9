#pragma once
// The bands of a report as the layout reads them (not part of the report writers' interface).

#include "reports/Relatorio.h"

#include <deque>
#include <memory>

namespace tavro {

struct Relatorio::Bandas {
    std::unique_ptr<Banda> cabecalhoPagina;
    std::unique_ptr<Banda> cabecalhoColunas;
    std::unique_ptr<Banda> detalhe;
    std::unique_ptr<Banda> resumo;
    std::unique_ptr<Banda> rodapePagina;
    std::deque<Grupo> grupos;
};

}  // namespace tavro
