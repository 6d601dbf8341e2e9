#include "transmission/Checksum.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace tavro {

namespace {

// The read size does not change the result; larger reads only cost fewer system calls.
constexpr qint64 TamanhoLeitura = 64 * 1024;
// Below this every double is an exact integer, so integer sums give the double loop's values.
constexpr std::uint64_t LimiteExato = std::uint64_t{1} << 53;
// A run this long keeps every 32-bit lane of the vector sums below 2^27.
constexpr std::uint64_t TamanhoRun = 64 * 1024;

struct Somas {
    std::uint64_t x = 0;
    std::uint64_t s = 0;
};

// x and s of a run alone, as if it started from x = s = 0: x = sum of b_i, s = sum of
// (n - i + 1) * b_i. The vector form takes the bytes in blocks of 32: the byte at position j of
// block c weighs 32 * (blocks after c) + (32 - j); the first term is 32 times the sum of the
// prefix sums of the blocks, the second a fixed weight per lane.
Somas SomasEscalar(const std::uint8_t* p, std::size_t n, Somas r = {}) {
    for (std::size_t i = 0; i < n; ++i) {
        r.x += p[i];
        r.s += r.x;
    }
    return r;
}

// The bytes after the vector part continue the run: each of them adds to x, then x to s.
Somas Continua(const std::uint8_t* p, std::size_t n, std::size_t feitos, Somas r) {
    return SomasEscalar(p + feitos, n - feitos, r);
}

#if defined(__x86_64__) && defined(__GNUC__)
// Over 32-byte blocks: sad adds each group of 8 bytes, maddubs multiplies the bytes by their
// weights and adds pairs in one step (at most 255 * 63, within a signed 16-bit lane).
__attribute__((target("avx2"))) Somas SomasAvx2(const std::uint8_t* p, std::size_t n) {
    const std::size_t blocos = n / 32;
    const __m256i zero = _mm256_setzero_si256();
    const __m256i pesosBytes =
        _mm256_setr_epi8(32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14,
                         13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1);
    const __m256i uns = _mm256_set1_epi16(1);
    __m256i soma = zero;
    __m256i prefixos = zero;
    __m256i pesos = zero;
    for (std::size_t c = 0; c < blocos; ++c) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32 * c));
        prefixos = _mm256_add_epi64(prefixos, soma);
        soma = _mm256_add_epi64(soma, _mm256_sad_epu8(v, zero));
        pesos =
            _mm256_add_epi32(pesos, _mm256_madd_epi16(_mm256_maddubs_epi16(v, pesosBytes), uns));
    }
    alignas(32) std::uint64_t s64[4];
    alignas(32) std::uint32_t s32[8];
    Somas r;
    _mm256_store_si256(reinterpret_cast<__m256i*>(s64), soma);
    r.x = s64[0] + s64[1] + s64[2] + s64[3];
    _mm256_store_si256(reinterpret_cast<__m256i*>(s64), prefixos);
    r.s = 32 * (s64[0] + s64[1] + s64[2] + s64[3]);
    _mm256_store_si256(reinterpret_cast<__m256i*>(s32), pesos);
    for (const std::uint32_t v : s32) {
        r.s += v;
    }
    return Continua(p, n, 32 * blocos, r);
}

// The same over 64-byte blocks, twice the bytes per instruction (weights 64..1: a pair of bytes
// stays within a signed 16-bit lane, at most 255 * 127).
__attribute__((target("avx512bw"))) Somas SomasAvx512(const std::uint8_t* p, std::size_t n) {
    const std::size_t blocos = n / 64;
    alignas(64) std::int8_t tabelaPesos[64];
    for (int j = 0; j < 64; ++j) {
        tabelaPesos[j] = static_cast<std::int8_t>(64 - j);
    }
    const __m512i pesosBytes = _mm512_load_si512(tabelaPesos);
    const __m512i zero = _mm512_setzero_si512();
    const __m512i uns = _mm512_set1_epi16(1);
    __m512i soma = zero;
    __m512i prefixos = zero;
    __m512i pesos = zero;
    for (std::size_t c = 0; c < blocos; ++c) {
        const __m512i v = _mm512_loadu_si512(p + 64 * c);
        prefixos = _mm512_add_epi64(prefixos, soma);
        soma = _mm512_add_epi64(soma, _mm512_sad_epu8(v, zero));
        pesos =
            _mm512_add_epi32(pesos, _mm512_madd_epi16(_mm512_maddubs_epi16(v, pesosBytes), uns));
    }
    alignas(64) std::uint64_t s64[8];
    alignas(64) std::uint32_t s32[16];
    Somas r;
    _mm512_store_si512(s64, soma);
    for (const std::uint64_t v : s64) {
        r.x += v;
    }
    _mm512_store_si512(s64, prefixos);
    for (const std::uint64_t v : s64) {
        r.s += v;
    }
    r.s *= 64;
    _mm512_store_si512(s32, pesos);
    for (const std::uint32_t v : s32) {
        r.s += v;
    }
    return Continua(p, n, 64 * blocos, r);
}
#endif

using FuncaoSomas = Somas (*)(const std::uint8_t*, std::size_t);

// The vector form where the processor has it, chosen once.
FuncaoSomas SomasDoRun() {
    const FuncaoSomas escalar = [](const std::uint8_t* p, std::size_t n) {
        return SomasEscalar(p, n);
    };
#if defined(__x86_64__) && defined(__GNUC__)
    static const FuncaoSomas escolhida = __builtin_cpu_supports("avx512bw") ? SomasAvx512
                                         : __builtin_cpu_supports("avx2")   ? SomasAvx2
                                                                            : escalar;
    return escolhida;
#else
    return escalar;
#endif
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

// The sums over the file's bytes, taken in any number of pieces.
class Acumulador {
public:
    void adiciona(const std::uint8_t* p, std::uint64_t total) {
        std::uint64_t pos = 0;
        while (!emDouble_ && pos < total) {
            const std::uint64_t n = std::min(TamanhoRun, total - pos);
            if (!CabeExato(exato_, n)) {
                emDouble_ = true;
                x_ = static_cast<double>(exato_.x);
                s_ = static_cast<double>(exato_.s);
                break;
            }
            const Somas run = somas_(p + pos, n);
            exato_.s += n * exato_.x + run.s;
            exato_.x += run.x;
            pos += n;
        }
        for (; pos < total; ++pos) {
            x_ += p[pos];
            s_ += x_;
        }
    }

    Checksum resultado() const {
        const double x = emDouble_ ? x_ : static_cast<double>(exato_.x);
        const double s = emDouble_ ? s_ : static_cast<double>(exato_.s);
        return {2047.0 * x - s, s - 2046.0 * x};
    }

private:
    FuncaoSomas somas_ = SomasDoRun();
    Somas exato_;
    bool emDouble_ = false;
    double x_ = 0;
    double s_ = 0;
};

}  // namespace

Checksum CalculaChecksum(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        return {1.0, 1.0};
    }
    Acumulador acumulador;
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(TamanhoLeitura));
    for (;;) {
        const qint64 lidos = arquivo.read(reinterpret_cast<char*>(buffer.data()), TamanhoLeitura);
        if (lidos < 0) {
            return {1.0, 1.0};
        }
        if (lidos == 0) {
            return acumulador.resultado();
        }
        acumulador.adiciona(buffer.data(), static_cast<std::uint64_t>(lidos));
    }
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
