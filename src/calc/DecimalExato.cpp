#include "calc/DecimalExato.h"

#include "base/ConvencoesLocais.h"
#include "base/Excecao.h"
#include "base/Numeros.h"

#include <cmath>

namespace tavro {

namespace {

constexpr Int128 Potencia10(int n) {
    Int128 p = 1;
    for (int i = 0; i < n; ++i) {
        p *= 10;
    }
    return p;
}

// 10^20 reais in units: the largest amount a text or a double may bring in.
constexpr Int128 LimiteUnidades = Potencia10(20 + DecimalExato::Casas);

UInt128 Absoluto(Int128 v) {
    return v < 0 ? static_cast<UInt128>(0) - static_cast<UInt128>(v) : static_cast<UInt128>(v);
}

int Bits(UInt128 v) {
    int n = 0;
    while (v != 0) {
        v >>= 1;
        ++n;
    }
    return n;
}

[[noreturn]] void ForaDoLimite(const QString& texto) {
    throw EConversao(QStringLiteral("'%1' não é um valor numérico válido.").arg(texto));
}

// a / d rounded half away from zero (d > 0).
Int128 DivideArredondando(Int128 a, Int128 d) {
    Int128 q = a / d;
    const Int128 r = a % d;
    const UInt128 dobro = Absoluto(r) * 2;
    if (dobro >= static_cast<UInt128>(d)) {
        q += a < 0 ? -1 : 1;
    }
    return q;
}

// The digits of a number text as ValorDeTexto reads it: value = digitos × 10^expoente10.
struct Numero {
    bool negativo = false;
    Int128 digitos = 0;  // the first 36 significant digits; later ones only move the exponent
    int expoente10 = 0;
};

// False when the text is not of the plain form "[+][-]digits[,digits][e[+|-]digits]" (after
// trimming and dropping thousands separators); the caller then lets ValorDeTexto decide.
// Digits beyond the 36th significant one cannot change an amount within the range rounded at
// the eighth decimal, so they are dropped.
bool LeNumero(const QString& original, Numero& n) {
    const ConvencoesLocais& conv = Convencoes();
    QString t = original.trimmed();
    t.remove(conv.separadorMilhar);
    const qsizetype tam = t.size();
    qsizetype i = 0;
    if (i < tam && t[i] == QLatin1Char('+')) {
        ++i;
    }
    if (i < tam && t[i] == QLatin1Char('-')) {
        n.negativo = true;
        ++i;
    }
    int significativos = 0;
    int algarismos = 0;
    bool ponto = false;
    for (; i < tam; ++i) {
        const QChar ch = t[i];
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) {
            const int d = ch.unicode() - u'0';
            ++algarismos;
            if (significativos == 0 && d == 0) {
                n.expoente10 -= ponto ? 1 : 0;
            } else if (significativos < 36) {
                n.digitos = n.digitos * 10 + d;
                ++significativos;
                n.expoente10 -= ponto ? 1 : 0;
            } else {
                n.expoente10 += ponto ? 0 : 1;
            }
        } else if (ch == conv.separadorDecimal && !ponto) {
            ponto = true;
        } else {
            break;
        }
    }
    if (algarismos == 0) {
        return false;
    }
    if (i < tam && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        ++i;
        bool expNegativo = false;
        if (i < tam && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) {
            expNegativo = t[i] == QLatin1Char('-');
            ++i;
        }
        int e = 0;
        int algarismosExp = 0;
        for (; i < tam && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9'); ++i) {
            if (e < 100000) {
                e = e * 10 + (t[i].unicode() - u'0');
            }
            ++algarismosExp;
        }
        if (algarismosExp == 0) {
            return false;
        }
        n.expoente10 += expNegativo ? -e : e;
    }
    return i == tam;
}

}  // namespace

DecimalExato DecimalExato::DeDouble(double valor) {
    if (!std::isfinite(valor)) {
        ForaDoLimite(QString::number(valor));
    }
    if (valor == 0.0) {
        return {};
    }
    int expoente = 0;
    const double f = std::frexp(std::fabs(valor), &expoente);
    const auto mantissa = static_cast<std::int64_t>(std::ldexp(f, 53));  // |valor| = m × 2^(e-53)
    const int e = expoente - 53;
    Int128 u = 0;
    if (e >= 0) {
        if (e > 40) {
            ForaDoLimite(QString::number(valor, 'g', 17));
        }
        u = (static_cast<Int128>(mantissa) << e) * Escala;
    } else if (-e < 120) {
        const Int128 a = static_cast<Int128>(mantissa) * Escala;  // below 2^80
        const Int128 d = static_cast<Int128>(1) << (-e);
        u = DivideArredondando(a, d);
    }
    if (u > LimiteUnidades) {
        ForaDoLimite(QString::number(valor, 'g', 17));
    }
    return DeUnidades(valor < 0 ? -u : u);
}

DecimalExato DecimalExato::DeTexto(const QString& texto) {
    if (texto.isEmpty()) {
        return {};
    }
    Numero n;
    if (!LeNumero(texto, n)) {
        // Blank texts are 0; anything else ValorDeTexto accepts is taken at its double, and
        // what it refuses raises its conversion error.
        return DeDouble(ValorDeTexto(texto));
    }
    Int128 u = 0;
    if (n.digitos != 0) {
        const int escala = n.expoente10 + Casas;
        if (escala >= 0) {
            if (escala > 38 || n.digitos > LimiteUnidades / Potencia10(escala)) {
                ForaDoLimite(texto);
            }
            u = n.digitos * Potencia10(escala);
        } else if (-escala <= 37) {
            // Half away from zero at the eighth decimal.
            const Int128 d = Potencia10(-escala);
            u = n.digitos / d + ((n.digitos % d) * 2 >= d ? 1 : 0);
        }
        if (u > LimiteUnidades) {
            ForaDoLimite(texto);
        }
    }
    return DeUnidades(n.negativo ? -u : u);
}

