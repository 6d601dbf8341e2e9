#pragma once
// The undo history of the open declaration: the steps the user can undo and redo, the position
// between them, and where the saved file stands.
//
// A step holds only what changed: the cells as before/after text pairs (DiarioCelulas), the
// general data before and after when they changed (a small struct), and the demonstrative's free
// cells before and after when they changed. It never holds folders or copies of the tree, and
// the history keeps at most LimitePassos steps and about LimiteCelulas recorded cells (the
// oldest steps go first; the newest step always stays, however large).
//
// The history itself is plain data for the core: the declaration applies the steps, and a
// window puts a QUndoStack in front of it (Qt's undo classes live in Qt Gui, above the core).
//
// Invariants: 0 <= indice() <= quantidade(); steps [0, indice()) are applied. limpo() says the
// data equal the saved file: the clean index is -1 once it cannot be reached again (its step was
// dropped, or a change was made that no step records).

#include "declaration/DadosGerais.h"
#include "model/DiarioCelulas.h"

#include <QString>

#include <cstdint>

#include <deque>
#include <optional>
#include <vector>

namespace tavro {

// What the user enters about an institution (its node keeps its id while it lives).
struct DadosInstituicaoPasso {
    std::uint64_t id = 0;
    QString nome;
    QString cnpj;
    QString responsavel;
    QString telefone;
    QString email;
    bool operator==(const DadosInstituicaoPasso&) const = default;
};

struct PassoHistorico {
    QString nome;  // "digitação em 3.3.90.30.00.00", shown after "Desfazer"/"Refazer"
    std::vector<AlteracaoCelula> celulas;
    std::optional<DadosGerais> geraisAntes;
    std::optional<DadosGerais> geraisDepois;
    std::vector<QString> demonstrativoAntes;  // empty: untouched
    std::vector<QString> demonstrativoDepois;
    // The institutions whose data changed (renamed, CNPJ...), before and after, in step.
    std::vector<DadosInstituicaoPasso> instituicoesAntes;
    std::vector<DadosInstituicaoPasso> instituicoesDepois;
    // The general-data field a typing step changed, so that typing on in the same field stays
    // one step; -1 for any other step.
    int campoGerais = -1;

    bool vazio() const {
        return celulas.empty() && !geraisAntes && demonstrativoAntes.empty() &&
               instituicoesAntes.empty();
    }
};

class Historico {
public:
    static constexpr int LimitePassos = 100;
    static constexpr size_t LimiteCelulas = 1'000'000;

    int quantidade() const { return static_cast<int>(passos_.size()); }
    int indice() const { return indice_; }
    bool podeDesfazer() const { return indice_ > 0; }
    bool podeRefazer() const { return indice_ < quantidade(); }
    // The step undo or redo would apply; null when there is none.
    const PassoHistorico* aDesfazer() const;
    const PassoHistorico* aRefazer() const;
    const PassoHistorico& passo(int i) const { return passos_[static_cast<size_t>(i)]; }
    size_t celulasGuardadas() const { return celulas_; }

    // Drops every step; the data equal the saved file when `limpo`.
    void esvazia(bool limpo);
    // Appends a step after the applied ones, dropping the undone ones and the oldest beyond the
    // limits. A typing step in the same general-data field as the last step, made right after
    // it and not across the saved state, joins it instead.
    void empilha(PassoHistorico passo);
    // Move the index one step; the caller applies the step returned (null: nothing to move).
    const PassoHistorico* recua();
    const PassoHistorico* avanca();

    bool limpo() const { return limpo_ == indice_; }
    void marcaLimpo() { limpo_ = indice_; }
    void perdeLimpo() { limpo_ = -1; }

private:
    static size_t Tamanho(const PassoHistorico& p);

    std::deque<PassoHistorico> passos_;
    int indice_ = 0;
    int limpo_ = 0;
    size_t celulas_ = 0;
};

}  // namespace tavro
