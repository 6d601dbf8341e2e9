/*
 * Cells are 64-bit words. A plain amount is packed into the word itself, and any other text sits
 * in a slot of textos_ whose index the word encodes, with freed slots recycled through livres_.
 * Compacta and CompactaBytes parse a text into a word through CompactaCom, and Reconstroi rebuilds
 * its exact text. The readers work on the word directly whenever its separator allows it. Every
 * writer frees the cell's old slot through libera before storing the new word, so a slot belongs
 * to one cell; row and column operations move words and free only the slots of removed cells.
 */
#include "model/GradeTexto.h"

#include "model/Centavos.h"

#include <algorithm>

namespace tavro {

namespace {

using Palavra = GradeTexto::Palavra;

// 10^15 - 1 is below 2^53, so the digits convert to a double exactly, which valor relies on; sign
// and separator add at most two characters.
constexpr int MaximoDigitos = 15;
// Indexed by the digits after the separator, which are at most 2.
constexpr double Potencias10[] = {1e0, 1e1, 1e2};

// Bits 1-2 hold the decimals + 1, so a word without a separator gives -1.
int CasasDe(Palavra p) {
    return static_cast<int>((p >> 1) & 3U) - 1;
}
bool Negativa(Palavra p) {
    return (p & 8U) != 0;
}
char16_t SeparadorDe(Palavra p) {
    return (p & 16U) != 0 ? u'.' : u',';
}
std::uint64_t NumeroDe(Palavra p) {
    return p >> 5;
}
// Odd words are amounts, 0 is empty, and every other even word names a slot.
bool EhTexto(Palavra p) {
    return p != 0 && (p & 1U) == 0;
}
// Word 2 * (slot + 1) maps back to its slot: word 6 gives slot 2.
size_t Slot(Palavra p) {
    return static_cast<size_t>(p / 2 - 1);
}

// Example: "-12,5" has number 125, one decimal, sign and comma: (125 << 5) | 8 | (2 << 1) | 1 =
// 4013.
Palavra Monta(std::uint64_t numero, int casas, bool negativa, bool ponto) {
    return (numero << 5) | (ponto ? 16U : 0U) | (negativa ? 8U : 0U) |
           (static_cast<Palavra>(casas + 1) << 1) | 1U;
}

// Writes the word's text into `saida` (room for 24) and returns its length.
int Reconstroi(Palavra p, char16_t* saida) {
    char16_t digitos[MaximoDigitos + 3];
    int n = 0;
    std::uint64_t v = NumeroDe(p);
    // Digits are collected least significant first; the do-while makes number 0 give "0".
    do {
        digitos[n++] = static_cast<char16_t>(u'0' + v % 10);
        v /= 10;
    } while (v != 0);
    const int casas = CasasDe(p);
    // "0,05": at least one integer digit before the decimals.
    const int minimo = casas >= 1 ? casas + 1 : 1;
    while (n < minimo) {
        digitos[n++] = u'0';
    }
    int k = 0;
    if (Negativa(p)) {
        saida[k++] = u'-';
    }
    const int decimais = std::max(casas, 0);
    // Integer digits come out most significant first, then the separator whenever the word had
    // one, so "12," (zero decimals) rebuilds its trailing separator.
    for (int i = n - 1; i >= decimais; --i) {
        saida[k++] = digitos[i];
    }
    if (casas >= 0) {
        saida[k++] = SeparadorDe(p);
        for (int i = decimais - 1; i >= 0; --i) {
            saida[k++] = digitos[i];
        }
    }
    return k;
}

// The word of a plain amount read character by character, as long as the characters (mapped
// by `caractere`) rebuild exactly; 0 otherwise.
template <typename Caractere>
Palavra CompactaCom(qsizetype n, Caractere caractere) {
    // 17 characters hold a sign, 15 digits and a separator; anything longer cannot be a plain
    // amount.
    if (n == 0 || n > MaximoDigitos + 2) {
        return 0;
    }
    // A "-" is accepted only at position 0; anywhere else it fails the character test.
    qsizetype i = caractere(0) == u'-' ? 1 : 0;
    const bool negativa = i == 1;
    std::uint64_t numero = 0;
    int digitos = 0;
    int casas = -1;
    char16_t separador = 0;
    for (; i < n; ++i) {
        const char16_t ch = caractere(i);
        if (ch >= u'0' && ch <= u'9') {
            // A 16th digit rejects the text, keeping the number within the bound MaximoDigitos
            // sets.
            if (digitos == MaximoDigitos) {
                return 0;
            }
            numero = numero * 10 + (ch - u'0');
            ++digitos;
            if (casas >= 0) {
                ++casas;
            }
        } else if ((ch == u',' || ch == u'.') && casas < 0) {
            casas = 0;
            separador = ch;
        } else {
            return 0;
        }
    }
    // "-" or "," alone has no digits; "1,234" has three decimals and stays a text.
    if (digitos == 0 || casas > 2) {
        return 0;
    }
    // The word rebuilds one integer digit at least and no leading zero before another digit:
    // ",5" and "007" stay texts.
    const qsizetype primeiro = negativa ? 1 : 0;
    const int inteiros = digitos - std::max(casas, 0);
    // Example: "0,5" has the single integer digit "0" and is kept; "007" has three integer digits
    // led by "0" and ",5" has none, so both are rejected.
    if (inteiros == 0 || (inteiros > 1 && caractere(primeiro) == u'0')) {
        return 0;
    }
    return Monta(numero, casas, negativa, separador == u'.');
}

}  // namespace

Palavra GradeTexto::Compacta(QStringView texto) {
    const char16_t* p = texto.utf16();
    return CompactaCom(texto.size(), [p](qsizetype i) { return p[i]; });
}

Palavra GradeTexto::CompactaBytes(const char* bytes, qsizetype n, char decimalLido,
                                  QChar decimalCelula) {
    const char16_t trocado = decimalCelula.unicode();
    if (trocado != u',' && trocado != u'.') {
        return 0;
    }
    // Example: with decimalLido '.' and decimalCelula ',', "12.50" reads as "12,50", while a ','
    // in the source maps to 'x' and rejects the text.
    return CompactaCom(n, [=](qsizetype i) {
        const char c = bytes[i];
        if (c == decimalLido) {
            return trocado;
        }
        // The cell's own separator standing in the source would read as the decimal one.
        if (c == ',' || c == '.') {
            return u'x';
        }
        // Bytes are taken as Latin-1 code units.
        return static_cast<char16_t>(static_cast<unsigned char>(c));
    });
}

Palavra GradeTexto::DeCentavos(std::int64_t centavos, QChar decimal) {
    const char16_t d = decimal.unicode();
    const bool negativa = centavos < 0;
    // Negating in unsigned arithmetic avoids overflow for the smallest int64; magnitudes of 16 or
    // more digits get no word.
    const std::uint64_t a =
        negativa ? 0 - static_cast<std::uint64_t>(centavos) : static_cast<std::uint64_t>(centavos);
    if ((d != u',' && d != u'.') || a >= 1000000000000000ULL) {
        return 0;
    }
    // Always two decimals: 150 cents with ',' gives number 150, rebuilding "1,50".
    return Monta(a, 2, negativa, d == u'.');
}

QString GradeTexto::TextoPalavra(Palavra palavra) {
    // Only odd words rebuild; an even word or 0 gives an empty text.
    if ((palavra & 1U) == 0) {
        return QString();
    }
    char16_t b[24];
    const int n = Reconstroi(palavra, b);
    return QString(reinterpret_cast<const QChar*>(b), n);
}

std::optional<std::int64_t> GradeTexto::CentavosPalavra(Palavra palavra, QChar decimal) {
    // Example: the word of "12.50" with decimal ',' gives nullopt, while "12", having no
    // separator, gives 1200 whatever the decimal.
    if (CasasDe(palavra) >= 0 && SeparadorDe(palavra) != decimal.unicode()) {
        return std::nullopt;  // the text's separator is no decimal separator here
    }
    return CentavosDaPalavra(palavra);
}

bool GradeTexto::NaoZero(QStringView texto) {
    for (QChar ch : texto) {
        // Only digits before an exponent count: "0e5" is zero, "0,01" is not.
        if (ch == QLatin1Char('e') || ch == QLatin1Char('E')) {
            return false;
        }
        if (ch >= QLatin1Char('1') && ch <= QLatin1Char('9')) {
            return true;
        }
    }
    return false;
}

QString GradeTexto::textoCelula(size_t i) const {
    const Palavra p = celulas_[i];
    if (p == 0) {
        return QString();
    }
    if (EhTexto(p)) {
        return textos_[Slot(p)];
    }
    return TextoPalavra(p);
}

TextoCelula GradeTexto::celula(int coluna, int linha) const {
    if (!contem(coluna, linha)) {
        return TextoCelula();
    }
    const Palavra p = celulas_[indice(coluna, linha)];
    return EhTexto(p) ? TextoCelula(textos_[Slot(p)]) : TextoCelula::DePalavra(p);
}

void GradeTexto::defineCelula(int coluna, int linha, const TextoCelula& texto) {
    if (!contem(coluna, linha)) {
        return;
    }
    // A TextoCelula without a word goes through escreve, which reuses the cell's slot or takes
    // one.
    if (texto.palavra_ == 0) {
        escreve(indice(coluna, linha), texto.texto_);
        return;
    }
    Palavra& atual = celulas_[indice(coluna, linha)];
    libera(atual);
    atual = texto.palavra_;
}

std::optional<std::int64_t> TextoCelula::centavos(QChar decimal) const {
    // The word is used only for a ',' or '.' decimal; any other separator reads the rebuilt text.
    if (palavra_ != 0 && (decimal == QLatin1Char(',') || decimal == QLatin1Char('.'))) {
        return GradeTexto::CentavosPalavra(palavra_, decimal);
    }
    return CentavosDeTexto(texto(), decimal);
}

QStringView GradeTexto::vista(int coluna, int linha, Buffer& buffer) const {
    if (!contem(coluna, linha)) {
        return QStringView();
    }
    const Palavra p = celulas_[indice(coluna, linha)];
    if (p == 0) {
        return QStringView();
    }
    if (EhTexto(p)) {
        return QStringView(textos_[Slot(p)]);
    }
    // An amount is rebuilt into the caller's buffer, so the view lives only as long as that
    // buffer.
    return QStringView(buffer.c, Reconstroi(p, buffer.c));
}

void GradeTexto::libera(Palavra palavra) {
    if (EhTexto(palavra)) {
        // The slot is emptied and queued for guardaTexto; the word itself is left for the caller
        // to overwrite.
        textos_[Slot(palavra)] = QString();
        livres_.push_back(static_cast<std::uint32_t>(Slot(palavra)));
    }
}

// Frees the slots of a range of cell indices without resetting their words; removeLinhas erases
// those words right after.
void GradeTexto::liberaFaixa(size_t inicio, size_t fim) {
    for (size_t i = inicio; i < fim; ++i) {
        libera(celulas_[i]);
    }
}

Palavra GradeTexto::guardaTexto(const QString& texto) {
    size_t slot = 0;
    // The most recently freed slot is reused first.
    if (!livres_.empty()) {
        slot = livres_.back();
        livres_.pop_back();
        textos_[slot] = texto;
    } else {
        slot = textos_.size();
        textos_.push_back(texto);
    }
    // Slot 0 gives word 2: always even and nonzero, so never mistaken for an amount or for empty.
    return static_cast<Palavra>(2 * (slot + 1));
}

void GradeTexto::escreve(size_t i, const QString& texto) {
    Palavra& atual = celulas_[i];
    // An empty text or plain amount replaces the word and frees any old slot; a text over a text
    // rewrites the cell's own slot in place; otherwise the cell takes a new slot.
    const Palavra nova = texto.isEmpty() ? 0 : Compacta(texto);
    if (nova != 0 || texto.isEmpty()) {
        libera(atual);
        atual = nova;
    } else if (EhTexto(atual)) {
        textos_[Slot(atual)] = texto;
    } else {
        atual = guardaTexto(texto);
    }
}

void GradeTexto::defineCentavos(int coluna, int linha, std::int64_t centavos, QChar decimal) {
    if (!contem(coluna, linha)) {
        return;
    }
    const Palavra p = DeCentavos(centavos, decimal);
    // Without a word (separator other than ',' or '.', or too many digits), the third-last
    // character of TextoCentavos's text is overwritten with `decimal`, and the result is stored as
    // a text.
    if (p == 0) {
        QString t = TextoCentavos(centavos);
        t[t.size() - 3] = decimal;
        escreve(indice(coluna, linha), t);
        return;
    }
    Palavra& atual = celulas_[indice(coluna, linha)];
    libera(atual);
    atual = p;
}

void GradeTexto::definePalavra(int coluna, int linha, Palavra palavra) {
    // An even word would name a slot, which this grid may not hold, so only odd words are stored.
    if (!contem(coluna, linha) || (palavra & 1U) == 0) {
        return;
    }
    Palavra& atual = celulas_[indice(coluna, linha)];
    libera(atual);
    atual = palavra;
}

std::optional<std::int64_t> GradeTexto::centavosDoTexto(int coluna, int linha,
                                                        QChar decimal) const {
    return CentavosDeTexto(textoCelula(indice(coluna, linha)), decimal);
}

double GradeTexto::valor(int coluna, int linha, QChar decimal) const {
    if (!contem(coluna, linha)) {
        return 0.0;
    }
    const Palavra p = celulas_[indice(coluna, linha)];
    if (p == 0) {
        return 0.0;
    }
    const int casas = CasasDe(p);
    // Texts, and words whose separator is not `decimal`, are read through ValorCelula on the text
    // so both paths agree: "1.5" with decimal ',' is read as text.
    if (EhTexto(p) || (casas >= 0 && SeparadorDe(p) != decimal.unicode())) {
        return ValorCelula(textoCelula(indice(coluna, linha)));
    }
    // As ValorCelula reads a plain text: the digits are an exact double, divided once.
    const double v = casas > 0 ? static_cast<double>(NumeroDe(p)) / Potencias10[casas]
                               : static_cast<double>(NumeroDe(p));
    return Negativa(p) ? -v : v;
}

bool GradeTexto::naoZero(int coluna, int linha) const {
    if (!contem(coluna, linha)) {
        return false;
    }
    const Palavra p = celulas_[indice(coluna, linha)];
    if (EhTexto(p)) {
        return NaoZero(textos_[Slot(p)]);
    }
    // An amount word is non-zero only if its digits are: "-0,00" gives false, as does an empty
    // cell.
    return p != 0 && NumeroDe(p) != 0;
}

bool GradeTexto::mesmoTexto(int coluna, int linha, const GradeTexto& outra, int colunaOutra,
                            int linhaOutra) const {
    const Palavra a = contem(coluna, linha) ? celulas_[indice(coluna, linha)] : 0;
    const Palavra b = outra.contem(colunaOutra, linhaOutra)
                          ? outra.celulas_[outra.indice(colunaOutra, linhaOutra)]
                          : 0;
    // A plain amount is never kept as a text, so only two texts need their characters read.
    if (!EhTexto(a) || !EhTexto(b)) {
        // Amount words are odd and slot words even, so a mixed pair never compares equal; two
        // amounts or empties are equal only with identical words.
        return a == b;
    }
    const QString& x = textos_[Slot(a)];
    const QString& y = outra.textos_[Slot(b)];
    // Texts sharing data, as copied QStrings do, match without comparing their characters.
    return (x.constData() == y.constData() && x.size() == y.size()) || x == y;
}

void GradeTexto::copiaCelula(int coluna, int linha, const GradeTexto& origem, int colunaOrigem,
                             int linhaOrigem) {
    if (!contem(coluna, linha)) {
        return;
    }
    const Palavra p = origem.contem(colunaOrigem, linhaOrigem)
                          ? origem.celulas_[origem.indice(colunaOrigem, linhaOrigem)]
                          : 0;
    // A text is stored in a slot of this grid, since slot numbers belong to each grid.
    if (EhTexto(p)) {
        escreve(indice(coluna, linha), origem.textos_[Slot(p)]);
        return;
    }
    Palavra& atual = celulas_[indice(coluna, linha)];
    libera(atual);
    // An amount or empty word is copied as it is; a source cell outside `origem` empties this one.
    atual = p;
}

void GradeTexto::redimensiona(int colunas, int linhas) {
    colunas_ = std::max(colunas, 0);
    linhas_ = std::max(linhas, 0);
    // Every word is reset, so all texts and free slots are dropped too.
    celulas_.assign(static_cast<size_t>(colunas_) * static_cast<size_t>(linhas_), 0);
    textos_.clear();
    livres_.clear();
}

GradeTexto GradeTexto::area(int coluna, int linha) const {
    // Clamping makes a start past the end give an empty grid.
    coluna = std::clamp(coluna, 0, colunas_);
    linha = std::clamp(linha, 0, linhas_);
    GradeTexto g;
    g.redimensiona(colunas_ - coluna, linhas_ - linha);
    for (int l = 0; l < g.linhas_; ++l) {
        for (int c = 0; c < g.colunas_; ++c) {
            const Palavra p = celulas_[indice(c + coluna, l + linha)];
            // Each text gets its own new slot in the copy.
            g.celulas_[g.indice(c, l)] = EhTexto(p) ? g.guardaTexto(textos_[Slot(p)]) : p;
        }
    }
    return g;
}

void GradeTexto::limpaArea(int coluna, int linha) {
    coluna = std::max(coluna, 0);
    for (int l = std::max(linha, 0); l < linhas_; ++l) {
        for (int c = coluna; c < colunas_; ++c) {
            Palavra& p = celulas_[indice(c, l)];
            libera(p);
            p = 0;
        }
    }
}

void GradeTexto::insereLinhas(int linha, int quantidade) {
    if (quantidade <= 0) {
        return;
    }
    // Inserting at linhas_ appends rows; the new zero words hold no slot.
    linha = std::clamp(linha, 0, linhas_);
    celulas_.insert(celulas_.begin() + static_cast<std::ptrdiff_t>(indice(0, linha)),
                    static_cast<size_t>(colunas_) * static_cast<size_t>(quantidade), 0);
    linhas_ += quantidade;
}

void GradeTexto::removeLinhas(int primeira, int quantidade) {
    primeira = std::clamp(primeira, 0, linhas_);
    // The count is clamped so removal stops at the last row; the removed cells' slots are freed
    // before their words are erased.
    quantidade = std::clamp(quantidade, 0, linhas_ - primeira);
    const size_t inicio = indice(0, primeira);
    const size_t fim = inicio + static_cast<size_t>(quantidade) * static_cast<size_t>(colunas_);
    liberaFaixa(inicio, fim);
    celulas_.erase(celulas_.begin() + static_cast<std::ptrdiff_t>(inicio),
                   celulas_.begin() + static_cast<std::ptrdiff_t>(fim));
    linhas_ -= quantidade;
}

void GradeTexto::insereColuna(int coluna) {
    // Example: row [a, b] with a column inserted at 1 becomes [a, 0, b]; at coluna == colunas_ the
    // zero goes after each row's last cell.
    coluna = std::clamp(coluna, 0, colunas_);
    std::vector<Palavra> novas;
    novas.reserve(static_cast<size_t>(colunas_ + 1) * static_cast<size_t>(linhas_));
    for (int l = 0; l < linhas_; ++l) {
        for (int c = 0; c < colunas_; ++c) {
            if (c == coluna) {
                novas.push_back(0);
            }
            novas.push_back(celulas_[indice(c, l)]);
        }
        if (coluna == colunas_) {
            novas.push_back(0);
        }
    }
    ++colunas_;
    celulas_ = std::move(novas);
}

void GradeTexto::removeColuna(int coluna) {
    // An out-of-range column is ignored; the removed cells' slots are freed, and the other cells
    // keep their words and slot numbers.
    if (coluna < 0 || coluna >= colunas_) {
        return;
    }
    std::vector<Palavra> novas;
    novas.reserve(static_cast<size_t>(colunas_ - 1) * static_cast<size_t>(linhas_));
    for (int l = 0; l < linhas_; ++l) {
        for (int c = 0; c < colunas_; ++c) {
            if (c != coluna) {
                novas.push_back(celulas_[indice(c, l)]);
            } else {
                libera(celulas_[indice(c, l)]);
            }
        }
    }
    --colunas_;
    celulas_ = std::move(novas);
}

}  // namespace tavro
