// The exact decimal sum that keeps parent rows beside the binary addition it replaces.

#include "base/ConvencoesLocais.h"
#include "base/Numeros.h"

#include <benchmark/benchmark.h>

using namespace tavro;

// The Brazilian conventions are set first because the operands use a decimal comma. Each result is
// fed back as the next total, so every call works on a fresh value.
static void SomaDecimal_Texto(benchmark::State& estado) {
    DefineConvencoes(ConvencoesLocais::Brasileiras());
    QString total = QStringLiteral("1234567,89");
    for (auto _ : estado) {
        total = SomaDecimal(total, QStringLiteral("10,50"), QStringLiteral("11,75"));
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(SomaDecimal_Texto);

// This is the same step in binary arithmetic. DoNotOptimize keeps the compiler from folding the
// loop away.
static void Base_SomaDouble(benchmark::State& estado) {
    double total = 1234567.89;
    for (auto _ : estado) {
        total = total - 10.50 + 11.75;
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(Base_SomaDouble);

// v grows by 0.01 each iteration, so no call formats the same value twice.
static void FormataValor_Texto(benchmark::State& estado) {
    DefineConvencoes(ConvencoesLocais::Brasileiras());
    double v = 1234567.891;
    for (auto _ : estado) {
        benchmark::DoNotOptimize(FormataValor(v));
        v += 0.01;
    }
}
BENCHMARK(FormataValor_Texto);

BENCHMARK_MAIN();
