// Start-up loading of the packed metadata (decrypt, extract, parse every table, bind), beside the
// raw work on the same bytes: decrypt, inflate in memory and parse with pugixml without building
// anything. Uses the packages the build made in Metadados_Mun_<year>/.

#include "base/Ambiente.h"
#include "base/Arquivos.h"
#include "shell/inicio/CarregaMetadados.h"
#include "transmission/Criptografia.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <zip.h>
#include <pugixml.hpp>

using namespace tavro;

namespace {

// Names of the .cml packages directly in the metadata folder, sorted by name; the baseline
// decrypts them in this order.
QStringList Pacotes() {
    return QDir(QStringLiteral(TAVRO_PASTA_METADADOS))
        .entryList({QStringLiteral("*.cml")}, QDir::Files, QDir::Name);
}

// Opens the listed tables, then the UF table and, for each of its rows, the municipality table
// named by that row's SIG_UF, so the timed load includes all of them.
void AbreTodas(Metadados& m) {
    for (Tabela* t : {&m.classes.cdsPasta, &m.classes.cdsPastaItem, &m.classes.cdsPastaColuna,
                      &m.classes.cdsPastaAcum, &m.classes.cdsPastaAcumForm,
                      &m.classes.cdsPastaCelInib, &m.geral.cdsDadosMuni, &m.geral.cdsRepasseBrix,
                      &m.geral.cdsMatricNivel, &m.geral.cdsIndicador}) {
        t->abre();
    }
    // cdsUF is opened first because its rows name the states whose municipality tables are opened
    // next.
    m.geral.cdsUF.abre();
    for (int l : m.geral.cdsUF.linhas()) {
        m.geral.municipios(m.geral.cdsUF.texto(l, u"SIG_UF")).abre();
    }
}

}  // namespace

static void CargaCompleta(benchmark::State& estado) {
    QTemporaryDir tmp;
    Ambiente amb;
    amb.pastaMetadados = QStringLiteral(TAVRO_PASTA_METADADOS "/");
    for (auto _ : estado) {
        // Rebuilt in every iteration because ApagaDiretorio at the end removes it, so each load
        // unpacks into an empty work folder.
        amb.pastaTrabalho = tmp.path() + QStringLiteral("/w/");
        QDir().mkpath(amb.pastaTrabalho);
        Metadados m;
        CarregaMetadados(amb, m);
        AbreTodas(m);
        // Keeps the loaded metadata from being treated as unused.
        benchmark::DoNotOptimize(m.ano);
        ApagaDiretorio(amb.pastaTrabalho);
    }
}
BENCHMARK(CargaCompleta)->Unit(benchmark::kMillisecond);

static void Base_DecifraInflaAnalisa(benchmark::State& estado) {
    QTemporaryDir tmp;
    const QStringList pacotes = Pacotes();
    for (auto _ : estado) {
        size_t nos = 0;
        for (const QString& p : pacotes) {
            // Each package is decrypted to the same p.zip, replacing the previous one.
            const QString zip = tmp.path() + QStringLiteral("/p.zip");
            Decripta(QStringLiteral(TAVRO_PASTA_METADADOS "/") + p, zip);
            int erro = 0;
            zip_t* z = zip_open(zip.toLocal8Bit().constData(), ZIP_RDONLY, &erro);
            const zip_int64_t n = zip_get_num_entries(z, 0);
            for (zip_int64_t i = 0; i < n; ++i) {
                zip_stat_t st;
                zip_stat_index(z, i, 0, &st);
                // Each entry is inflated whole into memory and parsed from that buffer; nothing is
                // written out.
                std::string dados(st.size, '\0');
                zip_file_t* f = zip_fopen_index(z, i, 0);
                zip_fread(f, dados.data(), st.size);
                zip_fclose(f);
                pugi::xml_document doc;
                doc.load_buffer(dados.data(), dados.size());
                // Counts the documents whose DATAPACKET/ROWDATA has a first row, which keeps the
                // parse from being optimized away without building anything from the rows.
                nos += doc.child("DATAPACKET").child("ROWDATA").first_child() ? 1 : 0;
            }
            zip_close(z);
        }
        benchmark::DoNotOptimize(nos);
    }
}
BENCHMARK(Base_DecifraInflaAnalisa)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
