#pragma once
// A rectangular grid of texts stored row by row in one vector: the data behind a spreadsheet's
// value grid and its previous-value grid.
//
// Nearly every cell of a declaration holds an amount of the plain form: an optional "-", at
// most 15 digits with at most two after a "," or "." separator, and no leading zero other than
// a single "0" before the separator ("-1234,56", "0,5", "12"). Such a text is kept as one
// 64-bit word from which it is rebuilt character for character, so the amounts cost no
// allocation and their cents and value are read without a text. Every other text (codes, names,
// headings, amounts of any other form) is kept as a QString beside the grid. Whatever is
// written is read back exactly.
//
// Invariants: celulas_.size() == linhas() * colunas(). A cell's word is 0 for the empty text,
// odd for a plain amount (see Palavra below), and otherwise 2 * (i + 1) for the slot i of
// textos_, which no other cell uses; slots no cell uses are listed in livres_ and hold empty
// texts. Reads outside the grid give an empty text (0 as cents or value); writes outside it
// are ignored, so callers holding a "no position" index need no test.

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <vector>

namespace tavro {

class TextoCelula;

class GradeTexto {
public:
    // A plain amount's word: bit 0 set; bits 1-2 the digits after the separator + 1 (0: no
    // separator); bit 3 a leading "-"; bit 4 the separator is "." (else ","); from bit 5 the
    // digits as a whole number. 0 where a reader found no such amount.
    using Palavra = std::uint64_t;
    // Room for the longest plain amount: "-", 15 digits, a separator.
    struct Buffer {
        char16_t c[24];
    };

    // The word of `texto`, or 0 when it is not a plain amount (the empty text included).
    static Palavra Compacta(QStringView texto);
    // The same for Latin-1 bytes whose decimal separator `decimalLido` stands in the cell text
    // as `decimalCelula` (a file's amount read into the local convention).
    static Palavra CompactaBytes(const char* bytes, qsizetype n, char decimalLido,
                                 QChar decimalCelula);
    // The word of the amount TextoCentavos(centavos) writes with `decimal`; 0 when that text
    // has no word.
    static Palavra DeCentavos(std::int64_t centavos, QChar decimal);
    // The text of a word of Compacta.
    static QString TextoPalavra(Palavra palavra);
    // The cents CentavosDeTexto(texto, decimal) gives for the word's text.
    static std::optional<std::int64_t> CentavosPalavra(Palavra palavra, QChar decimal);
    // The parts of a word's text: digits after the separator (-1 without one), a leading "-",
    // the digits as a whole number.
    static int CasasPalavra(Palavra palavra) { return static_cast<int>((palavra >> 1) & 3U) - 1; }
    static bool NegativaPalavra(Palavra palavra) { return (palavra & 8U) != 0; }
    static char16_t SeparadorPalavra(Palavra palavra) { return (palavra & 16U) != 0 ? u'.' : u','; }
    static std::uint64_t NumeroPalavra(Palavra palavra) { return palavra >> 5; }
    // Whether an amount text is non-zero, without converting it: a digit 1-9 in its mantissa.
    static bool NaoZero(QStringView texto);

    int linhas() const { return linhas_; }
    int colunas() const { return colunas_; }
    bool contem(int coluna, int linha) const {
        return coluna >= 0 && linha >= 0 && coluna < colunas_ && linha < linhas_;
    }

