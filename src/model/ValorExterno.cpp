/*
 * Turns amounts from outside sources into cell texts that use the local decimal separator and have
 * at most the currency decimals. Each entry point first tries Simples, a scan that accepts the
 * plain form and lets the text through with only its separator swapped. Anything else goes to the
 * general path in Le. That path trims blanks, drops thousands separators, rounds half away from
 * zero on the decimal digits and refuses integer parts longer than DigitosInteirosValor. The file
 * entry points fix the separators to ',' and '.', and PalavraSimples applies the same plain-form
 * test to a packed grid word.
 */
#include "model/ValorExterno.h"

#include "base/ConvencoesLocais.h"

#include <cstring>

namespace tavro {

namespace {

bool Branco(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') ||
           c == QLatin1Char('\n');
}

bool Digito(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Adds one unit in the last place of an all-digit text; "99" becomes "100".
void SomaUm(QString& digitos) {
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        if (digitos[i] != QLatin1Char('9')) {
            digitos[i] = QChar(digitos[i].unicode() + 1);
            return;
        }
        digitos[i] = QLatin1Char('0');
    }
    digitos.prepend(QLatin1Char('1'));
}

// The common case, read for every cell of a file: digits with at most the currency decimals,
// no blanks, no grouping, not a minus zero. Only the decimal separator may change.
template <typename Caractere>
bool Simples(const Caractere* texto, qsizetype n, Caractere decimal, int casas) {
    // An optional leading '-' is skipped, and the next character must be a digit, so "-", ",5" and
    // an empty text go to the general path.
    qsizetype i = n > 0 && texto[0] == '-' ? 1 : 0;
    const bool negativo = i == 1;
    if (i >= n || texto[i] < '0' || texto[i] > '9') {
        return false;
    }
    // depois stays -1 before the separator and then counts decimals, while antes counts integer
    // digits. With casas 2, "12,345" fails at its third decimal, and "12," ends with depois 0 and
    // fails. "-0,00" fails because no non-zero digit was seen.
    int depois = -1;
    int antes = 0;
    bool naoZero = false;
    for (; i < n; ++i) {
        const Caractere c = texto[i];
        if (c >= '0' && c <= '9') {
            naoZero = naoZero || c != '0';
            if (depois >= 0 && ++depois > casas) {
                return false;
            }
            // Leading zeros and longer texts are judged on the general path.
            if (depois < 0 && ++antes > DigitosInteirosValor) {
                return false;
            }
        } else if (c == decimal && depois < 0) {
            depois = 0;
        } else {
            return false;
        }
    }
    return depois != 0 && (!negativo || naoZero);
}

bool Simples(const QString& texto, QChar decimal, int casas) {
    // The UTF-16 units are scanned in place and compared with the separator's code unit, so no
    // copy is made.
    return Simples(reinterpret_cast<const char16_t*>(texto.utf16()), texto.size(),
                   decimal.unicode(), casas);
}

// Integer digits of an all-digit text, leading zeros aside.
qsizetype DigitosSignificativos(const QString& digitos) {
    // Leading zeros are skipped, so an all-zero text gives 0.
    qsizetype i = 0;
    while (i < digitos.size() && digitos.at(i) == QLatin1Char('0')) {
        ++i;
    }
    return digitos.size() - i;
}

// Shared by both public readers. grandeDemais, when given, is set only for a text of the accepted
// form whose integer part is too long after rounding; every other refusal leaves it as it was.
std::optional<ValorExterno> Le(const QString& texto, QChar decimal, QChar milhar,
                               bool* grandeDemais) {
    const ConvencoesLocais& conv = Convencoes();
    if (Simples(texto, decimal, conv.casasDecimaisMoeda)) {
        // The plain form is already a cell text and needs at most a separator swap. For example,
        // "12.50" read with '.' becomes "12,50" where the local separator is ','.
        ValorExterno v{texto, false};
        if (decimal != conv.separadorDecimal) {
            v.texto.replace(decimal, conv.separadorDecimal);
        }
        return v;
    }
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && Branco(texto.at(inicio))) {
        ++inicio;
    }
    while (fim > inicio && Branco(texto.at(fim - 1))) {
        --fim;
    }
    // An empty or all-blank text is a blank cell, not a refusal, and gives an empty text.
    if (inicio == fim) {
        return ValorExterno{};
    }
    // Only a '-' right after the blanks is a sign. In the loop below, any character other than a
    // digit, the first decimal separator or a thousands separator before it ends the read with
    // nullopt.
    const bool negativo = texto.at(inicio) == QLatin1Char('-');
    if (negativo) {
        ++inicio;
    }
    QString inteiro;
    QString fracao;
    inteiro.reserve(fim - inicio);
    bool temSeparador = false;
    for (qsizetype i = inicio; i < fim; ++i) {
        const QChar c = texto.at(i);
        if (Digito(c)) {
            (temSeparador ? fracao : inteiro).append(c);
        } else if (c == decimal && !temSeparador) {
            temSeparador = true;
        } else if (c == milhar && !temSeparador) {
            continue;
        } else {
            return std::nullopt;
        }
    }
    // A text of only a sign or separators has no digit. A text with only fraction digits, such as
    // ",5", gets the integer part "0".
    if (inteiro.isEmpty() && fracao.isEmpty()) {
        return std::nullopt;
    }
    if (inteiro.isEmpty()) {
        inteiro = QStringLiteral("0");
    }
    ValorExterno v;
    const int casas = conv.casasDecimaisMoeda;
    // The first dropped digit decides the rounding, and the sign is applied only later, so
    // rounding goes away from zero. With 2 decimals, "10,125" sees 5, and "1012" plus one gives
    // "1013", split back into "10" and "13". "0,000009" sees 0, truncates to "0,00" and is marked
    // rounded.
    if (fracao.size() > casas) {
        const bool sobe = fracao.at(casas) >= QLatin1Char('5');
        for (qsizetype i = casas; i < fracao.size() && !v.arredondado; ++i) {
            v.arredondado = fracao.at(i) != QLatin1Char('0');
        }
        fracao.truncate(casas);
        if (sobe) {
            QString junto = inteiro + fracao;
            SomaUm(junto);
            // A carry can lengthen the integer part, as "9,995" becoming "10,00". The split counts
            // from the right, so it stays correct.
            inteiro = junto.left(junto.size() - casas);
            fracao = junto.right(casas);
        }
    }
    // The limit is checked after rounding, so a carry that adds a digit can push a text over it;
    // leading zeros never count.
    if (DigitosSignificativos(inteiro) > DigitosInteirosValor) {
        if (grandeDemais != nullptr) {
            *grandeDemais = true;
        }
        return std::nullopt;
    }
    // An amount that reads or rounds to zero drops its sign, so "-0,001" becomes "0,00".
    bool zero = true;
    for (const QString* parte : {&inteiro, &fracao}) {
        for (QChar c : *parte) {
            zero = zero && c == QLatin1Char('0');
        }
    }
    v.texto.reserve(inteiro.size() + fracao.size() + 2);
    if (negativo && !zero) {
        v.texto.append(QLatin1Char('-'));
    }
    v.texto.append(inteiro);
    // With no fraction digits no separator is written, so "1.234" with '.' as thousands gives
    // "1234". Fewer fraction digits than the currency takes are kept as typed, so "5,5" stays
    // "5,5".
    if (!fracao.isEmpty()) {
        v.texto.append(conv.separadorDecimal);
        v.texto.append(fracao);
    }
    return v;
}

}  // namespace

