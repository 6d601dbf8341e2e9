/*
 * Converts money amounts between doubles and locale texts, formats them through digit masks, and
 * adds them exactly as decimal texts. Formatting reads the mask into a Mascara, scales the
 * absolute value to an exact 128-bit integer with Escalado, splits it into digits with DigitosDe,
 * then trims, pads and groups them. SomaDecimal instead reads each operand with LeOperando into
 * integer and fraction parts, and adds them in units of the last currency decimal. The text
 * functions take separators and currency decimals from Convencoes() at each call; nothing is
 * cached here.
 */
#include "base/Numeros.h"

#include "base/ConvencoesLocais.h"
#include "base/Documentos.h"
#include "base/Excecao.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>

namespace tavro {

namespace {

// Unsigned 128-bit integer (a GCC/Clang extension): it holds a 53-bit mantissa times a power of
// ten, so scaling and rounding stay exact integer work.
__extension__ typedef unsigned __int128 u128;

QString ErroConversao(const QString& texto) {
    return QStringLiteral("'%1' não é um valor numérico válido.").arg(texto);
}

// Inserts `separador` between groups of three digits of an all-digit text.
QString AgrupaMilhares(const QString& digitos, QChar separador) {
    // Example with '.' as separator: "1234567" has n = 7, so separators go before positions 1 and
    // 4, where the digits still to write are a multiple of three, giving "1.234.567".
    const qsizetype n = digitos.size();
    if (n <= 3) {
        return digitos;
    }
    QString r;
    r.reserve(n + n / 3);
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) {
            r.append(separador);
        }
        r.append(digitos.at(i));
    }
    return r;
}

// Writes digits backwards from the end of the buffer. 48 bytes cover the 39 digits of the largest
// 128-bit value, and the do-while makes zero give "0" rather than an empty text.
QString DigitosDe(u128 v) {
    char buf[48];
    int i = sizeof buf;
    do {
        buf[--i] = static_cast<char>('0' + static_cast<int>(v % 10));
        v /= 10;
    } while (v != 0);
    return QString::fromLatin1(buf + i, static_cast<qsizetype>(sizeof buf) - i);
}

u128 Potencia10(int n) {
    u128 p = 1;
    while (n-- > 0) {
        p *= 10;
    }
    return p;
}

// |valor| * 10^casas rounded half away from zero, decided on the exact binary value.
// Returns false when the scaled value does not fit (the caller then falls back to printf).
bool Escalado(double valor, int casas, u128& resultado) {
    const double a = std::fabs(valor);
    if (a == 0.0) {
        resultado = 0;
        return true;
    }
    int expoente = 0;
    const double f = std::frexp(a, &expoente);  // a = f * 2^expoente, f in [0.5, 1)
    // Scaling f by 2^53 gives the mantissa as an exact integer, so no rounding happens before the
    // decimal decision.
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(f, 53));
    const int e = expoente - 53;  // a = mantissa * 2^e exactly
    const u128 num = static_cast<u128>(mantissa) * Potencia10(casas);
    // With an exponent from 0 to 40 the value is already a binary integer, so shifting left is
    // exact. Above that, from 2^93 up, the function refuses and FormataNumero prints the integer
    // with printf.
    if (e >= 0) {
        if (e > 40) {
            return false;
        }
        resultado = num << e;
        return true;
    }
    const int s = -e;
    if (s >= 120) {
        resultado = 0;  // far below half a unit of the last decimal
        return true;
    }
    // q is the truncated quotient and resto the dropped low bits. When resto is at least 2^(s-1),
    // that is half a unit, q rounds up; only the magnitude is handled, so ties go away from zero.
    // Example: 0.125 with 2 places has mantissa 2^52 and e = -55, so num = 100 * 2^52, q = 12 and
    // resto = 2^54, giving 13.
    u128 q = num >> s;
    const u128 resto = num - (q << s);
    if (resto >= (static_cast<u128>(1) << (s - 1))) {
        ++q;
    }
    resultado = q;
    return true;
}

struct Mascara {
    int casasMinimas = 0;  // "0" after the point
    int casasMaximas = 0;  // "0" or "#" after the point
    int inteirosMinimos = 0;
    bool agrupa = false;
};