    QString texto(int coluna, int linha) const {
        return contem(coluna, linha) ? textoCelula(indice(coluna, linha)) : QString();
    }
    // The cell's text as the grid keeps it (nothing allocated for a plain amount).
    TextoCelula celula(int coluna, int linha) const;
    void defineCelula(int coluna, int linha, const TextoCelula& texto);
    // The cell's text without copying it: valid while `buffer` lives and the cell is unchanged.
    QStringView vista(int coluna, int linha, Buffer& buffer) const;
    void defineTexto(int coluna, int linha, const QString& texto) {
        if (contem(coluna, linha)) {
            escreve(indice(coluna, linha), texto);
        }
    }
    // The cell's text is TextoCentavos(centavos) written with `decimal`.
    void defineCentavos(int coluna, int linha, std::int64_t centavos, QChar decimal);
    // Writes a word of Compacta (odd); ignored for any other value.
    void definePalavra(int coluna, int linha, Palavra palavra);
    // What CentavosDeTexto(texto(coluna, linha), decimal) gives, usually without a text.
    // Inline: the sums and the verification read every cell this way.
    std::optional<std::int64_t> centavos(int coluna, int linha, QChar decimal) const {
        if (!contem(coluna, linha)) {
            return 0;
        }
        const Palavra p = celulas_[indice(coluna, linha)];
        if (p == 0) {
            return 0;
        }
        // A word without a separator, or with the decimal one, is read as the text would be.
        if ((p & 1U) != 0 && (CasasPalavra(p) < 0 || SeparadorPalavra(p) == decimal.unicode())) {
            return CentavosDaPalavra(p);
        }
        return centavosDoTexto(coluna, linha, decimal);
    }
    // What ValorCelula(texto(coluna, linha)) gives when `decimal` is the local separator.
    double valor(int coluna, int linha, QChar decimal) const;
    bool naoZero(int coluna, int linha) const;
    bool vazia(int coluna, int linha) const {
        return !contem(coluna, linha) || celulas_[indice(coluna, linha)] == 0;
    }
    // Whether this cell and the cell (colunaOutra, linhaOutra) of `outra` hold the same text.
    bool mesmoTexto(int coluna, int linha, const GradeTexto& outra, int colunaOutra,
                    int linhaOutra) const;
    // This cell takes the text of the cell (colunaOrigem, linhaOrigem) of `origem`.
    void copiaCelula(int coluna, int linha, const GradeTexto& origem, int colunaOrigem,
                     int linhaOrigem);

    // Empties every cell of the grid and gives it the new size.
    void redimensiona(int colunas, int linhas);
    // A grid of the cells from (coluna, linha) to the last column and row.
    GradeTexto area(int coluna, int linha) const;
    // Empties the cells from (coluna, linha) to the last column and row.
    void limpaArea(int coluna, int linha);
    // The new row or column holds empty texts; the following ones move one step.
    void insereLinha(int linha) { insereLinhas(linha, 1); }
    // `quantidade` empty rows at once, the following ones moving that many steps.
    void insereLinhas(int linha, int quantidade);
    // Room for `linhas` rows of the present width, so rows appended up to there move nothing.
    void reservaLinhas(int linhas) {
        celulas_.reserve(static_cast<size_t>(linhas) * static_cast<size_t>(colunas_));
    }
    void removeLinhas(int primeira, int quantidade);
    void insereColuna(int coluna);
    void removeColuna(int coluna);

private:
    size_t indice(int coluna, int linha) const {
        return static_cast<size_t>(linha) * static_cast<size_t>(colunas_) +
               static_cast<size_t>(coluna);
    }
    QString textoCelula(size_t i) const;
    // The cents of a word's digits, whatever its separator.
    static std::int64_t CentavosDaPalavra(Palavra p) {
        static constexpr std::int64_t Fatores[] = {100, 100, 10, 1};  // by digits after + 1
        const auto c = static_cast<std::int64_t>(NumeroPalavra(p)) * Fatores[CasasPalavra(p) + 1];
        return NegativaPalavra(p) ? -c : c;
    }
    std::optional<std::int64_t> centavosDoTexto(int coluna, int linha, QChar decimal) const;
    void escreve(size_t i, const QString& texto);
    // Frees the text slot of a word, if it has one.
    void libera(Palavra palavra);
    void liberaFaixa(size_t inicio, size_t fim);
    Palavra guardaTexto(const QString& texto);

    int linhas_ = 0;
    int colunas_ = 0;
    std::vector<Palavra> celulas_;
    std::vector<QString> textos_;
    std::vector<std::uint32_t> livres_;
};

// One cell's text apart from any grid, kept as a grid keeps it: a plain amount's word, or the
// text. Copies allocate nothing for the amounts.
class TextoCelula {
public:
    TextoCelula() = default;
    TextoCelula(const QString& texto)  // NOLINT: a text is a cell text
        : palavra_(GradeTexto::Compacta(texto)), texto_(palavra_ != 0 ? QString() : texto) {}
    static TextoCelula DePalavra(GradeTexto::Palavra palavra) {
        TextoCelula t;
        t.palavra_ = palavra;
        return t;
    }
    QString texto() const { return palavra_ != 0 ? GradeTexto::TextoPalavra(palavra_) : texto_; }
    // What CentavosDeTexto(texto(), decimal) gives.
    std::optional<std::int64_t> centavos(QChar decimal) const;
    bool operator==(const TextoCelula& outro) const {
        return palavra_ == outro.palavra_ && texto_ == outro.texto_;
    }

private:
    friend class GradeTexto;
    GradeTexto::Palavra palavra_ = 0;
    QString texto_;
};

}  // namespace tavro
