#include "transmission/Checksum.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavro {

namespace {

// The read size does not change the result; larger reads only cost fewer system calls.
constexpr qint64 TamanhoLeitura = 64 * 1024;
// Below this every double is an exact integer, so integer sums give the double loop's values.
constexpr std::uint64_t LimiteExato = std::uint64_t{1} << 53;
// A run this long keeps every 32-bit lane of the vector sums below 2^23.
constexpr std::uint64_t TamanhoRun = 4096;

struct Somas {
    std::uint64_t x = 0;
    std::uint64_t s = 0;
};

// x and s of the run alone, as if it started from x = s = 0: x = sum of b_i, s = sum of
// (n - i + 1) * b_i.
Somas SomasDoRun(const std::uint8_t* p, std::size_t n) {
    Somas r;
    std::size_t i = 0;
#if defined(__SSE2__)
    // Blocks of 16 bytes. Inside the vector part, the byte at position j of block c weighs
    // 16 * (blocos - 1 - c) + (16 - j): the first term is 16 times the bytes of the blocks
    // before each later block (the prefix sums), the second a fixed weight per lane.
    const std::size_t blocos = n / 16;
    if (blocos > 0) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i pesosBaixos = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
        const __m128i pesosAltos = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
        __m128i soma = zero;      // two 64-bit lanes: the bytes of the blocks so far
        __m128i prefixos = zero;  // two 64-bit lanes: the sum of `soma` before each block
        __m128i pesos = zero;     // four 32-bit lanes: the fixed-weight products
        for (std::size_t c = 0; c < blocos; ++c) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * c));
            prefixos = _mm_add_epi64(prefixos, soma);
            soma = _mm_add_epi64(soma, _mm_sad_epu8(v, zero));
            pesos = _mm_add_epi32(pesos, _mm_madd_epi16(_mm_unpacklo_epi8(v, zero), pesosBaixos));
            pesos = _mm_add_epi32(pesos, _mm_madd_epi16(_mm_unpackhi_epi8(v, zero), pesosAltos));
        }
        alignas(16) std::uint64_t s64[2];
        alignas(16) std::uint32_t s32[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(s64), soma);
        r.x = s64[0] + s64[1];
        _mm_store_si128(reinterpret_cast<__m128i*>(s64), prefixos);
        r.s = 16 * (s64[0] + s64[1]);
        _mm_store_si128(reinterpret_cast<__m128i*>(s32), pesos);
        r.s += std::uint64_t{s32[0]} + s32[1] + s32[2] + s32[3];
        i = 16 * blocos;
    }
#endif
    for (; i < n; ++i) {
        r.x += p[i];
        r.s += r.x;
    }
    return r;
}

// Whether a run of `n` bytes may be added exactly: x and s stay below 2^53 whatever its bytes.
// s grows by at most n * x + 255 * n * (n + 1) / 2, and x <= s throughout.
bool CabeExato(const Somas& somas, std::uint64_t n) {
    const std::uint64_t folga = LimiteExato - somas.s;
    if (somas.x >= folga / n) {
        return false;
    }
    return 255 * n * (n + 1) / 2 < folga - n * somas.x;
}

}  // namespace

Checksum CalculaChecksum(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        return {1.0, 1.0};
    }
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(TamanhoLeitura));
    Somas exato;
    bool emDouble = false;
    double x = 0;
    double s = 0;
    for (;;) {
        const qint64 lidos = arquivo.read(reinterpret_cast<char*>(buffer.data()), TamanhoLeitura);
        if (lidos < 0) {
            return {1.0, 1.0};
        }
        if (lidos == 0) {
            break;
        }
        const auto total = static_cast<std::uint64_t>(lidos);
        std::uint64_t pos = 0;
        while (!emDouble && pos < total) {
            const std::uint64_t n = std::min(TamanhoRun, total - pos);
            if (!CabeExato(exato, n)) {
                emDouble = true;
                x = static_cast<double>(exato.x);
                s = static_cast<double>(exato.s);
                break;
            }
            const Somas run = SomasDoRun(buffer.data() + pos, n);
            exato.s += n * exato.x + run.s;
            exato.x += run.x;
            pos += n;
        }
        for (; pos < total; ++pos) {
            x += buffer[pos];
            s += x;
        }
    }
    if (!emDouble) {
        x = static_cast<double>(exato.x);
        s = static_cast<double>(exato.s);
    }
    return {2047.0 * x - s, s - 2046.0 * x};
}

QString TextoChecksum(double valor) {
    if (std::isnan(valor)) {
        return QStringLiteral("NAN");
    }
    if (std::isinf(valor)) {
        return valor < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    }
    if (valor == std::trunc(valor) && std::fabs(valor) < 1e15) {
        return QString::number(static_cast<qint64>(valor));
    }
    // 15 significant digits, rounded once: "d.ddddddddddddddE+xx".
    char texto[40];
    std::snprintf(texto, sizeof texto, "%.14E", std::fabs(valor));
    QString digitos = QString::fromLatin1(texto, 1) + QString::fromLatin1(texto + 2, 14);
    const int expoente = std::atoi(texto + 17);
    while (digitos.size() > 1 && digitos.endsWith(QLatin1Char('0'))) {
        digitos.chop(1);
    }
    const QChar separador = QLatin1Char(',');
    QString resultado = valor < 0 ? QStringLiteral("-") : QString();
    if (expoente >= 15 || expoente < -5) {
        resultado += digitos.left(1);
        if (digitos.size() > 1) {
            resultado += separador + digitos.mid(1);
        }
        return resultado + QLatin1Char('E') + QString::number(expoente);
    }
    if (expoente < 0) {
        return resultado + QLatin1Char('0') + separador + QString(-expoente - 1, QLatin1Char('0')) +
               digitos;
    }
    const qsizetype inteiros = expoente + 1;
    if (digitos.size() <= inteiros) {
        return resultado + digitos + QString(inteiros - digitos.size(), QLatin1Char('0'));
    }
    return resultado + digitos.left(inteiros) + separador + digitos.mid(inteiros);
}

}  // namespace tavro
