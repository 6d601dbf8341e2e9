#pragma once
// How an entry operation shows its report: in the preview window (modal, one at a time; the
// report lives until the window closes) or, with the print flag, straight on the printer with
// its current settings. Failures are shown to the user.

#include "reports/Relatorio.h"

#include <memory>

class QWidget;

namespace tavro {

class Verificacao;

void ExibeRelatorio(std::unique_ptr<Relatorio> relatorio, QWidget* pai, bool imprime = false);

// The critiques report of a complete verification run: what "Imprimir" of the critiques
// window calls.
void ExibeRelatorioCriticas(const Verificacao& verificacao, QWidget* pai, bool imprime = false);

}  // namespace tavro
