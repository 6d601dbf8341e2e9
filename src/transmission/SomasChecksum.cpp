#include "transmission/SomasChecksum.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace tavro {

namespace {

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

// The weights of the bytes of a 256-byte step, below: 127 down to -128, one signed byte each.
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

// Over 256-byte steps of four 64-byte vectors. The byte at position j of step c weighs
// 256 * (steps after c) + (256 - j) = 256 * (steps after c) + (127 - j) + 129. dpbusd multiplies
// bytes by signed bytes and adds each group of four into a 32-bit lane of its accumulator, in
// one instruction: with the weights 127 - j it gives the middle term; with weights of 1, the
// running sums of each vector position, whose own running total, taken before each step, gives
// the first; the last is 129 * x. Because dpbusd accumulates, no separate addition follows it,
// which measured about a fifth faster than summing with sad as the form above does.
//
// A lane of the weighted sums grows by at most 4 * 255 * 128 a step, a lane of the running
// totals by at most 4 * 255 * (steps so far): over a run of 64 KB (256 steps) each lane, and the
// four accumulators of a kind together, stay below 2^31. Their lanes are added in 64 bits.
//
// The accumulators are kept as __v16si, the type the instruction works on: as __m512i, GCC
// copies them back and forth on every step.
__attribute__((target("avx512bw,avx512vnni"))) SomasRun SomasAvx512Vnni(const std::uint8_t* p,
                                                                        std::size_t n) {
    const std::size_t passos = n / 256;
    const __m512i pesos0 = _mm512_load_si512(Pesos.peso);
    const __m512i pesos1 = _mm512_load_si512(Pesos.peso + 64);
    const __m512i pesos2 = _mm512_load_si512(Pesos.peso + 128);
    const __m512i pesos3 = _mm512_load_si512(Pesos.peso + 192);
    const __m512i uns = _mm512_set1_epi8(1);
    __v16si ponderadas0 = {}, ponderadas1 = {}, ponderadas2 = {}, ponderadas3 = {};
    __v16si somas0 = {}, somas1 = {}, somas2 = {}, somas3 = {};
    __v16si prefixos0 = {}, prefixos1 = {}, prefixos2 = {}, prefixos3 = {};
    for (std::size_t c = 0; c < passos; ++c) {
        const std::uint8_t* q = p + 256 * c;
        const __m512i v0 = _mm512_loadu_si512(q);
        const __m512i v1 = _mm512_loadu_si512(q + 64);
        const __m512i v2 = _mm512_loadu_si512(q + 128);
        const __m512i v3 = _mm512_loadu_si512(q + 192);
        prefixos0 += somas0;
        prefixos1 += somas1;
        prefixos2 += somas2;
        prefixos3 += somas3;
        ponderadas0 = (__v16si)_mm512_dpbusd_epi32((__m512i)ponderadas0, v0, pesos0);
        ponderadas1 = (__v16si)_mm512_dpbusd_epi32((__m512i)ponderadas1, v1, pesos1);
        ponderadas2 = (__v16si)_mm512_dpbusd_epi32((__m512i)ponderadas2, v2, pesos2);
        ponderadas3 = (__v16si)_mm512_dpbusd_epi32((__m512i)ponderadas3, v3, pesos3);
        somas0 = (__v16si)_mm512_dpbusd_epi32((__m512i)somas0, v0, uns);
        somas1 = (__v16si)_mm512_dpbusd_epi32((__m512i)somas1, v1, uns);
        somas2 = (__v16si)_mm512_dpbusd_epi32((__m512i)somas2, v2, uns);
        somas3 = (__v16si)_mm512_dpbusd_epi32((__m512i)somas3, v3, uns);
    }
    alignas(64) std::int32_t ponderadas[16];
    alignas(64) std::uint32_t somas[16];
    alignas(64) std::uint32_t prefixos[16];
    _mm512_store_si512(ponderadas,
                       (__m512i)(ponderadas0 + ponderadas1 + ponderadas2 + ponderadas3));
    _mm512_store_si512(somas, (__m512i)(somas0 + somas1 + somas2 + somas3));
    _mm512_store_si512(prefixos, (__m512i)(prefixos0 + prefixos1 + prefixos2 + prefixos3));
    std::int64_t totalPonderadas = 0;
    std::uint64_t totalPrefixos = 0;
    SomasRun r;
    for (int i = 0; i < 16; ++i) {
        totalPonderadas += ponderadas[i];
        r.x += somas[i];
        totalPrefixos += prefixos[i];
    }
    r.s = 256 * totalPrefixos + 129 * r.x + static_cast<std::uint64_t>(totalPonderadas);
    return SomasEscalar(p + 256 * passos, n - 256 * passos, r);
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
