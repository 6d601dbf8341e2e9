// Consolidating a large declaration: 20 institutions besides the direct administration, each
// with a revenue and an expense folder of 300 rows by 5 columns (every leaf cell filled, parent
// rows and accumulators following), all added into the two consolidated folders; beside the
// time to merely read every source cell once (items and accumulators) in the same tree.
//
// The metadata is generated here: per side a folder for the direct administration ("D"), its
// copy for each institution ("I") and the consolidated folder ("A", kind "C"). Rows: 3 top rows,
// 9 children each, 10 leaves under each child (300 rows, 270 leaves); 2 accumulators.

#include "base/ConvencoesLocais.h"
#include "base/Numeros.h"
#include "model/Arvore.h"
#include "model/Centavos.h"
#include "model/Consolidacao.h"
#include "model/Instituicao.h"
#include "model/Metadados.h"
#include "model/OperacoesInstituicao.h"
#include "model/Pasta.h"
#include "model/TabelaTexto.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

using namespace tavro;

namespace {

// Institutions inserted besides the direct administration; DeclaracaoGrande gives institution i
// the code i + 2, so the codes run from 2 to 21.
constexpr int Instituicoes = 20;
// Columns of every folder; each Lado lists one IDN_CLAS per column, so its classes array must keep
// this length.
constexpr int Colunas = 5;

// One side of the declaration, revenue or expense, holding the values that differ between the two
// sides' generated rows.
struct Lado {
    const char* letra;    // IDN_DESP_RECE
    char primeiroDigito;  // of the account numbers
    int pastas[3];        // COD_PAST of the D, I and A folders
    // IDN_CLAS of columns 1 to 5, in COD_COLU order.
    const char* classes[Colunas];
};

// Revenue uses folders 1, 11 and 21 and accounts starting with 4; expense uses folders 2, 12 and
// 22 and accounts starting with 3.
const Lado Lados[] = {
    {"R", '4', {1, 11, 21}, {"PA", "RR", "RO", "OU", "FF"}},
    {"D", '3', {2, 12, 22}, {"DA", "DE", "DL", "DP", "DO"}},
};

// Parses a tab-separated text table (a header of name:type fields, then one row per line) and
// installs it as the table's data under the table's own name.
void Define(Tabela& t, const QString& texto) {
    t.defineDados(LeTabelaTexto(texto.toUtf8(), t.nome()));
}

void PreencheMetadados(TdtmClassesCDS& md) {
    QString pastas = QStringLiteral(
        "NUM_ANO:integer\tNUM_PERI:integer\tCOD_PAST:integer\tCOD_EXIB:string:3\t"
        "COD_SUBF:string:3\tNOM_PAST:string:100\tCOD_GRUP:integer\tNUM_NIVE:integer\t"
        "NUM_ORDE:integer\tIDN_DESP_RECE:string:1\tIDN_DIRE_INDI:string:1\t"
        "IDN_TIPO_PAST:string:1\tIDN_CLAS:string:1\tNOM_ABRV:string:50\t"
        "DES_AVIS_ENTR:string:2500\tIDN_EXIB_CODI:string:1\n");
    QString itens = QStringLiteral(
        "NUM_ANO:integer\tNUM_PERI:integer\tCOD_PAST:integer\tCOD_ITEM:integer\t"
        "NUM_ORDE:integer\tCOD_ITEM_PAI:integer\tNUM_NIVE:integer\tCOD_EXIB:string:12\t"
        "NOM_ITEM:string:200\tNOM_ABRV:string:110\tDES_ITEM:string:3000\tNUM_HELP:integer\n");
    QString colunas = QStringLiteral(
        "NUM_ANO:integer\tNUM_PERI:integer\tCOD_PAST:integer\tCOD_COLU:integer\t"
        "NOM_COLU:string:20\tNUM_ORDE:integer\tIDN_CLAS:string:2\n");
    QString acumuladores = QStringLiteral(
        "NUM_ANO:integer\tNUM_PERI:integer\tCOD_PAST:integer\tCOD_ACUM:integer\t"
        "NOM_ACUM:string:100\tDES_ACUM:string:2000\tNUM_ORDE:integer\n");
    const char* marcas[] = {"D", "I", "A"};
    const int niveis[] = {2, 3, 1};
    for (const Lado& lado : Lados) {
        for (int k = 0; k < 3; ++k) {
            const int p = lado.pastas[k];
            // The 16 fields of a folder row; NUM_ORDE repeats COD_PAST, and COD_EXIB, COD_SUBF,
            // IDN_CLAS, NOM_ABRV and DES_AVIS_ENTR stay empty.
            pastas += QStringLiteral("2006\t6\t%1\t\t\tPasta %1\t1\t%2\t%1\t%3\t%4\t%5\t\t\t\tN\n")
                          .arg(p)
                          .arg(niveis[k])
                          .arg(QLatin1String(lado.letra), QLatin1String(marcas[k]),
                               QLatin1String(k == 2 ? "C" : "E"));
            // Item codes restart in each folder and run from 1 to 300 in creation order, also used
            // as NUM_ORDE; the top rows get 1, 101 and 201.
            int codigo = 0;
            for (int a = 0; a < 3; ++a) {
                const int topo = ++codigo;
                // Account number: the side's digit followed by n padded to 10 digits, so the first
                // revenue leaf (a=0, b=0, c=0) has n = 1001001 and gives 40001001001.
                auto conta = [&](int n) -> QString {
                    return QLatin1Char(lado.primeiroDigito) +
                           QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0'));
                };
                // Top rows have \N as COD_ITEM_PAI and level 0; middle rows point at their top row
                // with level 1, leaves at their middle row with level 2.
                itens += QStringLiteral("2006\t6\t%1\t%2\t%2\t\\N\t0\t%3\tConta\t\t\t0\n")
                             .arg(p)
                             .arg(topo)
                             .arg(conta(topo * 1000000));
                for (int b = 0; b < 9; ++b) {
                    const int meio = ++codigo;
                    itens += QStringLiteral("2006\t6\t%1\t%2\t%2\t%3\t1\t%4\tConta\t\t\t0\n")
                                 .arg(p)
                                 .arg(meio)
                                 .arg(topo)
                                 .arg(conta(topo * 1000000 + (b + 1) * 1000));
                    for (int c = 0; c < 10; ++c) {
                        const int folha = ++codigo;
                        itens += QStringLiteral("2006\t6\t%1\t%2\t%2\t%3\t2\t%4\tConta\t\t\t0\n")
                                     .arg(p)
                                     .arg(folha)
                                     .arg(meio)
                                     .arg(conta(topo * 1000000 + (b + 1) * 1000 + c + 1));
                    }
                }
            }
            for (int c = 0; c < Colunas; ++c) {
                colunas += QStringLiteral("2006\t6\t%1\t%2\tColuna\t%2\t%3\n")
                               .arg(p)
                               .arg(c + 1)
                               .arg(QLatin1String(lado.classes[c]));
            }
            // Every folder gets accumulator 3 (TOTAL) with order 1 and accumulator 4 (TOTAL
            // PARCIAL) with order 2.
            acumuladores += QStringLiteral(
                                "2006\t6\t%1\t3\tTOTAL\t\t1\n"
                                "2006\t6\t%1\t4\tTOTAL PARCIAL\t\t2\n")
                                .arg(p);
        }
    }
    Define(md.cdsPasta, pastas);
    Define(md.cdsPastaItem, itens);
    Define(md.cdsPastaColuna, colunas);
    Define(md.cdsPastaAcum, acumuladores);
    // The formula rows carry only the accumulator code: 3 adds items 1, 102 and 203 (a top row,
    // the first middle row under the second top row, the first leaf under the third top row), and
    // 4 is item 1 minus item 2.
    Define(
        md.cdsPastaAcumForm,
        QStringLiteral("COD_ACUM:integer\tIDN_OPER:string:1\tCOD_ITEM:integer\tNUM_ORDE:integer\n"
                       "3\t+\t1\t1\n3\t+\t102\t2\n3\t+\t203\t3\n"
                       "4\t+\t1\t1\n4\t-\t2\t2\n"));
    // Only the header line, so this table has no rows.
    Define(md.cdsPastaCelInib,
           QStringLiteral("NUM_ANO:integer\tNUM_PERI:integer\tCOD_PAST:integer\tCOD_ITEM:integer\t"
                          "COD_COLU:integer\n"));
}

// Builds the tree from the generated metadata, inserts the institutions and types a value into
// every leaf cell of every source folder; one instance serves both benchmarks through Dados.
struct DeclaracaoGrande {
    TdtmClassesCDS md;
    TArvore arvore{md};
    TListaInstituicao lista;
    std::vector<const TPasta*> origens;

