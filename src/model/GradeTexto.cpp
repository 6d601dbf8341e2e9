#include "model/GradeTexto.h"

#include <algorithm>

namespace tavro {

const QString& GradeTexto::texto(int coluna, int linha) const {
    static const QString vazio;
    return contem(coluna, linha) ? celulas_[indice(coluna, linha)] : vazio;
}

void GradeTexto::defineTexto(int coluna, int linha, const QString& texto) {
    if (contem(coluna, linha)) {
        celulas_[indice(coluna, linha)] = texto;
    }
}

void GradeTexto::redimensiona(int colunas, int linhas) {
    colunas_ = std::max(colunas, 0);
    linhas_ = std::max(linhas, 0);
    celulas_.assign(static_cast<size_t>(colunas_) * static_cast<size_t>(linhas_), QString());
}

void GradeTexto::insereLinhas(int linha, int quantidade) {
    if (quantidade <= 0) {
        return;
    }
    linha = std::clamp(linha, 0, linhas_);
    celulas_.insert(celulas_.begin() + static_cast<std::ptrdiff_t>(indice(0, linha)),
                    static_cast<size_t>(colunas_) * static_cast<size_t>(quantidade), QString());
    linhas_ += quantidade;
}

void GradeTexto::removeLinhas(int primeira, int quantidade) {
    primeira = std::clamp(primeira, 0, linhas_);
    quantidade = std::clamp(quantidade, 0, linhas_ - primeira);
    const auto inicio = celulas_.begin() + static_cast<std::ptrdiff_t>(indice(0, primeira));
    celulas_.erase(inicio, inicio + static_cast<std::ptrdiff_t>(quantidade) * colunas_);
    linhas_ -= quantidade;
}

void GradeTexto::insereColuna(int coluna) {
    coluna = std::clamp(coluna, 0, colunas_);
    std::vector<QString> novas;
    novas.reserve(static_cast<size_t>(colunas_ + 1) * static_cast<size_t>(linhas_));
    for (int l = 0; l < linhas_; ++l) {
        for (int c = 0; c < colunas_; ++c) {
            if (c == coluna) {
                novas.emplace_back();
            }
            novas.push_back(std::move(celulas_[indice(c, l)]));
        }
        if (coluna == colunas_) {
            novas.emplace_back();
        }
    }
    ++colunas_;
    celulas_ = std::move(novas);
}

void GradeTexto::removeColuna(int coluna) {
    if (coluna < 0 || coluna >= colunas_) {
        return;
    }
    std::vector<QString> novas;
    novas.reserve(static_cast<size_t>(colunas_ - 1) * static_cast<size_t>(linhas_));
    for (int l = 0; l < linhas_; ++l) {
        for (int c = 0; c < colunas_; ++c) {
            if (c != coluna) {
                novas.push_back(std::move(celulas_[indice(c, l)]));
            }
        }
    }
    --colunas_;
    celulas_ = std::move(novas);
}

}  // namespace tavro
