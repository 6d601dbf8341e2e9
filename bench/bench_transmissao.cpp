// The transmission file of a large declaration (exemplo --instituicoes 20 --preencher), each
// figure beside raw work on the same bytes in the same run:
//   - the two checksums over the transmission file, beside a plain read of that file in the
//     same read size;
//   - building the transmission file (zip of the declaration file, then encryption, with their
//     files), beside zlib deflating the declaration's bytes in memory with the zip's settings
//     and nettle's raw Blowfish ECB over the deflated bytes.

#include "base/Ambiente.h"
#include "declaration/ArquivoDeclaracao.h"
#include "declaration/ExemploDeclaracao.h"
#include "shell/inicio/CarregaMetadados.h"
#include "transmission/ArquivoTransmissao.h"
#include "transmission/Checksum.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <nettle/blowfish.h>
#include <zlib.h>

#include <vector>

using namespace tavro;

namespace {

struct Contexto {
    QTemporaryDir tmp;
    QString declaracao;
    QString transmissao;
    QByteArray bytes;

    Contexto() {
        Ambiente ambiente;
        ambiente.pastaMetadados = QStringLiteral(TAVRO_PASTA_METADADOS "/");
        ambiente.pastaTrabalho = tmp.path() + QStringLiteral("/w/");
        ambiente.pastaArquivos = tmp.path() + QStringLiteral("/");
        QDir().mkpath(ambiente.pastaTrabalho);
        Metadados metadados;
        CarregaMetadados(ambiente, metadados);
        Declaracao d(metadados);
        ParametrosExemplo p;
        p.codigoMunicipio = 520870;
        p.instituicoes = 20;
        p.preencher = true;
        CriaExemplo(d, p);
        declaracao = tmp.path() + QStringLiteral("/M520870.xml");
        GravaDeclaracao(d, declaracao);
        QFile f(declaracao);
        f.open(QIODevice::ReadOnly);
        bytes = f.readAll();
        transmissao = PreparaArquivoTransmissao(declaracao, 520870, 2006, 6);
    }
};

Contexto& Ctx() {
    static Contexto c;
    return c;
}

qint64 Tamanho(const QString& arquivo) {
    return QFileInfo(arquivo).size();
}

}  // namespace

static void CalculaChecksum_ArquivoTransmissao(benchmark::State& estado) {
    const Contexto& c = Ctx();
    for (auto _ : estado) {
        benchmark::DoNotOptimize(CalculaChecksum(c.transmissao));
    }
    estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations()) * Tamanho(c.transmissao));
}
BENCHMARK(CalculaChecksum_ArquivoTransmissao)->Unit(benchmark::kMicrosecond)->UseRealTime();

static void Base_LeituraDoArquivo(benchmark::State& estado) {
    const Contexto& c = Ctx();
    std::vector<char> buffer(64 * 1024);
    for (auto _ : estado) {
        QFile f(c.transmissao);
        f.open(QIODevice::ReadOnly);
        qint64 total = 0;
        for (qint64 n; (n = f.read(buffer.data(), static_cast<qint64>(buffer.size()))) > 0;) {
            total += n;
        }
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(buffer.data());
    }
    estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations()) * Tamanho(c.transmissao));
}
BENCHMARK(Base_LeituraDoArquivo)->Unit(benchmark::kMicrosecond)->UseRealTime();

static void PreparaArquivoTransmissao_20Instituicoes(benchmark::State& estado) {
    const Contexto& c = Ctx();
    for (auto _ : estado) {
        PreparaArquivoTransmissao(c.declaracao, 520870, 2006, 6);
    }
    estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations()) * c.bytes.size());
}
BENCHMARK(PreparaArquivoTransmissao_20Instituicoes)->Unit(benchmark::kMillisecond)->UseRealTime();

static void Base_DeflateMaisBlowfishEcb(benchmark::State& estado) {
    const Contexto& c = Ctx();
    blowfish_ctx cifra;
    std::uint8_t chave[32];
    for (int i = 0; i < 32; ++i) {
        chave[i] = static_cast<std::uint8_t>(i * 37 + 11);
    }
    blowfish_set_key(&cifra, sizeof chave, chave);
    std::vector<std::uint8_t> comprimido(compressBound(static_cast<uLong>(c.bytes.size())) + 8);
    for (auto _ : estado) {
        // What the zip layer asks of zlib: raw deflate, level 9, the largest memory level.
        z_stream z{};
        deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(c.bytes.constData()));
        z.avail_in = static_cast<uInt>(c.bytes.size());
        z.next_out = comprimido.data();
        z.avail_out = static_cast<uInt>(comprimido.size());
        deflate(&z, Z_FINISH);
        const std::size_t n = (z.total_out + 7) / 8 * 8;
        deflateEnd(&z);
        blowfish_encrypt(&cifra, n, comprimido.data(), comprimido.data());
        benchmark::DoNotOptimize(comprimido.data());
        benchmark::ClobberMemory();
    }
    estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations()) * c.bytes.size());
}
BENCHMARK(Base_DeflateMaisBlowfishEcb)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
