/*
 * Keeps the undo steps in a deque with an index between applied and undone ones, a clean index for
 * the saved file, and a running weight of recorded cells. empilha drops the undone steps, joins or
 * appends, then trims the oldest steps. recua and avanca only move the index, and the caller
 * applies the step they return.
 */
#include "declaration/Historico.h"

#include <algorithm>

namespace tavro {

// The weight checked against LimiteCelulas. A grid change with 3 columns and 5 lines counts 2*3*4
// = 24, plus one per cell, free cell, institution record and inclusion, the owned branch cells,
// and one for general data.
size_t Historico::Tamanho(const PassoHistorico& p) {
    size_t grades = 0;
    for (const AlteracaoGrades& g : p.grades) {
        // As many as the records per cell it stands for: two grids.
        grades += 2 * static_cast<size_t>(std::max(g.antes.colunas, 0)) *
                  static_cast<size_t>(std::max(g.antes.linhas - 1, 0));
    }
    return p.celulas.size() + grades + p.demonstrativoAntes.size() + p.instituicoesAntes.size() +
           p.inclusoes.size() + p.pesoRamos + (p.geraisAntes ? 1 : 0);
}

const PassoHistorico* Historico::aDesfazer() const {
    return podeDesfazer() ? &passos_[static_cast<size_t>(indice_ - 1)] : nullptr;
}

const PassoHistorico* Historico::aRefazer() const {
    return podeRefazer() ? &passos_[static_cast<size_t>(indice_)] : nullptr;
}

void Historico::esvazia(bool limpo) {
    passos_.clear();
    indice_ = 0;
    limpo_ = limpo ? 0 : -1;
    celulas_ = 0;
}

void Historico::empilha(PassoHistorico passo) {
    while (quantidade() > indice_) {
        celulas_ -= Tamanho(passos_.back());
        passos_.pop_back();
    }
    if (limpo_ > indice_) {
        limpo_ = -1;  // the saved state was among the undone steps
    }
    // Joining is refused when the saved state sits at the current index, so marking clean is never
    // crossed.
    if (passo.campoGerais >= 0 && indice_ > 0 && limpo_ != indice_ &&
        passos_.back().campoGerais == passo.campoGerais && passos_.back().celulas.empty() &&
        passos_.back().grades.empty() && passo.celulas.empty() && passo.grades.empty()) {
        passos_.back().geraisDepois = std::move(passo.geraisDepois);
        return;
    }
    celulas_ += Tamanho(passo);
    passos_.push_back(std::move(passo));
    ++indice_;
    ++empilhados_;
    while (quantidade() > 1 && (quantidade() > LimitePassos || celulas_ > LimiteCelulas)) {
        celulas_ -= Tamanho(passos_.front());
        passos_.pop_front();
        --indice_;
        // Clean index 0 was the state before the dropped step, which can no longer be reached, so
        // it becomes -1.
        limpo_ = limpo_ > 0 ? limpo_ - 1 : -1;
    }
}

PassoHistorico* Historico::recua() {
    if (!podeDesfazer()) {
        return nullptr;
    }
    // Decrementing first makes the index name the step being undone.
    --indice_;
    return &passos_[static_cast<size_t>(indice_)];
}

PassoHistorico* Historico::avanca() {
    if (!podeRefazer()) {
        return nullptr;
    }
    return &passos_[static_cast<size_t>(indice_++)];
}

void Historico::repesa(PassoHistorico& passo, size_t pesoRamos) {
    celulas_ = celulas_ - passo.pesoRamos + pesoRamos;
    passo.pesoRamos = pesoRamos;
}

}  // namespace tavro
