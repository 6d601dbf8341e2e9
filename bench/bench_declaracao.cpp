// Opening and saving a large declaration (exemplo --instituicoes 20 --preencher), each beside
// the raw work on the same file in the same run: pugixml parsing plus a walk of every node, and
// pugixml building the same element tree and saving it.

#include "ExemploGrande.h"

#include "base/InteracaoUsuario.h"
#include "declaration/ArquivoDeclaracao.h"
#include "declaration/FluxoDeclaracao.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <sstream>

using namespace tavro;

namespace {

struct Contexto : ExemploGrande {
    QString arquivo;
    QByteArray bytes;

    Contexto() {
        arquivo = tmp.path() + QStringLiteral("/M520870.xml");
        GravaDeclaracao(*declaracao, arquivo);
        QFile f(arquivo);
        f.open(QIODevice::ReadOnly);
        bytes = f.readAll();
    }
};

Contexto& Ctx() {
    static Contexto c;
    return c;
}

size_t Percorre(pugi::xml_node n) {
    size_t total = 1;
    for (pugi::xml_node f = n.first_child(); f; f = f.next_sibling()) {
        total += Percorre(f);
    }
    return total;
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
        QFile f(c.arquivo);
        f.open(QIODevice::ReadOnly);
        const QByteArray b = f.readAll();
        pugi::xml_document doc;
        doc.load_buffer(b.constData(), static_cast<size_t>(b.size()));
        benchmark::DoNotOptimize(Percorre(doc));
    }
    estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations()) * c.bytes.size());
}
BENCHMARK(Base_AnalisaEPercorreXml)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
