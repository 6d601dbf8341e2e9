// Typing into a deep spreadsheet: 10 000 edits of leaf cells, each running the whole edit
// procedure (blocked-cell test, the difference added to every ancestor, accumulators
// recomputed, has-values kept), beside a plain loop of 10 000 SomaDecimal calls. The same edits
// are measured twice: on a folder alone, and on the folder in an open declaration with the undo
// history recording, as the program types (each edit journalled and pushed as a step, the
// oldest steps dropped past the limit).
//
// The folder: two top rows, each row with three children down to level 5 (728 rows, 486
// leaves, five ancestors above every leaf), five columns, three accumulators of four terms.

#include "base/ConvencoesLocais.h"
#include "base/Numeros.h"
#include "declaration/Declaracao.h"
#include "model/Metadados.h"
#include "model/Pasta.h"
#include "model/TabelaTexto.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

using namespace tavro;

namespace {

constexpr int Edicoes = 10000;
constexpr int Profundidade = 5;

void PreencheMetadados(TdtmClassesCDS& md) {
    QByteArray itens =
        "NUM_ANO:integer\tNUM_PERI:integer\tCOD_PAST:integer\tCOD_ITEM:integer\t"
        "NUM_ORDE:integer\tCOD_ITEM_PAI:integer\tNUM_NIVE:integer\tCOD_EXIB:string:12\t"
        "NOM_ITEM:string:200\tNOM_ABRV:string:110\tDES_ITEM:string:3000\tNUM_HELP:integer\n";
    int codigo = 0;
    std::function<void(int, int)> linha = [&](int pai, int nivel) {
        const int meu = ++codigo;
        itens += QStringLiteral("2006\t6\t1\t%1\t%1\t%2\t%3\t%4\tConta %1\t\t\t0\n")
                     .arg(meu)
                     .arg(pai == 0 ? QStringLiteral("\\N") : QString::number(pai))
                     .arg(nivel)
                     .arg(30000000000LL + meu)
                     .toUtf8();
        if (nivel < Profundidade) {
            for (int i = 0; i < 3; ++i) {
                linha(meu, nivel + 1);
            }
        }
    };
    linha(0, 0);
    linha(0, 0);
    md.cdsPastaItem.defineDados(LeTabelaTexto(itens, QStringLiteral("itens")));

    QByteArray colunas =
        "NUM_ANO:integer\tNUM_PERI:integer\tCOD_PAST:integer\tCOD_COLU:integer\t"
        "NOM_COLU:string:20\tNUM_ORDE:integer\tIDN_CLAS:string:2\n";
    const char* classes[] = {"DA", "DE", "DL", "DP", "DO"};
    for (int c = 0; c < 5; ++c) {
        colunas += QStringLiteral("2006\t6\t1\t%1\tColuna %1\t%1\t%2\n")
                       .arg(c + 1)
                       .arg(QLatin1String(classes[c]))
                       .toUtf8();
    }
    md.cdsPastaColuna.defineDados(LeTabelaTexto(colunas, QStringLiteral("colunas")));

    md.cdsPastaAcum.defineDados(
        LeTabelaTexto("NUM_ANO:integer\tNUM_PERI:integer\tCOD_PAST:integer\tCOD_ACUM:integer\t"
                      "NOM_ACUM:string:100\tDES_ACUM:string:2000\tNUM_ORDE:integer\n"
                      "2006\t6\t1\t3\tTOTAL\t\t1\n"
                      "2006\t6\t1\t4\tTOTAL SEM INATIVOS\t\t2\n"
                      "2006\t6\t1\t5\tDIFERENCA\t\t3\n",
                      QStringLiteral("acumuladores")));
    // Top rows are 1 and 365; their first children 2 and 366.
    md.cdsPastaAcumForm.defineDados(
        LeTabelaTexto("COD_ACUM:integer\tIDN_OPER:string:1\tCOD_ITEM:integer\tNUM_ORDE:integer\n"
                      "3\t+\t1\t1\n3\t+\t365\t2\n3\t-\t6\t3\n3\t+\t700\t4\n"
                      "4\t+\t2\t1\n4\t+\t366\t2\n4\t-\t3\t3\n4\t-\t367\t4\n"
                      "5\t+\t1\t1\n5\t-\t365\t2\n5\t+\t120\t3\n5\t-\t9999\t4\n",
                      QStringLiteral("formulas")));
    md.cdsPastaCelInib.defineDados(
        LeTabelaTexto("NUM_ANO:integer\tNUM_PERI:integer\tCOD_PAST:integer\tCOD_ITEM:integer\t"
                      "COD_COLU:integer\n2006\t6\t1\t1\t5\n",
                      QStringLiteral("inibidas")));
}

// The edits: column, leaf and text of edit k.
struct Digitacao {
    std::vector<int> folhas;  // item positions of the leaves
    std::vector<QString> textos;