// Characters other than '.', ',', '0' and '#' are ignored. Example: "#,##0.00" gives grouping, one
// mandatory integer digit, and two decimals as both minimum and maximum.
Mascara LeMascara(const QString& mascara) {
    Mascara m;
    bool depoisDoPonto = false;
    for (QChar c : mascara) {
        if (c == QLatin1Char('.')) {
            depoisDoPonto = true;
        } else if (c == QLatin1Char(',')) {
            if (!depoisDoPonto) {
                m.agrupa = true;
            }
        } else if (c == QLatin1Char('0')) {
            if (depoisDoPonto) {
                ++m.casasMinimas;
                ++m.casasMaximas;
            } else {
                ++m.inteirosMinimos;
            }
        } else if (c == QLatin1Char('#')) {
            if (depoisDoPonto) {
                ++m.casasMaximas;
            }
        }
    }
    return m;
}

struct Operando {
    std::int64_t inteiro = 0;
    std::int64_t fracao = 0;
};

__extension__ typedef __int128 i128;

// Exact sums take parts below 10^18: far beyond any amount a cell takes, and small enough that
// no sum of them can overflow.
constexpr std::int64_t LimiteParte = 1'000'000'000'000'000'000;

// An empty part counts as 0. The range test comes first, so an oversize number gets its own
// message: that is one from_chars overflows on, or one it parses to 10^18 or more in magnitude.
// Any other unparsed text, a leading '+' included, is refused as not a number.
std::int64_t ParaInt64(const QString& texto, const QString& original) {
    if (texto.isEmpty()) {
        return 0;
    }
    const QByteArray b = texto.toLatin1();
    std::int64_t v = 0;
    const char* fim = b.constData() + b.size();
    auto [p, ec] = std::from_chars(b.constData(), fim, v);
    if (ec == std::errc::result_out_of_range ||
        (ec == std::errc() && p == fim && (v >= LimiteParte || v <= -LimiteParte))) {
        throw EConversao(QStringLiteral("'%1' é grande demais para ser somado.").arg(original));
    }
    if (ec != std::errc() || p != fim) {
        throw EConversao(ErroConversao(original));
    }
    return v;
}

// Example with ',' decimal, '.' thousands and 2 currency decimals: "-1.234,5" becomes "-1234,5".
// The integer part is -1234 and the fraction "5" is padded to "50" and negated to -50. The
// fraction carries the sign on its own, because an integer part of "-0" parses as 0 and would lose
// it, as in "-0,30".
Operando LeOperando(const QString& texto, const ConvencoesLocais& c) {
    QString t = texto.trimmed();
    t.remove(c.separadorMilhar);
    Operando op;
    if (t.isEmpty() || t == QLatin1String("-")) {
        return op;
    }
    const bool negativo = t.startsWith(QLatin1Char('-'));
    const qsizetype sep = t.indexOf(c.separadorDecimal);
    QString parteInteira = sep < 0 ? t : t.left(sep);
    QString parteFracao = sep < 0 ? QString() : t.mid(sep + 1);
    // A text such as "-,5" leaves a bare "-" as the integer part, which ParaInt64 would refuse.
    // Cleared, it counts as 0, while negativo still signs the fraction.
    if (parteInteira == QLatin1String("-")) {
        parteInteira.clear();
    }
    // ParaInt64 alone would accept a '-' inside the fraction, as in "1,-5", so every fraction
    // character is first checked to be a digit.
    for (QChar ch : parteFracao) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) {
            throw EConversao(ErroConversao(texto));
        }
    }
    while (parteFracao.size() < c.casasDecimaisMoeda) {
        parteFracao.append(QLatin1Char('0'));
    }
    op.inteiro = ParaInt64(parteInteira, texto);
    op.fracao = ParaInt64(parteFracao, texto);
    if (negativo) {
        op.fracao = -op.fracao;
    }
    return op;
}

}  // namespace

