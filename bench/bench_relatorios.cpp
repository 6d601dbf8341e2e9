// Reports rendered to PDF, beside a raw baseline in the same run: a QPdfWriter with a QPainter
// drawing the same texts (and, for a ruled table, the same lines, frames and tree-line circles)
// at the same positions, with the same fonts, directly (what any report must at least do). Also
// what opening the preview costs before page 1 shows: laying out until the first page is final,
// and drawing it at 100 %.
//
// The critiques report runs over a verification-sized set of records: eight groups, 72 rules,
// 40 of them with a finding and its message. The consolidated expense spreadsheet is that of a
// generated declaration of Goiânia with 20 institutions, every cell filled, on the shipped
// metadata: the report is built from the folder, laid out and written, every iteration.

#include "ExemploGrande.h"

#include "model/Consolidacao.h"
#include "reports/Composicao.h"
#include "reports/Desenho.h"
#include "reports/Fontes.h"
#include "reports/Pdf.h"
#include "reports/RelCriticas.h"
#include "reports/RelPlanilha.h"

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

// What a raw baseline draws of a report's pages: the primitives where our renderer puts them
// (millimetres; texts at their baseline).
struct Primitiva {
    int pagina;
    ItemPagina::Tipo tipo;
    QRectF caixa;  // Linha: from the top-left corner to the bottom-right one
    Fonte fonte;
    QString texto;
};

std::vector<Primitiva> Primitivas(const ModeloPaginas& modelo, bool soTextos) {
    std::vector<Primitiva> primitivas;
    for (const PaginaRelatorio& p : modelo.paginas) {
        for (const ItemPagina& i : p.itens) {
            if (soTextos && i.tipo != ItemPagina::Tipo::Texto) {
                continue;
            }
            const double y =
                i.y / 10.0 + (i.tipo == ItemPagina::Tipo::Texto ? AscendenteMm(i.fonte) : 0);
            primitivas.push_back({p.numero - 1, i.tipo,
                                  QRectF(i.x / 10.0, y, i.largura / 10.0, i.altura / 10.0), i.fonte,
                                  i.texto});
        }
    }
    return primitivas;
}

// Draws the primitives straight onto a QPdfWriter: texts, lines, rectangles, and every picture
// as a small ellipse (the tree-line circles).
void DesenhaCru(benchmark::State& state, const ModeloPaginas& modelo, bool soTextos) {
    const std::vector<Primitiva> primitivas = Primitivas(modelo, soTextos);
    const int paginas = static_cast<int>(modelo.paginas.size());
    size_t bytes = 0;
    for (auto _ : state) {
        QByteArray saida;
        QBuffer buffer(&saida);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter escritor(&buffer);
        escritor.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                           modelo.orientacao == Orientacao::Paisagem
                                               ? QPageLayout::Landscape
                                               : QPageLayout::Portrait,
                                           QMarginsF(0, 0, 0, 0)));
        escritor.setResolution(1200);
        QPainter painter(&escritor);
        const double pxMm = 1200 / 25.4;
        const QTransform mm = QTransform::fromScale(pxMm, pxMm);
        int pagina = 0;
        for (const Primitiva& p : primitivas) {
            while (pagina < p.pagina) {
                escritor.newPage();
                ++pagina;
            }
            switch (p.tipo) {
                case ItemPagina::Tipo::Texto:
                    painter.setFont(FonteQt(p.fonte));
                    painter.drawText(p.caixa.topLeft() * pxMm, p.texto);
                    break;
                case ItemPagina::Tipo::Linha:
                    painter.drawLine(mm.map(QLineF(p.caixa.topLeft(), p.caixa.bottomRight())));
                    break;
                case ItemPagina::Tipo::Retangulo:
                    painter.drawRect(mm.mapRect(p.caixa));
                    break;
                case ItemPagina::Tipo::Imagem:
                    painter.drawEllipse(mm.mapRect(p.caixa));
                    break;
            }
        }
        while (pagina + 1 < paginas) {
            escritor.newPage();
            ++pagina;
        }
        painter.end();
        bytes = static_cast<size_t>(saida.size());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["paginas"] = paginas;
}

void Base_QPdfWriterComOsMesmosTextos(benchmark::State& state) {
    DesenhaCru(state, RelatorioCriticas(Entrada())->executa(), true);
}
BENCHMARK(Base_QPdfWriterComOsMesmosTextos)->Unit(benchmark::kMillisecond);

// The generated declaration, consolidated once: the menu entry consolidates before the report
// (timed in bench_consolidacao), this measures the report itself.
struct Declaracao20 : ExemploGrande {
    TPasta* despesa = nullptr;

    Declaracao20() {
        Consolida(declaracao->arvore());
        despesa = LocalizaPastasConsolidadas(declaracao->arvore()).despesa;
    }

    std::unique_ptr<RelPlanilha> relatorio() const {
        return std::make_unique<RelPlanilha>(
            *despesa,
            CabecalhoPlanilha{QStringLiteral("Goiás"), QStringLiteral("Goiânia"), 2006, QString()});
    }
};

const Declaracao20& Goiania20() {
    static const Declaracao20 d;
    return d;
}

void QuadroConsolidadoDespesasPdf(benchmark::State& state) {
    const Declaracao20& d = Goiania20();
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = static_cast<size_t>(PdfEmMemoria(d.relatorio()->executa()).size());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(QuadroConsolidadoDespesasPdf)->Unit(benchmark::kMillisecond);

void Base_QPdfWriterQuadroConsolidado(benchmark::State& state) {
    DesenhaCru(state, Goiania20().relatorio()->executa(), false);
}
BENCHMARK(Base_QPdfWriterQuadroConsolidado)->Unit(benchmark::kMillisecond);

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
