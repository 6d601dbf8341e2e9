// The whole verification of a large declaration (exemplo --instituicoes 20 --preencher): the
// consolidation, the totals confirmation (answered Yes) and every rule of the eight groups;
// beside the baseline of the same run: the consolidation plus reading every calculated value
// once. Target: the verification within 1.5 times the baseline (the rules must be lookups, not
// walks of the tree per rule).
//
// Nothing is kept between iterations that a user's first run would pay: each iteration
// consolidates again and builds its own calculated values and tree index.

#include "ExemploGrande.h"

#include "base/InteracaoUsuario.h"
#include "calc/CatalogoValores.h"
#include "calc/ValoresCalculados.h"
#include "declaration/FonteCalculoDeclaracao.h"
#include "verification/Verificacao.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace tavro;

namespace {

// The user who reads the totals and answers Yes, without printing anything.
class InteracaoSilenciosa : public InteracaoUsuario {
public:
    Resposta pergunta(const QString&, Botoes, Icone, Resposta) override { return Resposta::Sim; }
    void mensagem(Icone, const QString&) override {}
    QString escolheArquivoAbrir(const QString&, const QString&, const QString&) override {
        return {};
    }
    QString escolheArquivoSalvar(const QString&, const QString&, const QString&) override {
        return {};
    }
};

struct Contexto : ExemploGrande {
    InteracaoSilenciosa interacao;

    Contexto() { DefineInteracao(&interacao); }
};

Contexto& Ctx() {
    static Contexto c;
    return c;
}

}  // namespace

static void Verificacao_20Instituicoes(benchmark::State& estado) {
    Contexto& c = Ctx();
    int criticas = 0;
    for (auto _ : estado) {
        Verificacao v(*c.declaracao);
        if (!v.executa()) {
            estado.SkipWithError("verificação interrompida");
            break;
        }
        criticas = static_cast<int>(v.criticas().size());
        benchmark::DoNotOptimize(v.totalPendencias());
    }
    estado.counters["criticas"] = criticas;
}
BENCHMARK(Verificacao_20Instituicoes)->Unit(benchmark::kMillisecond);

// The raw baseline: the consolidation and one read of every calculated value.
static void Base_ConsolidacaoEValores(benchmark::State& estado) {
    Contexto& c = Ctx();
    for (auto _ : estado) {
        FonteCalculoDeclaracao fonte(*c.declaracao);
        fonte.consolida();
        TValoresCalculados valores(c.declaracao->arvore(), fonte);
        double soma = 0.0;
        for (int i = 0; i < QuantidadeValores; ++i) {
            soma += valores.valor(ValorDoIndice(i));
        }
        benchmark::DoNotOptimize(soma);
    }
    estado.counters["valores"] = QuantidadeValores;
}
BENCHMARK(Base_ConsolidacaoEValores)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
