// Encrypting and decrypting a 16 MB file beside nettle's raw Blowfish over the same bytes in
// memory, all in wall-clock time. Compare the bytes_per_second columns.
//
// Encryption chains every block on the cipher block before it, so it runs one block at a
// time at the cipher's latency (about 10 cycles a round here: byte extraction, an S-box load,
// then add, xor, add, xor), while raw ECB lets the processor overlap independent blocks.
// Decryption knows every chain value in advance and deciphers whole runs at once.
// File encryption reads ahead and writes behind on a second thread, so its figure is close to
// the in-memory chained run's; decryption reads and writes on its own thread.
//
// Each timed call writes a new file: the previous one is removed outside the timing. Replacing
// an existing file makes ext4 start writing the new data out at the rename (its protection
// against empty files after a crash), which adds a disk-bound wait that is not ours to measure.

#include "transmission/CifraBlowfish.h"
#include "transmission/Criptografia.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <nettle/blowfish.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

using namespace tavro;

namespace {

constexpr qsizetype Tamanho = 16 * 1024 * 1024;

QByteArray Dados() {
    QByteArray dados(Tamanho, Qt::Uninitialized);
    QRandomGenerator gerador(2006);
    for (char& b : dados) {
        b = static_cast<char>(gerador.bounded(256));
    }
    return dados;
}

// The plain file and its encryption, made once for the whole run.
struct Arquivos {
    QTemporaryDir pasta;
    QString claro = pasta.filePath(QStringLiteral("claro.zip"));
    QString cifrado = pasta.filePath(QStringLiteral("cifrado.cml"));
    QString saida = pasta.filePath(QStringLiteral("saida"));

    Arquivos() {
        QFile f(claro);
        f.open(QIODevice::WriteOnly);
        f.write(Dados());
        f.close();
        CriptografaArquivo(claro, cifrado);
    }
};

Arquivos& Comum() {
    static Arquivos arquivos;
    return arquivos;
}

struct Memoria {
    blowfish_ctx ctx;
    std::vector<std::uint8_t> entrada;
    std::vector<std::uint8_t> saida;
    Memoria() : entrada(Tamanho), saida(Tamanho) {
        const QByteArray dados = Dados();
        std::copy(dados.begin(), dados.end(), entrada.begin());
        std::uint8_t chave[32];
        for (int i = 0; i < 32; ++i) {
            chave[i] = static_cast<std::uint8_t>(i * 37 + 11);
        }
        blowfish_set_key(&ctx, sizeof chave, chave);
    }
};

void Bytes(benchmark::State& estado) {
    estado.SetBytesProcessed(static_cast<std::int64_t>(estado.iterations()) * Tamanho);
}

void RemoveSaida(benchmark::State& estado, const QString& saida) {
    estado.PauseTiming();
    QFile::remove(saida);
    estado.ResumeTiming();
}

}  // namespace

static void CriptografaArquivo_16MB(benchmark::State& estado) {
    Arquivos& a = Comum();
    for (auto _ : estado) {
        CriptografaArquivo(a.claro, a.saida);
        RemoveSaida(estado, a.saida);
    }
    Bytes(estado);
}

static void Base_BlowfishEcbCifra_16MB(benchmark::State& estado) {
    Memoria m;
    for (auto _ : estado) {
        blowfish_encrypt(&m.ctx, Tamanho, m.saida.data(), m.entrada.data());
        benchmark::DoNotOptimize(m.saida.data());
        benchmark::ClobberMemory();
    }
    Bytes(estado);
}

// The program's own chained encryption over the same bytes in memory, in 1025-byte runs, without
// files: how much of the file form's time is the chain itself.
static void CifraEncadeadaEmMemoria_16MB(benchmark::State& estado) {
    Memoria m;
    std::uint8_t chave[32];
    for (int i = 0; i < 32; ++i) {
        chave[i] = static_cast<std::uint8_t>(i * 37 + 11);
    }
    const CifraBlowfish cifra(chave, sizeof chave);
    for (auto _ : estado) {
        BlocoBlowfish c = cifra.valorInicial();
        for (qsizetype pos = 0; pos < Tamanho; pos += 1025) {
            const auto n = static_cast<std::size_t>(std::min<qsizetype>(1025, Tamanho - pos));
            CifraEncadeado(cifra, c, &m.entrada[pos], &m.saida[pos], n);
        }
        benchmark::DoNotOptimize(m.saida.data());
        benchmark::ClobberMemory();
    }
    Bytes(estado);
}

static void DescriptografaArquivo_16MB(benchmark::State& estado) {
    Arquivos& a = Comum();
    for (auto _ : estado) {
        DescriptografaArquivo(a.cifrado, a.saida);
        RemoveSaida(estado, a.saida);
    }
    Bytes(estado);
}

static void Base_BlowfishEcbDecifra_16MB(benchmark::State& estado) {
    Memoria m;
    for (auto _ : estado) {
        blowfish_decrypt(&m.ctx, Tamanho, m.saida.data(), m.entrada.data());
        benchmark::DoNotOptimize(m.saida.data());
        benchmark::ClobberMemory();
    }
    Bytes(estado);
}

BENCHMARK(CriptografaArquivo_16MB)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(Base_BlowfishEcbCifra_16MB)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(CifraEncadeadaEmMemoria_16MB)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(DescriptografaArquivo_16MB)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(Base_BlowfishEcbDecifra_16MB)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

BENCHMARK_MAIN();
