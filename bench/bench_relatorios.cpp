// Reports rendered to PDF, beside a raw baseline in the same run: a QPdfWriter with a QPainter
// drawing the same texts at the same positions, with the same fonts, directly (what any report
// must at least do). Also what opening the preview costs before page 1 shows: laying out until
// the first page is final, and drawing it at 100 %.
//
// The critiques report runs over a verification-sized set of records: eight groups, 72 rules,
// 40 of them with a finding and its message.

#include "reports/Composicao.h"
#include "reports/Desenho.h"
#include "reports/Fontes.h"
#include "reports/Pdf.h"
#include "reports/RelCriticas.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

using namespace tavro;

namespace {

EntradaRelCriticas Criticas() {
    EntradaRelCriticas e;
    e.nomeUF = QStringLiteral("Goiás");
    e.nomeMunicipio = QStringLiteral("Goiânia");
    e.ano = 2006;
    int numero = 110;
    for (int g = 0; g < QuantidadeGruposCriticas; ++g) {
        for (int i = 0; i < 9; ++i, numero += 5) {
            CriticaRelatorio c{numero, QStringLiteral("Regra de verificação número %1").arg(numero),
                               3, QString()};
            if ((numero + g) % 9 < 5) {
                c.status = numero % 2 == 0 ? 1 : 2;
                c.mensagem = QStringLiteral(
                                 "O valor informado na planilha de despesas da instituição %1 "
                                 "difere do total calculado para a conta %2 em R$ 1.234,56. "
                                 "Corrija os valores antes de transmitir a declaração.")
                                 .arg(g + 1)
                                 .arg(numero);
                (c.status == 1 ? e.totalPendencias : e.totalAvisos) += 1;
            }
            e.grupos[static_cast<size_t>(g)].push_back(c);
        }
    }
    return e;
}

const EntradaRelCriticas& Entrada() {
    static const EntradaRelCriticas e = Criticas();
    return e;
}

void RelatorioCriticasPdf(benchmark::State& state) {
    size_t bytes = 0;
    for (auto _ : state) {
        const ModeloPaginas modelo = RelatorioCriticas(Entrada())->executa();
        bytes = static_cast<size_t>(PdfEmMemoria(modelo).size());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(RelatorioCriticasPdf)->Unit(benchmark::kMillisecond);

// The texts of the report's pages, where our renderer puts them.
struct TextoPosto {
    int pagina;
    QPointF posicao;  // mm, baseline
    Fonte fonte;
    QString texto;
};

void Base_QPdfWriterComOsMesmosTextos(benchmark::State& state) {
    const ModeloPaginas modelo = RelatorioCriticas(Entrada())->executa();
    std::vector<TextoPosto> textos;
    for (const PaginaRelatorio& p : modelo.paginas) {
        for (const ItemPagina& i : p.itens) {
            if (i.tipo == ItemPagina::Tipo::Texto) {
                textos.push_back({p.numero - 1,
                                  QPointF(i.x / 10.0, i.y / 10.0 + AscendenteMm(i.fonte)), i.fonte,
                                  i.texto});
            }
        }
    }
    const int paginas = static_cast<int>(modelo.paginas.size());
    size_t bytes = 0;
    for (auto _ : state) {
        QByteArray saida;
        QBuffer buffer(&saida);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter escritor(&buffer);
        escritor.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        escritor.setResolution(1200);
        QPainter painter(&escritor);
        const double pxMm = 1200 / 25.4;
        int pagina = 0;
        for (const TextoPosto& t : textos) {
            while (pagina < t.pagina) {
                escritor.newPage();
                ++pagina;
            }
            painter.setFont(FonteQt(t.fonte));
            painter.drawText(t.posicao * pxMm, t.texto);
        }
        while (pagina + 1 < paginas) {
            escritor.newPage();
            ++pagina;
        }
        painter.end();
        bytes = static_cast<size_t>(saida.size());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(Base_QPdfWriterComOsMesmosTextos)->Unit(benchmark::kMillisecond);

// The preview opening: layout until page 1 is final, then page 1 drawn at 100 %.
void PreviewPrimeiraPagina(benchmark::State& state) {
    for (auto _ : state) {
        std::unique_ptr<Relatorio> relatorio = RelatorioCriticas(Entrada());
        Composicao composicao(*relatorio);
        while (composicao.paginasProntas() < 1 && composicao.avanca()) {
        }
        benchmark::DoNotOptimize(ImagemPagina(composicao.modelo(), 0, 100));
    }
}
BENCHMARK(PreviewPrimeiraPagina)->Unit(benchmark::kMillisecond);

// Laying out every page, without drawing: what a preview that waited for the last page would
// cost before showing anything.
void LayoutCompleto(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(RelatorioCriticas(Entrada())->executa());
    }
}
BENCHMARK(LayoutCompleto)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
