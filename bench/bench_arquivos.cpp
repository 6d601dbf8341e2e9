// The file operations on the large declaration (exemplo --instituicoes 20 --preencher), each
// beside a raw baseline from the same run:
// - CSV export (the text built from the spreadsheets, encoded and written atomically) beside
//   writing the same text, line by line, with plain buffered I/O;
// - CSV import (read, decoded, every line checked, every spreadsheet cleared and filled, one undo
//   step) of the declaration's own export, as a file exported, edited and imported back mostly
//   is, beside reading the same file with plain buffered I/O and splitting it into fields; and
//   the worst case, where every value of the file differs from the declaration's (two exports of
//   differently filled declarations imported in turn);
// - incorporating every part of one saved declaration into another (the file read, checked and
//   read whole, then applied) beside opening that file as "Abrir" does.
// Each iteration reads its file from disk; nothing a user's first run would pay is kept. The
// declaration records its undo history, as the one open in the program does.

#include "ExemploGrande.h"

#include "base/InteracaoUsuario.h"
#include "base/TextoWindows1252.h"
#include "declaration/ArquivoDeclaracao.h"
#include "declaration/ExemploDeclaracao.h"
#include "declaration/ExportacaoCsv.h"
#include "declaration/FluxoDeclaracao.h"
#include "declaration/ImportacaoCsv.h"
#include "declaration/IncorporarDados.h"

#include <QCoreApplication>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace tavro;

namespace {

struct Contexto : ExemploGrande {
    QString csv;
    QString declaracaoSalva;
    QString texto;             // the export of the whole declaration
    QString csvOutrosValores;  // the export of the same declaration filled with other amounts

    Contexto() {
        csv = tmp.path() + QStringLiteral("/M520870.csv");
        declaracaoSalva = tmp.path() + QStringLiteral("/M520870.xml");
        texto = TextoExportacaoCsv(*declaracao, 0);
        GravaExportacaoCsv(*declaracao, 0, csv);
        GravaDeclaracao(*declaracao, declaracaoSalva);
        Declaracao outra(metadados);
        ParametrosExemplo p;
        p.codigoMunicipio = 520870;
        p.instituicoes = 20;
        p.preencher = true;
        p.semente = 2007;
        CriaExemplo(outra, p);
        csvOutrosValores = tmp.path() + QStringLiteral("/M520870-outros.csv");
        GravaExportacaoCsv(outra, 0, csvOutrosValores);
        // As the declaration open in the program: every change is an undo step.
        declaracao->reiniciaHistorico();
    }
};

Contexto& Ctx() {
    static Contexto c;
    return c;
}

QByteArray Le(const QString& caminho) {
    QFile f(caminho);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

}  // namespace

static void ExportaCsv(benchmark::State& estado) {
    Contexto& c = Ctx();
    for (auto _ : estado) {
        GravaExportacaoCsv(*c.declaracao, 0, c.csv);
    }
    estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations()) * c.texto.size());
}
BENCHMARK(ExportaCsv)->Unit(benchmark::kMillisecond);

static void Base_EscreveTextoBufferizado(benchmark::State& estado) {
    Contexto& c = Ctx();
    const QList<QStringView> linhas = QStringView(c.texto).split(QStringLiteral("\r\n"));
    const QByteArray destino = (c.csv + QStringLiteral(".base")).toLocal8Bit();
    for (auto _ : estado) {
        std::FILE* f = std::fopen(destino.constData(), "wb");
        for (QStringView linha : linhas) {
            const QByteArray bytes = ParaWindows1252(linha.toString());
            std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), f);
            std::fwrite("\r\n", 1, 2, f);
        }
        std::fclose(f);
    }
    estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations()) * c.texto.size());
}
BENCHMARK(Base_EscreveTextoBufferizado)->Unit(benchmark::kMillisecond);

static void ImportaCsv(benchmark::State& estado) {
    Contexto& c = Ctx();
    for (auto _ : estado) {
        ImportacaoCsv importacao = LeImportacaoCsv(*c.declaracao, Le(c.csv), 0);
        AplicaImportacaoCsv(*c.declaracao, importacao);
    }
    estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations()) * c.texto.size());
}
BENCHMARK(ImportaCsv)->Unit(benchmark::kMillisecond);

// Every cell changes at every import: nothing of the declaration's texts can be kept.
static void ImportaCsvValoresNovos(benchmark::State& estado) {
    Contexto& c = Ctx();
    bool outros = true;
    for (auto _ : estado) {
        const QString& arquivo = outros ? c.csvOutrosValores : c.csv;
        ImportacaoCsv importacao = LeImportacaoCsv(*c.declaracao, Le(arquivo), 0);
        AplicaImportacaoCsv(*c.declaracao, importacao);
        outros = !outros;
    }
    estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations()) * c.texto.size());
}
BENCHMARK(ImportaCsvValoresNovos)->Unit(benchmark::kMillisecond);

static void Base_LeTextoBufferizadoEmCampos(benchmark::State& estado) {
    Contexto& c = Ctx();
    const QByteArray origem = c.csv.toLocal8Bit();
    for (auto _ : estado) {
        std::FILE* f = std::fopen(origem.constData(), "rb");
        char linha[4096];
        size_t campos = 0;
        while (std::fgets(linha, sizeof linha, f) != nullptr) {
            const QString texto = DeWindows1252(QByteArray(linha));
            campos += static_cast<size_t>(QStringView(texto).split(QLatin1Char(';')).size());
        }
        std::fclose(f);
        benchmark::DoNotOptimize(campos);
    }
    estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations()) * c.texto.size());
}
BENCHMARK(Base_LeTextoBufferizadoEmCampos)->Unit(benchmark::kMillisecond);

static void IncorporaTudo(benchmark::State& estado) {
    Contexto& c = Ctx();
    InteracaoConsole silenciosa;
    DefineInteracao(&silenciosa);
    for (auto _ : estado) {
        Incorporacao incorporacao = LeIncorporacao(*c.declaracao, Le(c.declaracaoSalva),
                                                   c.declaracaoSalva, PartesIncorporacao::Todas());
        DecideInstituicoes(incorporacao, NovasInstituicoes::Todas);
        AplicaIncorporacao(*c.declaracao, incorporacao);
    }
    DefineInteracao(nullptr);
}
BENCHMARK(IncorporaTudo)->Unit(benchmark::kMillisecond);

static void Base_AbreADeclaracao(benchmark::State& estado) {
    Contexto& c = Ctx();
    InteracaoConsole silenciosa;
    DefineInteracao(&silenciosa);
    for (auto _ : estado) {
        std::unique_ptr<Declaracao> d;
        AbreDeclaracao(d, c.metadados, c.declaracaoSalva, c.ambiente.pastaArquivos);
        benchmark::DoNotOptimize(d.get());
    }
    DefineInteracao(nullptr);
}
BENCHMARK(Base_AbreADeclaracao)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
