#pragma once
// The undo history of the open declaration: the steps the user can undo and redo, the position
// between them, and where the saved file stands.
//
// A step holds only what changed: the cells as before/after text pairs (DiarioCelulas), the
// general data before and after when they changed (a small struct), and the demonstrative's free
// cells before and after when they changed. It never holds copies of the tree. The one
// exception is an institution the step added or removed: while the institution is out of the
// tree (removed by the step, or added by a step that was undone) the step owns its detached
// branch, the very nodes, so that putting it back keeps the ids the other steps name. The
// history keeps at most LimitePassos steps and about LimiteCelulas recorded cells, the cells of
// the branches a step owns counted among them (the oldest steps go first; the newest step
// always stays, however large).
//
// The history itself is plain data for the core: the declaration applies the steps, and a
// window puts a QUndoStack in front of it (Qt's undo classes live in Qt Gui, above the core).
//
// Invariants: 0 <= indice() <= quantidade(); steps [0, indice()) are applied. limpo() says the
// data equal the saved file: the clean index is -1 once it cannot be reached again (its step was
// dropped, or a change was made that no step records).

#include "declaration/DadosGerais.h"
#include "model/Arvore.h"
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

// An institution a step added or removed.
struct InstituicaoPasso {
    std::uint64_t id = 0;
    bool adicionada = false;  // false: removed
    int posicaoLista = 0;     // its place in the list of institutions while it is there
    RamoArvore ramo;          // its nodes while it is out of the tree; empty while in it
};

struct PassoHistorico {
    QString nome;  // "digitação em 3.3.90.30.00.00", shown after "Desfazer"/"Refazer"
    std::vector<AlteracaoCelula> celulas;
    std::vector<AlteracaoGrades> grades;
    std::optional<DadosGerais> geraisAntes;
    std::optional<DadosGerais> geraisDepois;
    std::vector<QString> demonstrativoAntes;  // empty: untouched
    std::vector<QString> demonstrativoDepois;
    // The institutions whose data changed (renamed, CNPJ...), before and after, in step.
    std::vector<DadosInstituicaoPasso> instituicoesAntes;
    std::vector<DadosInstituicaoPasso> instituicoesDepois;
    // Added and removed institutions, removed ones in their list order before the step, added
    // ones in their list order after it.
    std::vector<InstituicaoPasso> inclusoes;
    // The cells of the branches the step owns now (Historico::repesa keeps it).
    size_t pesoRamos = 0;
    // The general-data field a typing step changed, so that typing on in the same field stays
    // one step; -1 for any other step.
    int campoGerais = -1;

    bool vazio() const {
        return celulas.empty() && grades.empty() && !geraisAntes && demonstrativoAntes.empty() &&
               instituicoesAntes.empty() && inclusoes.empty();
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
    // How many steps were ever pushed as new ones (not joined to the last): a view that saw the
    // count n and now sees n + 1 knows that exactly one step was added on top.
    std::uint64_t empilhados() const { return empilhados_; }

    // Drops every step; the data equal the saved file when `limpo`.
    void esvazia(bool limpo);
    // Appends a step after the applied ones, dropping the undone ones and the oldest beyond the
    // limits. A typing step in the same general-data field as the last step, made right after
    // it and not across the saved state, joins it instead.
    void empilha(PassoHistorico passo);
    // Move the index one step; the caller applies the step returned (null: nothing to move).
    PassoHistorico* recua();
    PassoHistorico* avanca();
    // The branches `passo` (one of this history's) owns changed: counts `pesoRamos` instead.
    void repesa(PassoHistorico& passo, size_t pesoRamos);

    bool limpo() const { return limpo_ == indice_; }
    void marcaLimpo() { limpo_ = indice_; }
    void perdeLimpo() { limpo_ = -1; }

private:
    static size_t Tamanho(const PassoHistorico& p);

    std::deque<PassoHistorico> passos_;
    int indice_ = 0;
    int limpo_ = 0;
    size_t celulas_ = 0;
    std::uint64_t empilhados_ = 0;
};

}  // namespace tavro
