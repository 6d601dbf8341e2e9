// Opening and saving a large declaration (exemplo --instituicoes N --preencher), each beside
// the raw work on the same file in the same run: pugixml parsing plus a walk of every node, and
// pugixml building the same element tree and saving it.
//
// Two opens are measured. The steady state (Abrir) opens again and again on metadata whose
// tables were parsed by the previous iterations. The first open of a run (AbrirPrimeiraVez),
// the one the user waits for, gets before every iteration (untimed) metadata loaded anew as
// start-up leaves it and caches filled with other data; its baseline
// (Base_AnalisaEPercorreXmlFrio) gets the same preparation, so the two compare like for like.
// Both are timed in real time, what the user waits for: the first open reads the municipality's
// reference figures on a second thread, which the opening thread's CPU time would leave out.
// Both run at 1, 20 and 100 institutions: the cost must grow linearly with the file.

#include "ExemploGrande.h"

#include "base/InteracaoUsuario.h"
#include "declaration/ArquivoDeclaracao.h"
#include "declaration/FluxoDeclaracao.h"
#include "shell/inicio/CarregaMetadados.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <map>
#include <sstream>

using namespace tavro;

namespace {

struct Contexto : ExemploGrande {
    QString arquivo;
    QByteArray bytes;

    explicit Contexto(int instituicoes) : ExemploGrande(instituicoes) {
        arquivo = tmp.path() + QStringLiteral("/M520870.xml");
        GravaDeclaracao(*declaracao, arquivo);
        QFile f(arquivo);
        f.open(QIODevice::ReadOnly);
        bytes = f.readAll();
    }
};

// One context per institution count, built once; only the 20-institution one keeps its
// declaration in memory (the save benchmark writes it).
Contexto& Ctx(int instituicoes = 20) {
    static std::map<int, std::unique_ptr<Contexto>> contextos;
    auto& c = contextos[instituicoes];
    if (!c) {
        c = std::make_unique<Contexto>(instituicoes);
        if (instituicoes != 20) {
            c->declaracao.reset();
        }
    }
    return *c;
}

size_t Percorre(pugi::xml_node n) {
    size_t total = 1;
    for (pugi::xml_node f = n.first_child(); f; f = f.next_sibling()) {
        total += Percorre(f);
    }
    return total;
}

// The raw baseline of an open: read the file, parse it, visit every node.
size_t AnalisaEPercorre(const QString& arquivo) {
    QFile f(arquivo);
    f.open(QIODevice::ReadOnly);
    const QByteArray b = f.readAll();
    pugi::xml_document doc;
    doc.load_buffer(b.constData(), static_cast<size_t>(b.size()));
    return Percorre(doc);
}

// Writes over a buffer larger than the processor's caches, so that what the previous
// iteration left in them does not help the next one.
void EsvaziaCaches() {
    static std::vector<char> lixo(64 << 20);
    for (size_t i = 0; i < lixo.size(); i += 64) {
        lixo[i] = static_cast<char>(lixo[i] + 1);
    }
    benchmark::DoNotOptimize(lixo.data());
    benchmark::ClobberMemory();
}

// What a fresh run holds before its first open: its own new work folder, as start-up makes one,
// with the packages unpacked and the tables start-up reads loaded anew; nothing parsed or
// extracted by an earlier open survives.
struct Execucao {
    QTemporaryDir pasta;
    Metadados metadados;  // destroyed before the folder it reads from
};

std::unique_ptr<Execucao> ExecucaoNova(const Contexto& c) {
    auto e = std::make_unique<Execucao>();
    Ambiente ambiente = c.ambiente;
    ambiente.pastaTrabalho = e->pasta.path() + QStringLiteral("/");
    CarregaMetadados(ambiente, e->metadados);
    EsvaziaCaches();
    return e;
}

}  // namespace

static void Salvar(benchmark::State& estado) {
    Contexto& c = Ctx();
    for (auto _ : estado) {
        GravaDeclaracao(*c.declaracao, c.arquivo);
    }
    estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations()) * c.bytes.size());
}
BENCHMARK(Salvar)->Unit(benchmark::kMillisecond);

static void Base_ConstroiESalvaXml(benchmark::State& estado) {
    Contexto& c = Ctx();
    pugi::xml_document modelo;
    modelo.load_buffer(c.bytes.constData(), static_cast<size_t>(c.bytes.size()));
    for (auto _ : estado) {
        pugi::xml_document doc;
        for (pugi::xml_node n = modelo.first_child(); n; n = n.next_sibling()) {
            doc.append_copy(n);
        }
        std::ostringstream s;
        doc.save(s, "", pugi::format_raw);
        QSaveFile f(c.arquivo + QStringLiteral(".base"));
        f.open(QIODevice::WriteOnly);
        const std::string t = s.str();
        f.write(t.data(), static_cast<qint64>(t.size()));
        f.commit();
    }
    estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations()) * c.bytes.size());
}
BENCHMARK(Base_ConstroiESalvaXml)->Unit(benchmark::kMillisecond);

static void Abrir(benchmark::State& estado) {
    Contexto& c = Ctx();
    InteracaoConsole silenciosa;
    DefineInteracao(&silenciosa);
    for (auto _ : estado) {
        std::unique_ptr<Declaracao> d;
        AbreDeclaracao(d, c.metadados, c.arquivo, c.ambiente.pastaArquivos);
        benchmark::DoNotOptimize(d.get());
    }
    DefineInteracao(nullptr);
    estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations()) * c.bytes.size());
}
BENCHMARK(Abrir)->Unit(benchmark::kMillisecond);

static void Base_AnalisaEPercorreXml(benchmark::State& estado) {
    Contexto& c = Ctx();
    for (auto _ : estado) {
        benchmark::DoNotOptimize(AnalisaEPercorre(c.arquivo));
    }
    estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations()) * c.bytes.size());
}
BENCHMARK(Base_AnalisaEPercorreXml)->Unit(benchmark::kMillisecond);

static void AbrirPrimeiraVez(benchmark::State& estado) {
    Contexto& c = Ctx(static_cast<int>(estado.range(0)));
    InteracaoConsole silenciosa;
    DefineInteracao(&silenciosa);
    for (auto _ : estado) {
        estado.PauseTiming();
        std::unique_ptr<Execucao> m = ExecucaoNova(c);
        std::unique_ptr<Declaracao> d;
        estado.ResumeTiming();
        AbreDeclaracao(d, m->metadados, c.arquivo, c.ambiente.pastaArquivos);
        benchmark::DoNotOptimize(d.get());
        estado.PauseTiming();
        d.reset();
        m.reset();
        estado.ResumeTiming();
    }
    DefineInteracao(nullptr);
    estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations()) * c.bytes.size());
}
BENCHMARK(AbrirPrimeiraVez)
    ->Arg(1)
    ->Arg(20)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

static void Base_AnalisaEPercorreXmlFrio(benchmark::State& estado) {
    Contexto& c = Ctx(static_cast<int>(estado.range(0)));
    for (auto _ : estado) {
        estado.PauseTiming();
        std::unique_ptr<Execucao> m = ExecucaoNova(c);
        estado.ResumeTiming();
        benchmark::DoNotOptimize(AnalisaEPercorre(c.arquivo));
        estado.PauseTiming();
        m.reset();
        estado.ResumeTiming();
    }
    estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations()) * c.bytes.size());
}
BENCHMARK(Base_AnalisaEPercorreXmlFrio)
    ->Arg(1)
    ->Arg(20)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
