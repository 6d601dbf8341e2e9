#pragma once
// The input rules of the value grid, as plain functions on texts: which keys a data cell takes,
// which edits it keeps, what a paste puts into it and where Enter goes. The grid widget only
// maps its events onto these, so every rule can be checked without a window.
//
// A numeric cell (format code other than 0) holds a plain number of the local convention,
// such as 1234,5: digits, at most one decimal separator, at most 13 integer digits and the
// currency decimals. Grouping and padding are added only when the cell is drawn. A text cell
// holds at most 200 characters when typed or pasted.

#include <QString>

#include <functional>
#include <optional>

namespace tavro {

inline constexpr int FormatoCelulaTexto = 0;
inline constexpr int FormatoCelulaNumero = 1;
inline constexpr int MaximoDigitosInteirosCelula = 13;
inline constexpr int MaximoCaracteresCelula = 200;

// Shown when a pasted number has more integer digits than a cell keeps.
QString MensagemColagemMaior();

// A key as a cell sees it. Keys that produce no character (arrows, Delete, Home...) are not
// subject to these rules: they move the caret or edit the text and pass the edit acceptance.
enum class TeclaCelula {
    Caractere,  // a printable character
    Retrocesso,
    Enter,
    Esc,
    Copiar,
    Recortar,
    Colar,
    OutroControle  // any other control combination (Ctrl+A, Ctrl+Z...)
};

// The text of a cell being typed into, with its selection (which a typed character replaces).
struct TextoEmEdicao {
    QString texto;
    qsizetype inicioSelecao = 0;
    qsizetype tamanhoSelecao = 0;

    static TextoEmEdicao TudoSelecionado(const QString& texto) { return {texto, 0, texto.size()}; }
    QString semSelecao() const;
};

// Whether a key reaches the cell. A read-only cell takes none. A numeric cell takes digits, the
// decimal separator when the text outside the selection has none yet, Backspace, Enter, Esc and
// the clipboard keys (Ctrl+V still goes through AvaliaColagem). A text cell refuses a character
// that would make it longer than 200 characters unless some text is selected.
bool TeclaAceitaNaCelula(bool numerica, bool somenteLeitura, TeclaCelula tecla, QChar caractere,
                         const TextoEmEdicao& atual);

// Whether a change of the text being typed is kept; otherwise the cell goes back to `anterior`,
// the last text kept. In a numeric cell the integer part may not grow beyond 13 characters and
// the fraction beyond the currency decimals (only a part that changed is checked, so a longer
// value set by the program can still be corrected). A text cell may not grow beyond 200.
bool EdicaoAceitaNaCelula(bool numerica, const QString& anterior, const QString& novo);

// A pasted text read as a number: digits (none before a leading decimal separator), every
// thousands separator followed by a positive multiple of three digits up to the next separator,
// optionally the decimal separator and at least one digit; no sign.
bool NumeroColavel(const QString& texto);

// The decimal text of a pasted number (as NumeroColavel accepts it) rounded to `casas`
// decimals, half up on the digits beyond them, in its shortest form: 1.234,567 -> 1234,57;
// 12.345.678,9 -> 12345678,9; 5,00 -> 5; ,5 -> 0,5.
QString ArredondaNumeroColado(const QString& texto, int casas);

enum class SituacaoColagem { Aceita, Recusada, ValorMaiorQuePermitido };
struct ResultadoColagem {
    SituacaoColagem situacao = SituacaoColagem::Recusada;
    // Numeric cell: the cell's whole new text. Text cell: the text that replaces the selection.
    QString texto;
};

// What a paste does to a cell holding `tamanhoAtual` characters of which `tamanhoSelecao` are
// selected. An empty clipboard, a text that is not a number (numeric cell) or a result longer
// than 200 characters (text cell) is refused silently; a number with more than 13 integer
// digits once rounded to the currency decimals is refused with MensagemColagemMaior.
// Surrounding blanks (the line break a spreadsheet program adds when copying a cell) are
// ignored in a numeric cell.
ResultadoColagem AvaliaColagemNaCelula(bool numerica, const QString& colado, qsizetype tamanhoAtual,
                                       qsizetype tamanhoSelecao);

struct PosicaoCelula {
    int col = 0;
    int row = 0;
    bool operator==(const PosicaoCelula&) const = default;
};

// Whether Enter and the typing arrows pass over a cell: in a spreadsheet, a read-only numeric
// cell (a parent total, an accumulator, a blocked cell), which takes no typing.
using CelulaPulada = std::function<bool(PosicaoCelula)>;

// Enter moves one row down; from the last row to the first data row of the next column; from
// the last row of the last column nowhere. Cells `pula` names are passed over (nowhere when
// only such cells follow).
std::optional<PosicaoCelula> DestinoDoEnter(PosicaoCelula atual, int colCount, int rowCount,
                                            int fixedRows, const CelulaPulada& pula = {});

// Up (`passo` -1) or Down (+1) while typing a column: the nearest data row that way that `pula`
// does not name; nowhere past the first or last row.
std::optional<PosicaoCelula> DestinoDaSeta(PosicaoCelula atual, int passo, int rowCount,
                                           int fixedRows, const CelulaPulada& pula = {});

}  // namespace tavro