// The local decimal separator becomes '.', because std::from_chars always reads '.'. Example:
// "1.234,5" under ',' decimal and '.' thousands becomes "1234.5". Any other letter, or text left
// after the number, is refused, because from_chars must consume the whole buffer.
double ValorDeTexto(const QString& texto) {
    if (Vazio(texto)) {
        return 0.0;
    }
    const ConvencoesLocais& c = Convencoes();
    QString t = texto.trimmed();
    t.remove(c.separadorMilhar);
    // Only a plain decimal number is accepted: sign, digits, one separator, exponent.
    QByteArray b;
    b.reserve(t.size());
    for (QChar ch : t) {
        if (ch == c.separadorDecimal) {
            b.append('.');
        } else if ((ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || ch == QLatin1Char('-') ||
                   ch == QLatin1Char('+') || ch == QLatin1Char('e') || ch == QLatin1Char('E')) {
            b.append(static_cast<char>(ch.unicode()));
        } else {
            throw EConversao(ErroConversao(texto));
        }
    }
    const char* inicio = b.constData();
    const char* fim = inicio + b.size();
    if (inicio != fim && *inicio == '+') {
        ++inicio;
    }
    double v = 0.0;
    auto [p, ec] = std::from_chars(inicio, fim, v);
    if (ec != std::errc() || p != fim) {
        throw EConversao(ErroConversao(texto));
    }
    return v;
}

int InteiroDeTexto(const QString& texto) {
    const QByteArray b = texto.trimmed().toLatin1();
    const char* inicio = b.constData();
    const char* fim = inicio + b.size();
    // A '+' is skipped only when something other than '-' follows it. So "+-5" reaches from_chars
    // with its '+' and is refused, and a lone "+" fails too.
    if (fim - inicio > 1 && *inicio == '+' && inicio[1] != '-') {
        ++inicio;
    }
    int v = 0;
    auto [p, ec] = std::from_chars(inicio, fim, v);
    if (inicio == fim || ec != std::errc() || p != fim) {
        throw EConversao(QStringLiteral("'%1' não é um valor inteiro válido.").arg(texto));
    }
    return v;
}

// Example: FormataValor(-1234.567) under ',' decimal and '.' thousands. Escalado gives 123457 and
// p = 100, so the integer part is 1234 and the decimals are "57"; after grouping and the sign this
// gives "-1.234,57". An integer part of zero yields no digits, so "#.##" on 0.5 writes just the
// separator and "5".
QString FormataNumero(double valor, const QString& mascara) {
    const ConvencoesLocais& c = Convencoes();
    const Mascara m = LeMascara(mascara);
    QString inteiros;
    QString decimais;
    bool zero = false;
    u128 escalado = 0;
    if (std::isfinite(valor) && Escalado(valor, m.casasMaximas, escalado)) {
        const u128 p = Potencia10(m.casasMaximas);
        const u128 parteInteira = escalado / p;
        zero = escalado == 0;
        inteiros = parteInteira == 0 ? QString() : DigitosDe(parteInteira);
        if (m.casasMaximas > 0) {
            decimais = DigitosDe(escalado % p).rightJustified(m.casasMaximas, QLatin1Char('0'));
        }
    } else {
        // Beyond 2^93 a double is an integer; printf writes it exactly.
        char buf[512];
        std::snprintf(buf, sizeof buf, "%.0f", std::fabs(valor));
        inteiros = QString::fromLatin1(buf);
        decimais = QString(m.casasMaximas, QLatin1Char('0'));
    }
    // Optional '#' decimals are dropped while they are trailing zeros, down to the mandatory
    // count: 2.5 under "0.0#" gives 2,5.
    while (decimais.size() > m.casasMinimas && decimais.endsWith(QLatin1Char('0'))) {
        decimais.chop(1);
    }
    if (inteiros.size() < m.inteirosMinimos) {
        inteiros = inteiros.rightJustified(m.inteirosMinimos, QLatin1Char('0'));
    }
    if (m.agrupa) {
        inteiros = AgrupaMilhares(inteiros, c.separadorMilhar);
    }
    QString r;
    // A value that rounds to zero, such as -0.001 with two decimals, is written without a minus
    // sign.
    if (valor < 0 && !zero) {
        r.append(QLatin1Char('-'));
    }
    r.append(inteiros);
    if (!decimais.isEmpty()) {
        r.append(c.separadorDecimal);
        r.append(decimais);
    }
    return r;
}

QString FormataValor(double valor) {
    return FormataNumero(valor, QStringLiteral("#,##0.00"));
}

namespace {

// Takes the text by value: a text handed over (moved in) is changed where it is, a shared one is
// copied once.
QString TrocaSeparadores(QString r, QChar de1, QChar para1, QChar de2, QChar para2) {
    // Under the file's own conventions nothing changes.
    if (de1 == para1 && de2 == para2) {
        return r;
    }
    // Both separators are swapped in one pass, so that exchanging '.' and ',' does not undo the
    // first replacement with the second: "1,234.5" becomes "1.234,5", not "1,234,5".
    for (QChar& ch : r) {
        if (ch == de1) {
            ch = para1;
        } else if (ch == de2) {
            ch = para2;
        }
    }
    return r;
}

}  // namespace

QString TextoParaArquivo(const QString& texto) {
    const ConvencoesLocais& c = Convencoes();
    return TrocaSeparadores(texto, c.separadorDecimal, QLatin1Char(','), c.separadorMilhar,
                            QLatin1Char('.'));
}

QString TextoDoArquivo(const QString& texto) {
    return TextoDoArquivo(QString(texto));
}

QString TextoDoArquivo(QString&& texto) {
    const ConvencoesLocais& c = Convencoes();
    return TrocaSeparadores(std::move(texto), QLatin1Char(','), c.separadorDecimal,
                            QLatin1Char('.'), c.separadorMilhar);
}

// The divisor comes first, so DivideSeguro(4, 10) is 2.5. A divisor within 0.00001 of zero, of
// either sign, gives 0 rather than an infinity or NaN.
double DivideSeguro(double divisor, double dividendo) {
    if (std::fabs(divisor) < 0.00001) {
        return 0.0;
    }
    return dividendo / divisor;
}

// The upper bound comes first. Both ends are included, and a NaN in any argument makes the result
// false.
bool EntreLimites(double superior, double inferior, double valor) {
    return inferior <= valor && valor <= superior;
}

// Example with two currency decimals: SomaDecimal("1,50", "2,25", "") reads (1, 50), (2, 25) and
// (0, 0). The sum is (1 - 2 + 0) * 100 + (50 - 25 + 0) = -75 units, written "-0,75". The parts are
// combined before being split again, so a fraction sum past one unit, or below zero, carries into
// the integer part.
QString SomaDecimal(const QString& a, const QString& b, const QString& c) {
    const ConvencoesLocais& conv = Convencoes();
    const int d = conv.casasDecimaisMoeda;
    i128 escala = 1;
    for (int i = 0; i < d; ++i) {
        escala *= 10;
    }
    // Operands are below 10^18 in both parts (LeOperando refuses more), so the whole sum in
    // units of the last decimal cannot leave 128 bits.
    const Operando x = LeOperando(a, conv);
    const Operando y = LeOperando(b, conv);
    const Operando z = LeOperando(c, conv);
    const i128 soma =
        (i128{x.inteiro} - y.inteiro + z.inteiro) * escala + (i128{x.fracao} - y.fracao + z.fracao);
    const bool negativo = soma < 0;
    const u128 absoluto = static_cast<u128>(negativo ? -soma : soma);
    const u128 inteiro = absoluto / static_cast<u128>(escala);
    const u128 fracao = absoluto % static_cast<u128>(escala);
    QString r;
    if (negativo) {
        r.append(QLatin1Char('-'));
    }
    r.append(DigitosDe(inteiro));
    if (d > 0) {
        r.append(conv.separadorDecimal);
        r.append(DigitosDe(fracao).rightJustified(d, QLatin1Char('0')));
    }
    return r;
}

// The steps run in this order: ensure a separator and d decimals, add or strip leading zeros, cut
// the surplus decimals, then group the integer digits with the sign set aside. With ',' decimal,
// '.' thousands and d = 2: "0012,3456" gives "12,34", ",5" gives "0,50", and "-1234567" gives
// "-1.234.567,00".
QString AjustaCasasDecimais(const QString& texto) {
    const ConvencoesLocais& c = Convencoes();
    const int d = c.casasDecimaisMoeda;
    QString t = texto;
    qsizetype sep = t.indexOf(c.separadorDecimal);
    if (sep < 0) {
        t.append(c.separadorDecimal);
        sep = t.size() - 1;
    }
    while (t.size() - sep - 1 < d) {
        t.append(QLatin1Char('0'));
    }
    if (t.startsWith(c.separadorDecimal)) {
        t.prepend(QLatin1Char('0'));
    } else {
        // Checking the next character keeps one zero before the separator, so "000,5" stops at
        // "0,5".
        while (t.size() > 1 && t.at(0) == QLatin1Char('0') && t.at(1) != c.separadorDecimal) {
            t.remove(0, 1);
        }
    }
    sep = t.indexOf(c.separadorDecimal);
    t.truncate(sep + 1 + d);
    // With no currency decimals, the separator kept by the first truncation is cut too: "12,7"
    // becomes "12".
    if (d == 0) {
        t.truncate(sep);
    }
    QString inteiros = t.left(sep);
    const QString resto = t.mid(sep);
    QString sinal;
    if (inteiros.startsWith(QLatin1Char('-'))) {
        sinal = QStringLiteral("-");
        inteiros.remove(0, 1);
    }
    return sinal + AgrupaMilhares(inteiros, c.separadorMilhar) + resto;
}

// Negative steps remove groups only while the text still starts with six spaces. So Indenta(x, -3)
// on a text with a single group removes just that group, and 0 returns the text unchanged.
QString Indenta(const QString& texto, int passos) {
    static const QString seis = QStringLiteral("      ");
    if (passos > 0) {
        return seis.repeated(passos) + texto;
    }
    QString r = texto;
    for (int i = 0; i < -passos && r.startsWith(seis); ++i) {
        r.remove(0, 6);
    }
    return r;
}

}  // namespace tavro
