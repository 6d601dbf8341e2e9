/*
 * Gives each node a run-wide id from a counter starting at 1, and records the owning tree on
 * insertion.
 */
#include "model/Nodo.h"

namespace tavro {

namespace {
std::uint64_t proximoId = 1;
}  // namespace

TNodo::TNodo(int tipo, QString rotulo, int nivel)
    : tipo_(tipo), rotulo_(std::move(rotulo)), nivel_(nivel), id_(proximoId++) {}

TNodo::~TNodo() = default;

void TNodo::inseridoNaArvore(TArvore& arvore) {
    arvore_ = &arvore;
}

}  // namespace tavro
