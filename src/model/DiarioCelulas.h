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

#include <QString>

#include <cstdint>
#include <functional>
#include <unordered_map>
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
    QString antes;
    QString depois;
};

class DiarioCelulas {
public:
    using Conclusao = std::function<void(const QString& nome, std::vector<AlteracaoCelula>)>;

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
    void anota(TPasta& pasta, std::int8_t grade, int coluna, int linha, const QString& antes);

private:
    struct Pendente {
        TPasta* pasta;
        std::int8_t grade;
        int coluna;
        int linha;
        QString antes;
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

    bool ligado_ = false;
    int profundidade_ = 0;
    QString nome_;
    std::vector<Pendente> pendentes_;
    std::unordered_map<Chave, size_t, Espalha> vistos_;
    Conclusao conclusao_;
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
