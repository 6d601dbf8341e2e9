#include "model/Centavos.h"

#include "base/ConvencoesLocais.h"
#include "base/Numeros.h"

#include <algorithm>
#include <cmath>

namespace tavro {

namespace {

constexpr double Potencias10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                  1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

}  // namespace

bool LeDecimalSimples(const QString& texto, QChar decimal, DecimalSimples& lido) {
    const qsizetype n = texto.size();
    const QChar* p = texto.constData();
    qsizetype i = n > 0 && p[0] == QLatin1Char('-') ? 1 : 0;
    DecimalSimples d;
    d.negativo = i == 1;
    int digitos = 0;
    for (; i < n; ++i) {
        const char16_t ch = p[i].unicode();
        if (ch >= u'0' && ch <= u'9') {
            if (digitos == 15) {
                return false;
            }
            d.numero = d.numero * 10 + (ch - u'0');
            ++digitos;
            if (d.casas >= 0) {
                ++d.casas;
            }
        } else if (p[i] == decimal && d.casas < 0) {
            d.casas = 0;
        } else {
            return false;
        }
    }
    if (digitos == 0) {
        return false;
    }
    lido = d;
    return true;
}

double ValorCelula(const QString& texto) {
    if (texto.isEmpty()) {
        return 0.0;
    }
    DecimalSimples d;
    if (!LeDecimalSimples(texto, Convencoes().separadorDecimal, d)) {
        return ValorDeTexto(texto);
    }
    // Below 10^15 the digits are an exact double and so is the power of ten: the division is
    // rounded once, to the double nearest the decimal, which is what a text reader gives.
    const double v = d.casas > 0 ? static_cast<double>(d.numero) / Potencias10[d.casas]
                                 : static_cast<double>(d.numero);
    return d.negativo ? -v : v;
}

std::optional<std::int64_t> CentavosDeTexto(const QString& texto) {
    return CentavosDeTexto(texto, Convencoes().separadorDecimal);
}

std::optional<std::int64_t> CentavosDeTexto(const QString& texto, QChar separadorDecimal) {
    if (texto.isEmpty()) {
        return 0;
    }
    DecimalSimples d;
    if (!LeDecimalSimples(texto, separadorDecimal, d) || d.casas > 2) {
        return std::nullopt;
    }
    // At most 15 digits: the cents fit well within 64 bits.
    auto centavos = static_cast<std::int64_t>(d.numero);
    for (int casas = std::max(d.casas, 0); casas < 2; ++casas) {
        centavos *= 10;
    }
    return d.negativo ? -centavos : centavos;
}

std::optional<std::int64_t> Centavos(double valor) {
    const double a = std::fabs(valor);
    // Below this the cents are an exact double, so cents / 100 is the double nearest the text.
    constexpr double limite = 9.0e13;
    if (!std::isfinite(valor) || a >= limite) {
        return std::nullopt;
    }
    if (a == 0.0) {
        return 0;
    }
    int expoente = 0;
    const double f = std::frexp(a, &expoente);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(f, 53));
    const int s = 53 - expoente;  // a = mantissa / 2^s exactly, s > 0 below the limit
    const std::uint64_t numerador = mantissa * 100u;  // below 2^60
    std::uint64_t centavos = 0;
    if (s <= 60) {
        centavos = numerador >> s;
        const std::uint64_t resto = numerador - (centavos << s);
        if (resto >= (std::uint64_t{1} << (s - 1))) {
            ++centavos;
        }
    }
    const auto c = static_cast<std::int64_t>(centavos);
    return valor < 0 ? -c : c;
}

QString TextoCentavos(std::int64_t centavos) {
    const bool negativo = centavos < 0;
    const std::uint64_t a =
        negativo ? static_cast<std::uint64_t>(-centavos) : static_cast<std::uint64_t>(centavos);
    char buf[32];
    int i = sizeof buf;
    std::uint64_t v = a;
    for (int k = 0; k < 2; ++k) {
        buf[--i] = static_cast<char>('0' + v % 10);
        v /= 10;
    }
    const int decimal = --i;
    buf[decimal] = '.';
    do {
        buf[--i] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    if (negativo) {
        buf[--i] = '-';
    }
    // Written once into a text of its final size: one of these is made per parent cell of a
    // whole file read.
    const auto n = static_cast<qsizetype>(sizeof buf) - i;
    QString r(n, Qt::Uninitialized);
    char16_t* saida = reinterpret_cast<char16_t*>(r.data());
    for (qsizetype k = 0; k < n; ++k) {
        saida[k] = static_cast<unsigned char>(buf[i + k]);
    }
    saida[decimal - i] = Convencoes().separadorDecimal.unicode();
    return r;
}

double ArredondaCentavos(double valor) {
    if (const auto c = Centavos(valor)) {
        return static_cast<double>(*c) / 100.0;
    }
    return ValorDeTexto(FormataNumero(valor, QStringLiteral("0.00")));
}

}  // namespace tavro
