/*
 * Records, between nested abre and fecha calls, the texts that cells had before they changed.
 * Cells are recorded one by one through anotaCelula, or a folder's whole grids through
 * guardaGrades. The outermost fecha compares these texts with the folders' current ones and hands
 * the differences, named by the outermost abre, to conclusao_. Only the first record of a cell
 * counts; a folder whose grids are saved later takes over its earlier cell records. After fecha or
 * liga(false) every record is dropped.
 */
#include "model/DiarioCelulas.h"

#include "model/Pasta.h"

#include <algorithm>

namespace tavro {

size_t DiarioCelulas::Espalha::operator()(const Chave& k) const {
    // The folder pointer, grid, column and row are folded in, each step multiplying the partial
    // hash so that fields swapped between cells give different values.
    size_t h = std::hash<const void*>()(k.pasta);
    h = h * 31 + static_cast<size_t>(k.grade);
    h = h * 1000003u + static_cast<size_t>(k.coluna);
    return h * 1000003u + static_cast<size_t>(k.linha);
}

void DiarioCelulas::liga(bool ligado) {
    ligado_ = ligado;
    // Switching off also drops any open nesting, so a later abre starts a fresh group.
    if (!ligado) {
        profundidade_ = 0;
        esquece();
    }
}

void DiarioCelulas::esquece() {
    pendentes_.clear();
    vistos_.clear();
    inteiras_.clear();
    indiceInteiras_.clear();
    ultimaInteira_ = 0;
    comAnotadas_.clear();
    ultimaAnotada_ = nullptr;
}

void DiarioCelulas::abre(const QString& nome) {
    if (!ligado_) {
        return;
    }
    // Only the outermost abre names the group; names of nested calls are ignored.
    if (profundidade_++ == 0) {
        nome_ = nome;
    }
}

void DiarioCelulas::fecha() {
    // A fecha without an open abre is ignored, and inner ones only lower the depth.
    if (!ligado_ || profundidade_ == 0 || --profundidade_ > 0) {
        return;
    }
    std::vector<AlteracaoCelula> alteracoes;
    alteracoes.reserve(pendentes_.size());
    for (Pendente& p : pendentes_) {
        if (p.pasta == nullptr) {
            continue;  // taken over by its folder's whole record
        }
        TextoCelula depois = p.pasta->textoRegistrado(p.grade, p.coluna, p.linha);
        // A cell changed and then restored to its old text gives no record.
        if (depois != p.antes) {
            alteracoes.push_back(
                {p.pasta->id(), p.grade, p.coluna, p.linha, std::move(p.antes), std::move(depois)});
        }
    }
    // Whole folders: their grids are read in place, and only the texts that changed are
    // copied (most cells of a refilled folder come back as they were). When most changed, the
    // grids themselves are handed over: far smaller than a record per cell.
    std::vector<AlteracaoGrades> grades;
    struct Mudada {
        std::int8_t grade;
        int coluna;
        int linha;
    };
    std::vector<Mudada> mudadas;
    for (PastaInteira& i : inteiras_) {
        Grades& g = i.grades;
        const TPasta& pasta = *i.pasta;
        const int fixas = pasta.colunasFixas();
        mudadas.clear();
        for (const std::int8_t grade : {static_cast<std::int8_t>(GradeCelula::Valores),
                                        static_cast<std::int8_t>(GradeCelula::Anteriores)}) {
            // The saved grids hold only the data area: their cell (c, l - 1) is the folder's cell
            // (c + fixas, l).
            const GradeTexto& antes = grade == 0 ? g.valores : g.anteriores;
            for (int l = 1; l < g.linhas; ++l) {
                for (int c = 0; c < g.colunas; ++c) {
                    // The previous values are read without storing their grid: a folder
                    // refilled as a whole keeps them equal to its values.
                    const bool mesmo =
                        grade == 0 ? pasta.grade().mesmoTexto(c + fixas, l, antes, c, l - 1)
                                   : pasta.mesmoTextoAnterior(c + fixas, l, antes, c, l - 1);
                    if (!mesmo) {
                        mudadas.push_back({grade, c, l});
                    }
                }
            }
        }
        const size_t celulas = static_cast<size_t>(std::max(g.colunas, 0)) *
                               static_cast<size_t>(std::max(g.linhas - 1, 0)) * 2;
        // For example, 10 columns by 20 data rows across both grids make 400 cells; more than 100
        // changed cells hand over the whole grids.
        if (mudadas.size() * 4 > celulas) {
            Grades depois;
            depois.colunas = g.colunas;
            depois.linhas = g.linhas;
            depois.valores = pasta.grade().area(fixas, 1);
            depois.anteriores = pasta.areaAnterior();
            grades.push_back({pasta.id(), std::move(g), std::move(depois)});
            continue;
        }
        for (const Mudada& m : mudadas) {
            const int gc = m.coluna + fixas;
            alteracoes.push_back(
                {pasta.id(), m.grade, m.coluna, m.linha,
                 (m.grade == 0 ? g.valores : g.anteriores).celula(m.coluna, m.linha - 1),
                 m.grade == 0 ? pasta.grade().celula(gc, m.linha)
                              : pasta.celulaAnterior(gc, m.linha)});
        }
    }
    // Cleared before the callback runs, so the callback meets an empty journal.
    esquece();
    if (conclusao_) {
        conclusao_(nome_, std::move(alteracoes), std::move(grades));
    }
}

const DiarioCelulas::PastaInteira* DiarioCelulas::inteira(const TPasta* pasta) const {
    // Repeated asks for the same folder skip the hash lookup through the last index found.
    if (ultimaInteira_ < inteiras_.size() && inteiras_[ultimaInteira_].pasta == pasta) {
        return &inteiras_[ultimaInteira_];
    }
    const auto it = indiceInteiras_.find(pasta);
    if (it == indiceInteiras_.end()) {
        return nullptr;
    }
    ultimaInteira_ = it->second;
    return &inteiras_[it->second];
}

bool DiarioCelulas::guardouGrades(const TPasta& pasta) const {
    return indiceInteiras_.count(&pasta) > 0;
}

void DiarioCelulas::guardaGrades(TPasta& pasta, Grades grades) {
    // Only the first save of a folder in a group counts, since it holds the oldest texts.
    if (!ligado_ || profundidade_ == 0 || guardouGrades(pasta)) {
        return;
    }
    // Cells recorded one by one earlier in this opening had these texts first.
    if (comAnotadas_.count(&pasta) > 0) {
        // Each in-range single record of the values or previous grid writes its older text into
        // the saved grids, and a null folder makes fecha skip it. Records of other grids or
        // out-of-range cells stay as they are.
        for (Pendente& p : pendentes_) {
            if (p.pasta == &pasta && p.grade <= static_cast<std::int8_t>(GradeCelula::Anteriores) &&
                p.coluna >= 0 && p.coluna < grades.colunas && p.linha >= 1 &&
                p.linha < grades.linhas) {
                GradeTexto& textos = p.grade == 0 ? grades.valores : grades.anteriores;
                textos.defineCelula(p.coluna, p.linha - 1, p.antes);
                p.pasta = nullptr;
            }
        }
    }
    indiceInteiras_.emplace(&pasta, inteiras_.size());
    inteiras_.push_back({&pasta, std::move(grades)});
}

void DiarioCelulas::anotaCelula(TPasta& pasta, std::int8_t grade, int coluna, int linha,
                                const TextoCelula& antes) {
    // try_emplace keeps the first record of a cell, so antes is always the text before its first
    // change in the group.
    const auto [it, novo] =
        vistos_.try_emplace(Chave{&pasta, grade, coluna, linha}, pendentes_.size());
    if (novo) {
        pendentes_.push_back({&pasta, grade, coluna, linha, antes});
        // comAnotadas_ lets guardaGrades skip scanning pendentes_ for folders never recorded;
        // ultimaAnotada_ saves the set insert on runs of the same folder.
        if (&pasta != ultimaAnotada_) {
            comAnotadas_.insert(&pasta);
            ultimaAnotada_ = &pasta;
        }
    }
}

}  // namespace tavro