    DeclaracaoGrande() {
        DefineConvencoes(ConvencoesLocais::Brasileiras());
        PreencheMetadados(md);
        // Same year and period as every generated row.
        arvore.reinicia(2006, 6);
        arvore.constroiEsqueleto(true);
        arvore.defineAtualizacaoAutomatica(false);
        arvore.carregaPastas(QStringLiteral("D"), 1);
        arvore.carregaPastas(QStringLiteral("A"), arvore.quantidade() - 1);
        const ContextoInstituicoes contexto{arvore, lista, {}, {}};
        // Each institution is inserted through the context that shares the tree and the list.
        for (int i = 0; i < Instituicoes; ++i) {
            auto inst = std::make_unique<TInstituicao>(QStringLiteral("Instituição %1").arg(i));
            inst->defineCodigo(i + 2);
            InsereInstituicao(contexto, std::move(inst));
        }
        // Every leaf cell of every source folder, typed in (parents and accumulators follow).
        int k = 0;
        for (int i = 0; i < arvore.quantidade(); ++i) {
            TPasta* p = arvore.pasta(i);
            // Only folders of kind E are sources, so the consolidated A folders (kind C) and null
            // slots are skipped.
            if (!p || p->tipoPasta() != QLatin1String("E")) {
                continue;
            }
            // Loaded before its cells are written; the pointer kept in origens serves the check
            // and the baseline.
            p->carrega();
            origens.push_back(p);
            for (int r = 0; r < p->itens().quantidade(); ++r) {
                // Parent rows are skipped because they follow from their leaves, so only the 270
                // leaf rows of a folder are typed.
                if (p->itens().temFilhos(r)) {
                    continue;
                }
                for (int c = 0; c < p->colunas().quantidade(); ++c, ++k) {
                    // k counts every typed cell across all folders; the value is 100000 plus
                    // k*7919 modulo 9000000, so k = 0 gives 100000 and k = 1 gives 107919, never
                    // below 100000.
                    p->defineCelula(c, r, TextoCentavos(100000 + (k * 7919) % 9000000), true);
                }
            }
        }
    }
};

// Built on the first call and kept for the run, so the setup is paid once, outside every timing.
DeclaracaoGrande& Dados() {
    static DeclaracaoGrande d;
    return d;
}

// The consolidated top row must be the sum of the sources' top rows, or the figure means
// nothing.
void ConfereConsolidacao(DeclaracaoGrande& d, benchmark::State& estado) {
    // One consolidation runs before the check, outside the timed loop.
    Consolida(d.arvore);
    for (const TPasta* alvo :
         {d.arvore.pastaConsolidadaReceita(), d.arvore.pastaConsolidadaDespesa()}) {
        // The expected value is the sum of row 0, column 4 over the source folders on the same
        // side as the target.
        double esperado = 0.0;
        for (const TPasta* p : d.origens) {
            if (p->despesaReceita() == alvo->despesaReceita()) {
                esperado += p->celula(4, 0);
            }
        }
        // A zero sum also fails: with no values in the sources, equality would prove nothing.
        if (std::abs(alvo->celula(4, 0) - esperado) > 0.005 || esperado == 0.0) {
            estado.SkipWithError("consolidação errada");
        }
    }
}

// Times Consolida over the same tree again and again, after checking once that the result is
// right; the counter reports how many source folders are added.
void Consolidacao_20Instituicoes(benchmark::State& estado) {
    DeclaracaoGrande& d = Dados();
    ConfereConsolidacao(d, estado);
    for (auto _ : estado) {
        // The result of Consolida is kept so the call is not discarded.
        benchmark::DoNotOptimize(Consolida(d.arvore));
    }
    benchmark::DoNotOptimize(d.arvore.pastaConsolidadaReceita()->celula(0, 0));
    estado.counters["pastas"] = static_cast<double>(d.origens.size());
}
BENCHMARK(Consolidacao_20Instituicoes)->Unit(benchmark::kMillisecond);

// The raw baseline: every source cell (items and accumulators, every column) read once.
void Base_LeituraDasCelulas(benchmark::State& estado) {
    DeclaracaoGrande& d = Dados();
    long celulas = 0;
    for (auto _ : estado) {
        double soma = 0.0;
        // Reset in each iteration, so the counter reports the cells of one pass, not a running
        // total.
        celulas = 0;
        for (const TPasta* p : d.origens) {
            // Items plus accumulators: 300 + 2 = 302 rows per folder here, so its 5 columns give
            // 1510 cells.
            const int linhas = p->itens().quantidade() + p->acumuladores().quantidade();
            for (int c = 0; c < p->colunas().quantidade(); ++c) {
                for (int r = 0; r < linhas; ++r) {
                    soma += p->celula(c, r);
                }
                celulas += linhas;
            }
        }
        benchmark::DoNotOptimize(soma);
    }
    estado.counters["celulas"] = static_cast<double>(celulas);
}
BENCHMARK(Base_LeituraDasCelulas)->Unit(benchmark::kMillisecond);

}  // namespace

// The library's own main; no QCoreApplication is created for this file.
BENCHMARK_MAIN();