double DecimalExato::paraDouble() const {
    return QuocienteMaisProximo(u_, Escala);
}

DecimalExato DecimalExato::multiplicado(std::int64_t numerador, std::int64_t denominador) const {
    Int128 produto = 0;
    if (__builtin_mul_overflow(u_, static_cast<Int128>(numerador), &produto)) {
        ForaDoLimite(texto());
    }
    return DeUnidades(DivideArredondando(produto, denominador));
}

DecimalExato DecimalExato::truncado(int casas) const {
    if (casas >= Casas) {
        return *this;
    }
    const Int128 d = Potencia10(Casas - (casas < 0 ? 0 : casas));
    return DeUnidades(u_ / d * d);
}

QString DecimalExato::texto() const {
    UInt128 a = Absoluto(u_);
    char buf[64];
    int i = sizeof buf;
    UInt128 fracao = a % Escala;
    UInt128 inteiro = a / Escala;
    int casas = Casas;
    while (casas > 0 && fracao % 10 == 0) {
        fracao /= 10;
        --casas;
    }
    for (int k = 0; k < casas; ++k) {
        buf[--i] = static_cast<char>('0' + static_cast<int>(fracao % 10));
        fracao /= 10;
    }
    if (casas > 0) {
        buf[--i] = '.';
    }
    do {
        buf[--i] = static_cast<char>('0' + static_cast<int>(inteiro % 10));
        inteiro /= 10;
    } while (inteiro != 0);
    if (u_ < 0) {
        buf[--i] = '-';
    }
    return QString::fromLatin1(buf + i, static_cast<qsizetype>(sizeof buf) - i);
}

double QuocienteMaisProximo(Int128 numerador, Int128 denominador) {
    if (numerador == 0) {
        return 0.0;
    }
    const bool negativo = (numerador < 0) != (denominador < 0);
    const UInt128 a = Absoluto(numerador);
    const UInt128 b = Absoluto(denominador);
    // Build a 55-bit mantissa m and a sticky bit with |quotient| = (m + fraction) × 2^e.
    UInt128 m = a / b;
    UInt128 r = a % b;
    int e = 0;
    bool resto = false;
    const int bits = Bits(m);
    if (bits > 55) {
        const int corte = bits - 55;
        resto = (m & ((static_cast<UInt128>(1) << corte) - 1)) != 0;
        m >>= corte;
        e = corte;
    } else {
        // b < 2^127, so 2r < 2b fits; each step brings one more bit of the quotient.
        while (Bits(m) < 55) {
            r <<= 1;
            m <<= 1;
            if (r >= b) {
                r -= b;
                m |= 1;
            }
            --e;
        }
    }
    resto = resto || r != 0;
    // Round the 55 bits to 53, ties to even.
    const unsigned baixos = static_cast<unsigned>(m & 3);
    m >>= 2;
    e += 2;
    const bool guarda = (baixos & 2) != 0;
    const bool alem = (baixos & 1) != 0 || resto;
    if (guarda && (alem || (m & 1) != 0)) {
        ++m;
        if (m == (static_cast<UInt128>(1) << 53)) {
            m >>= 1;
            ++e;
        }
    }
    const double v = std::ldexp(static_cast<double>(static_cast<std::uint64_t>(m)), e);
    return negativo ? -v : v;
}

Razao DivideSeguroExato(DecimalExato divisor, DecimalExato dividendo, std::int64_t fator) {
    // |divisor| < 0,00001, the threshold of DivideSeguro, in units of 10^-8.
    constexpr Int128 Minimo = DecimalExato::Escala / 100000;
    const Int128 d = divisor.unidades();
    if (d > -Minimo && d < Minimo) {
        return {};
    }
    Int128 n = 0;
    if (__builtin_mul_overflow(dividendo.unidades(), static_cast<Int128>(fator), &n)) {
        // Beyond any amount a declaration holds: fall back to the double division.
        const double v =
            DivideSeguro(divisor.paraDouble(), dividendo.paraDouble()) * static_cast<double>(fator);
        return {v, DecimalExato::DeDouble(v).truncado(DecimalExato::Casas)};
    }
    Razao r;
    r.valor = QuocienteMaisProximo(n, d);
    // trunc(n × 10^8 / d) = trunc(n / d) × 10^8 + trunc((n mod d) × 10^8 / d), both parts
    // carrying the quotient's sign.
    const Int128 inteiro = n / d;
    const Int128 resto = n % d;
    Int128 parte = 0;
    Int128 fracao = 0;
    if (__builtin_mul_overflow(inteiro, static_cast<Int128>(DecimalExato::Escala), &parte) ||
        __builtin_mul_overflow(resto, static_cast<Int128>(DecimalExato::Escala), &fracao)) {
        r.truncado = DecimalExato::DeDouble(r.valor).truncado(DecimalExato::Casas);
        return r;
    }
    r.truncado = DecimalExato::DeUnidades(parte + fracao / d);
    return r;
}

}  // namespace tavro
