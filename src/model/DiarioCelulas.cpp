#include "model/DiarioCelulas.h"

#include "model/Pasta.h"

namespace tavro {

size_t DiarioCelulas::Espalha::operator()(const Chave& k) const {
    size_t h = std::hash<const void*>()(k.pasta);
    h = h * 31 + static_cast<size_t>(k.grade);
    h = h * 1000003u + static_cast<size_t>(k.coluna);
    return h * 1000003u + static_cast<size_t>(k.linha);
}

void DiarioCelulas::liga(bool ligado) {
    ligado_ = ligado;
    if (!ligado) {
        profundidade_ = 0;
        pendentes_.clear();
        vistos_.clear();
    }
}

void DiarioCelulas::abre(const QString& nome) {
    if (!ligado_) {
        return;
    }
    if (profundidade_++ == 0) {
        nome_ = nome;
    }
}

void DiarioCelulas::fecha() {
    if (!ligado_ || profundidade_ == 0 || --profundidade_ > 0) {
        return;
    }
    std::vector<AlteracaoCelula> alteracoes;
    alteracoes.reserve(pendentes_.size());
    for (Pendente& p : pendentes_) {
        QString depois = p.pasta->textoRegistrado(p.grade, p.coluna, p.linha);
        if (depois != p.antes) {
            alteracoes.push_back(
                {p.pasta->id(), p.grade, p.coluna, p.linha, std::move(p.antes), std::move(depois)});
        }
    }
    pendentes_.clear();
    vistos_.clear();
    if (conclusao_) {
        conclusao_(nome_, std::move(alteracoes));
    }
}

void DiarioCelulas::anota(TPasta& pasta, std::int8_t grade, int coluna, int linha,
                          const QString& antes) {
    const auto [it, novo] =
        vistos_.try_emplace(Chave{&pasta, grade, coluna, linha}, pendentes_.size());
    if (novo) {
        pendentes_.push_back({&pasta, grade, coluna, linha, antes});
    }
}

}  // namespace tavro
