#pragma once
// The journal of cell writes behind undo: while it is open it keeps, for every cell of a folder
// written for the first time, the text the cell had before; when the outermost opening closes
// it reads each cell's text again and hands over the cells that really changed, as compact
// before/after pairs (never a copy of a folder or of the tree).
//
// A cell is named by the folder's node id (stable while the node lives, so a step never holds a
// pointer that a removed institution could leave dangling), the grid it lies in and its
// position. Spreadsheet columns count from the first data column, so switching the account
// names column on or off between the edit and its undo moves nothing.
//
// Openings nest: a bulk operation opens the journal once and the typed edits it makes inside
// join it; only the outermost name counts. While switched off (a file being read, a
// declaration being built) nothing is recorded and openings cost nothing.
//
// A folder about to have every value cell rewritten (an import clears it and fills it again)
// hands over its two spreadsheet grids whole (guardaGrades): one record for the folder instead
// of one per cell, after which the cells it covers need no record of their own. What closes
// the opening is the same either way: the cells whose text really changed, each once, with the
// text it had when the opening first touched it; for a folder recorded whole most of whose
// cells changed, its grids before and after instead (AlteracaoGrades).

#include "model/GradeTexto.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tavro {

class TPasta;

// The grid a recorded cell lies in.
enum class GradeCelula : std::int8_t {
    Valores = 0,     // the spreadsheet's values
    Anteriores = 1,  // the previous-value grid the parent totals are kept by
    // 2..7: the supplementary table 1..6 of a folder of kind "I"
};
inline constexpr std::int8_t GradeInfComp(int tabela) {
    return static_cast<std::int8_t>(1 + tabela);
}

struct AlteracaoCelula {
    std::uint64_t pasta;  // TNodo::id()
    std::int8_t grade;
    int coluna;
    int linha;
    TextoCelula antes;
    TextoCelula depois;
};

struct AlteracaoGrades;

class DiarioCelulas {
public:
    using Conclusao = std::function<void(const QString& nome, std::vector<AlteracaoCelula>,
                                         std::vector<AlteracaoGrades>)>;

    // Called when the outermost opening closes, also when nothing changed.
    void defineConclusao(Conclusao conclusao) { conclusao_ = std::move(conclusao); }

    bool ligado() const { return ligado_; }
    // Switching off drops what an open recording gathered.
    void liga(bool ligado);

    bool aberto() const { return profundidade_ > 0; }
    void abre(const QString& nome);
    void fecha();

    // Records the cell's present text unless it was recorded already in this opening. Called by
    // the folder before it writes, only while aberto().
    void anota(TPasta& pasta, std::int8_t grade, int coluna, int linha, const TextoCelula& antes) {
        if (!cobertas(&pasta, grade, coluna, linha)) {
            anotaCelula(pasta, grade, coluna, linha, antes);
        }
    }

    // The present texts of the folder's value and previous-value grids, data columns by rows
    // 1 .. linhas - 1 (the cell of column c and row l at (c, l - 1)), taken over by the
    // journal. Only while aberto(), at most once per folder and opening.
    struct Grades {
        int colunas = 0;
        int linhas = 0;
        GradeTexto valores;
        GradeTexto anteriores;
    };
    void guardaGrades(TPasta& pasta, Grades grades);
    bool guardouGrades(const TPasta& pasta) const;

private:
    struct Pendente {
        TPasta* pasta;
        std::int8_t grade;
        int coluna;
        int linha;
        TextoCelula antes;
    };
    struct Chave {
        const TPasta* pasta;
        std::int8_t grade;
        int coluna;
        int linha;
        bool operator==(const Chave&) const = default;
    };
    struct Espalha {
        size_t operator()(const Chave& k) const;
    };

    struct PastaInteira {
        TPasta* pasta;
        Grades grades;
    };

    bool cobertas(const TPasta* pasta, std::int8_t grade, int coluna, int linha) const {
        if (inteiras_.empty() || grade > static_cast<std::int8_t>(GradeCelula::Anteriores)) {
            return false;
        }
        const PastaInteira* p = inteira(pasta);
        return p != nullptr && coluna >= 0 && coluna < p->grades.colunas && linha >= 1 &&
               linha < p->grades.linhas;
    }
    const PastaInteira* inteira(const TPasta* pasta) const;
    void anotaCelula(TPasta& pasta, std::int8_t grade, int coluna, int linha,
                     const TextoCelula& antes);
    // Drops what the opening gathered.
    void esquece();

    bool ligado_ = false;
    int profundidade_ = 0;
    QString nome_;
    std::vector<Pendente> pendentes_;
    std::unordered_map<Chave, size_t, Espalha> vistos_;
    // The folders recorded whole, in the order they were; the last one looked up first.
    std::vector<PastaInteira> inteiras_;
    std::unordered_map<const TPasta*, size_t> indiceInteiras_;
    mutable size_t ultimaInteira_ = 0;
    // The folders with cells recorded one by one: recorded whole later, they keep those texts.
    std::unordered_set<const TPasta*> comAnotadas_;
    const TPasta* ultimaAnotada_ = nullptr;
    Conclusao conclusao_;
};

// A folder recorded whole most of whose cells changed (an import refilling it): its grids
// before and after, data cells only, instead of two records per cell.
struct AlteracaoGrades {
    std::uint64_t pasta;  // TNodo::id()
    DiarioCelulas::Grades antes;
    DiarioCelulas::Grades depois;
};

// Keeps the journal open for its lifetime (no-op when `diario` is null).
class AberturaDiario {
public:
    AberturaDiario(DiarioCelulas* diario, const QString& nome) : diario_(diario) {
        if (diario_) {
            diario_->abre(nome);
        }
    }
    ~AberturaDiario() {
        if (diario_) {
            diario_->fecha();
        }
    }
    AberturaDiario(const AberturaDiario&) = delete;
    AberturaDiario& operator=(const AberturaDiario&) = delete;

private:
    DiarioCelulas* diario_;
};

}  // namespace tavro