    explicit Digitacao(const TPasta& pasta) {
        for (int i = 0; i < pasta.itens().quantidade(); ++i) {
            if (!pasta.itens().temFilhos(i)) {
                folhas.push_back(i);
            }
        }
        for (int i = 0; i < 97; ++i) {
            textos.push_back(FormataNumero(1000.0 + i * 37.13, QStringLiteral("0.00")));
        }
    }

    void digita(TPasta& pasta, size_t& k) const {
        const int colunas = pasta.colunas().quantidade();
        for (int e = 0; e < Edicoes; ++e, ++k) {
            pasta.defineCelula(static_cast<int>(k % colunas), folhas[(k * 7) % folhas.size()],
                               textos[k % textos.size()], true);
        }
    }
};

std::unique_ptr<TPasta> NovaPasta() {
    auto pasta = std::make_unique<TPasta>();
    pasta->defineAno(2006);
    pasta->definePeriodo(6);
    pasta->defineCodigo(1);
    pasta->defineTipoPasta(QStringLiteral("E"));
    return pasta;
}

struct Planilha {
    TdtmClassesCDS md;
    std::unique_ptr<TPasta> pasta = NovaPasta();

    Planilha() {
        PreencheMetadados(md);
        pasta->carrega(md);
    }
};

// The folder in the tree of an open declaration, the history recording.
struct PlanilhaDeclarada {
    Metadados md;
    std::unique_ptr<Declaracao> declaracao;
    TPasta* pasta = nullptr;

    PlanilhaDeclarada() {
        md.ano = 2006;
        md.periodo = 6;
        PreencheMetadados(md.classes);
        declaracao = std::make_unique<Declaracao>(md);
        TArvore& arvore = declaracao->arvore();
        arvore.adiciona(NovaPasta());
        pasta = arvore.pasta(0);
        pasta->carrega();
        arvore.instalaNotificacoes(declaracao->notificacaoPastas());
        declaracao->reiniciaHistorico();
    }
};

// The measured loop, the same in both settings.
void Mede(benchmark::State& estado, TPasta& pasta) {
    const Digitacao edicoes(pasta);
    size_t k = 0;
    for (auto _ : estado) {
        edicoes.digita(pasta, k);
    }
    benchmark::DoNotOptimize(pasta.celulaAcumulador(0, 0));
    estado.counters["edicoes"] = Edicoes;
}

void Edicao_PastaProfunda(benchmark::State& estado) {
    DefineConvencoes(ConvencoesLocais::Brasileiras());
    Planilha p;
    Mede(estado, *p.pasta);
    estado.counters["ancestrais"] = Profundidade;
}
BENCHMARK(Edicao_PastaProfunda)->Unit(benchmark::kMillisecond);

void Edicao_PastaProfundaComHistorico(benchmark::State& estado) {
    DefineConvencoes(ConvencoesLocais::Brasileiras());
    PlanilhaDeclarada p;
    Mede(estado, *p.pasta);
    estado.counters["passos"] = p.declaracao->historico().quantidade();
}
BENCHMARK(Edicao_PastaProfundaComHistorico)->Unit(benchmark::kMillisecond);

void Base_SomaDecimal(benchmark::State& estado) {
    DefineConvencoes(ConvencoesLocais::Brasileiras());
    std::vector<QString> textos;
    for (int i = 0; i < 97; ++i) {
        textos.push_back(FormataNumero(1000.0 + i * 37.13, QStringLiteral("0.00")));
    }
    QString total = QStringLiteral("1234567,89");
    size_t k = 0;
    for (auto _ : estado) {
        for (int e = 0; e < Edicoes; ++e, ++k) {
            total = SomaDecimal(total, textos[k % textos.size()], textos[(k + 1) % textos.size()]);
        }
    }
    benchmark::DoNotOptimize(total);
    estado.counters["edicoes"] = Edicoes;
}
BENCHMARK(Base_SomaDecimal)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
