#include "transmission/SomasChecksum.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace tavro {

namespace {

// The plain loop, continuing from `r`: the vector forms finish their last bytes with it.
SomasRun SomasEscalar(const std::uint8_t* p, std::size_t n, SomasRun r) {
    for (std::size_t i = 0; i < n; ++i) {
        r.x += p[i];
        r.s += r.x;
    }
    return r;
}

SomasRun SomasSimples(const std::uint8_t* p, std::size_t n) {
    return SomasEscalar(p, n, {});
}

#if defined(__x86_64__) && defined(__GNUC__)
// Over 32-byte blocks: the byte at position j of block c weighs 32 * (blocks after c) + (32 - j).
// The first term is 32 times the sum of the running block sums (sad adds each group of 8 bytes);
// the second, maddubs multiplies the bytes by fixed weights and adds pairs in one step (at most
// 255 * 63, within a signed 16-bit lane).
__attribute__((target("avx2"))) SomasRun SomasAvx2(const std::uint8_t* p, std::size_t n) {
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
    SomasRun r;
    _mm256_store_si256(reinterpret_cast<__m256i*>(s64), soma);
    r.x = s64[0] + s64[1] + s64[2] + s64[3];
    _mm256_store_si256(reinterpret_cast<__m256i*>(s64), prefixos);
    r.s = 32 * (s64[0] + s64[1] + s64[2] + s64[3]);
    _mm256_store_si256(reinterpret_cast<__m256i*>(s32), pesos);
    for (const std::uint32_t v : s32) {
        r.s += v;
    }
    return SomasEscalar(p + 32 * blocos, n - 32 * blocos, r);
}

// The weights of 256 bytes in a step, below: 127 down to -128, one signed byte each.
struct PesosPasso {
    alignas(64) std::int8_t peso[256];
};

constexpr PesosPasso FazPesosPasso() {
    PesosPasso p{};
    for (int j = 0; j < 256; ++j) {
        p.peso[j] = static_cast<std::int8_t>(127 - j);
    }
    return p;
}

constexpr PesosPasso Pesos = FazPesosPasso();

// Over 512-byte steps of eight 64-byte vectors. The byte at offset o of step c weighs
// 512 * (steps after c) + (512 - o), and 512 - o = (127 - o % 256) + 129 + (256 if o < 256).
// dpbusd multiplies bytes by signed bytes and adds each group of four into a 32-bit lane of its
// accumulator, in one instruction: with the weights 127 - o % 256 it gives the first part of the
// step's own weights; with weights of 1, the running sums of the vectors, whose own running
// total, taken before each step, gives the steps after. The rest comes from the final sums: 129
// times all of them, 256 times those of the first half of each step. Because dpbusd accumulates,
// no separate addition follows it; the running sums take two vectors each, so one addition a
// step serves two of them, while two chains of the multiplications still fit in a step.
//
// A lane of the weighted sums grows by at most 4 * 255 * 128 a step, a lane of the running sums
// by 2 * 4 * 255 and of their running total by that times the steps so far: over a run of 64 KB
// (128 steps) each lane, and the accumulators of a kind together, stay below 2^31. Their lanes
// are added in 64 bits.
//
// The accumulators are kept as __v16si, the type the instruction works on: as __m512i, GCC
// copies them back and forth on every step.
__attribute__((target("avx512bw,avx512vnni"))) SomasRun SomasAvx512Vnni(const std::uint8_t* p,
                                                                        std::size_t n) {
    const std::size_t passos = n / 512;
    const __m512i pesos0 = _mm512_load_si512(Pesos.peso);
    const __m512i pesos1 = _mm512_load_si512(Pesos.peso + 64);
    const __m512i pesos2 = _mm512_load_si512(Pesos.peso + 128);
    const __m512i pesos3 = _mm512_load_si512(Pesos.peso + 192);
    const __m512i uns = _mm512_set1_epi8(1);
    __v16si ponderadas0 = {}, ponderadas1 = {}, ponderadas2 = {}, ponderadas3 = {};
    __v16si ponderadas4 = {}, ponderadas5 = {}, ponderadas6 = {}, ponderadas7 = {};
    __v16si somas01 = {}, somas23 = {}, somas45 = {}, somas67 = {};
    __v16si prefixos01 = {}, prefixos23 = {}, prefixos45 = {}, prefixos67 = {};
    for (std::size_t c = 0; c < passos; ++c) {
        const std::uint8_t* q = p + 512 * c;
        const __m512i v0 = _mm512_loadu_si512(q);
        const __m512i v1 = _mm512_loadu_si512(q + 64);
        const __m512i v2 = _mm512_loadu_si512(q + 128);
        const __m512i v3 = _mm512_loadu_si512(q + 192);
        const __m512i v4 = _mm512_loadu_si512(q + 256);
        const __m512i v5 = _mm512_loadu_si512(q + 320);
        const __m512i v6 = _mm512_loadu_si512(q + 384);
        const __m512i v7 = _mm512_loadu_si512(q + 448);
        prefixos01 += somas01;
        prefixos23 += somas23;
        prefixos45 += somas45;
        prefixos67 += somas67;
        ponderadas0 = (__v16si)_mm512_dpbusd_epi32((__m512i)ponderadas0, v0, pesos0);
        ponderadas1 = (__v16si)_mm512_dpbusd_epi32((__m512i)ponderadas1, v1, pesos1);
        ponderadas2 = (__v16si)_mm512_dpbusd_epi32((__m512i)ponderadas2, v2, pesos2);
        ponderadas3 = (__v16si)_mm512_dpbusd_epi32((__m512i)ponderadas3, v3, pesos3);
        ponderadas4 = (__v16si)_mm512_dpbusd_epi32((__m512i)ponderadas4, v4, pesos0);
        ponderadas5 = (__v16si)_mm512_dpbusd_epi32((__m512i)ponderadas5, v5, pesos1);
        ponderadas6 = (__v16si)_mm512_dpbusd_epi32((__m512i)ponderadas6, v6, pesos2);
        ponderadas7 = (__v16si)_mm512_dpbusd_epi32((__m512i)ponderadas7, v7, pesos3);
        somas01 = (__v16si)_mm512_dpbusd_epi32((__m512i)somas01, v0, uns);
        somas23 = (__v16si)_mm512_dpbusd_epi32((__m512i)somas23, v2, uns);
        somas45 = (__v16si)_mm512_dpbusd_epi32((__m512i)somas45, v4, uns);
        somas67 = (__v16si)_mm512_dpbusd_epi32((__m512i)somas67, v6, uns);
        somas01 = (__v16si)_mm512_dpbusd_epi32((__m512i)somas01, v1, uns);
        somas23 = (__v16si)_mm512_dpbusd_epi32((__m512i)somas23, v3, uns);
        somas45 = (__v16si)_mm512_dpbusd_epi32((__m512i)somas45, v5, uns);
        somas67 = (__v16si)_mm512_dpbusd_epi32((__m512i)somas67, v7, uns);
    }
    alignas(64) std::int32_t lanesPonderadas[16];
    alignas(64) std::uint32_t lanesPrimeiraMetade[16];
    alignas(64) std::uint32_t lanesSegundaMetade[16];
    alignas(64) std::uint32_t lanesPrefixos[16];
    _mm512_store_si512(lanesPonderadas,
                       (__m512i)(ponderadas0 + ponderadas1 + ponderadas2 + ponderadas3 +
                                 ponderadas4 + ponderadas5 + ponderadas6 + ponderadas7));
    _mm512_store_si512(lanesPrimeiraMetade, (__m512i)(somas01 + somas23));
    _mm512_store_si512(lanesSegundaMetade, (__m512i)(somas45 + somas67));
    _mm512_store_si512(lanesPrefixos, (__m512i)(prefixos01 + prefixos23 + prefixos45 + prefixos67));
    std::int64_t totalPonderadas = 0;
    std::uint64_t primeiraMetade = 0;
    std::uint64_t segundaMetade = 0;
    std::uint64_t totalPrefixos = 0;
    for (int i = 0; i < 16; ++i) {
        totalPonderadas += lanesPonderadas[i];
        primeiraMetade += lanesPrimeiraMetade[i];
        segundaMetade += lanesSegundaMetade[i];
        totalPrefixos += lanesPrefixos[i];
    }
    SomasRun r;
    r.x = primeiraMetade + segundaMetade;
    r.s = 512 * totalPrefixos + 129 * r.x + 256 * primeiraMetade +
          static_cast<std::uint64_t>(totalPonderadas);
    return SomasEscalar(p + 512 * passos, n - 512 * passos, r);
}
#endif

}  // namespace

std::vector<FuncaoSomasRun> FormasSomasRun() {
    std::vector<FuncaoSomasRun> formas;
#if defined(__x86_64__) && defined(__GNUC__)
    if (__builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vnni")) {
        formas.push_back(SomasAvx512Vnni);
    }
    if (__builtin_cpu_supports("avx2")) {
        formas.push_back(SomasAvx2);
    }
#endif
    formas.push_back(SomasSimples);
    return formas;
}

FuncaoSomasRun SomasRunMaisRapida() {
    static const FuncaoSomasRun escolhida = FormasSomasRun().front();
    return escolhida;
}

}  // namespace tavro