std::optional<ValorExterno> LeValorExterno(const QString& texto, QChar decimal, QChar milhar) {
    return Le(texto, decimal, milhar, nullptr);
}

bool ValorGrandeDemais(const QString& texto, QChar decimal, QChar milhar) {
    // The full read runs only to learn the flag; the value it gives is discarded.
    bool grande = false;
    Le(texto, decimal, milhar, &grande);
    return grande;
}

QString TextoValorGrandeDemais() {
    return QStringLiteral(
               "a parte inteira tem mais de %1 dígitos, mais do que uma célula "
               "aceita (o maior valor é 9.999.999.999.999,99)")
        .arg(DigitosInteirosValor);
}

bool ValorSimples(const char* bytes, qsizetype n, QChar decimal) {
    // The bytes are compared as single chars, so a decimal separator outside ASCII can never match
    // and the answer is false.
    return decimal.unicode() < 0x80 &&
           Simples(bytes, n, static_cast<char>(decimal.unicode()), Convencoes().casasDecimaisMoeda);
}

std::optional<ValorExterno> LeValorArquivo(const QString& texto) {
    return LeValorExterno(texto, QLatin1Char(','), QLatin1Char('.'));
}

bool PalavraSimples(GradeTexto::Palavra palavra, QChar decimal) {
    const int casas = GradeTexto::CasasPalavra(palavra);
    // The word's fields are read through GradeTexto, not its text. A word whose lowest bit is
    // clear, or with no decimals, or with more decimals than the currency takes, is not of the
    // plain form.
    if ((palavra & 1U) == 0 || casas == 0 || casas > Convencoes().casasDecimaisMoeda) {
        return false;
    }
    const std::uint64_t numero = GradeTexto::NumeroPalavra(palavra);
    if (GradeTexto::NegativaPalavra(palavra) && numero == 0) {
        return false;  // a minus zero
    }
    if (casas > 0 && GradeTexto::SeparadorPalavra(palavra) != decimal.unicode()) {
        return false;  // another separator
    }
    // A word has no leading zeros: its integer digits are those of the integer part.
    static_assert(DigitosInteirosValor == 13);
    constexpr std::uint64_t Limite = 10000000000000ULL;  // 10^13
    // Dividing by ten per decimal leaves the integer part: with 2 decimals the number 1234567
    // gives 12345.
    const std::uint64_t inteiro = casas == 2 ? numero / 100 : casas == 1 ? numero / 10 : numero;
    return inteiro < Limite;
}

GradeTexto::Palavra PalavraArquivo(const char* utf8, qsizetype n) {
    const QChar decimal = Convencoes().separadorDecimal;
    // The file's ',' and the local separator are passed to CompactaBytes. A word is returned only
    // when it also passes PalavraSimples; 0 tells the caller to read the text.
    const GradeTexto::Palavra p = GradeTexto::CompactaBytes(utf8, n, ',', decimal);
    return p != 0 && PalavraSimples(p, decimal) ? p : 0;
}

std::optional<ValorExterno> LeValorArquivo(const char* utf8) {
    const ConvencoesLocais& conv = Convencoes();
    const qsizetype n = static_cast<qsizetype>(std::strlen(utf8));
    // The plain form is pure ASCII, so accepted bytes can be widened as Latin-1 without decoding
    // UTF-8. Anything else is decoded and read on the general path.
    if (!Simples(utf8, n, ',', conv.casasDecimaisMoeda)) {
        return LeValorArquivo(QString::fromUtf8(utf8, n));
    }
    ValorExterno v;
    v.texto = QString::fromLatin1(utf8, n);
    if (conv.separadorDecimal != QLatin1Char(',')) {
        // The plain form holds at most one ',', its decimal separator, and only that character is
        // swapped.
        for (QChar& c : v.texto) {
            if (c == QLatin1Char(',')) {
                c = conv.separadorDecimal;
            }
        }
    }
    return v;
}

}  // namespace tavro
