/*
 * Gives the reference-table data of one municipality, reading it at most once per set of tables.
 * CarregaDadosMunicipio first asks TdtmGeral for an earlier read, and only on a miss calls
 * LeDadosMunicipio and stores its result there. LeDadosMunicipio cuts each of the three tables
 * down to the rows keyed by (UF, municipality) and then looks in each cut: one row for the
 * amounts, one row per program for the transfers, and one row for the enrolments. Any field whose
 * row is not found keeps its zero default.
 */
#include "model/DadosMunicipio.h"

#include "model/Metadados.h"
#include "model/ProgramasRepasse.h"

namespace tavro {

namespace {

const QStringList CamposMunicipio = {QStringLiteral("COD_UF"), QStringLiteral("COD_MUNI")};
// The transfers table also keys on the program name, so each program's row is found on its own.
const QStringList CamposRepasse = {QStringLiteral("COD_UF"), QStringLiteral("COD_MUNI"),
                                   QStringLiteral("NOM_PROG")};

// Each table holds every municipality, and a run needs the rows of one or two: only those are
// taken from the files (Tabela::recorte), the rest never reaches memory.
TDadosMunicipio LeDadosMunicipio(TdtmGeral& tabelas, int codigoUF, int codigoMunicipio) {
    TDadosMunicipio d;
    // The same key cuts all three tables.
    const std::vector<std::int64_t> chave = {codigoUF, codigoMunicipio};

    const Tabela dados = tabelas.cdsDadosMuni.recorte(CamposMunicipio, chave);
    // A miss (l < 0) leaves all eight amounts at 0.
    if (const int l = dados.localiza(CamposMunicipio, {codigoUF, codigoMunicipio}); l >= 0) {
        d.populacao = dados.decimal(l, u"NUM_POPU");
        d.fpm = dados.decimal(l, u"NUM_FPM");
        d.itr = dados.decimal(l, u"NUM_ITR");
        d.lc = dados.decimal(l, u"NUM_LC");
        d.fundef = dados.decimal(l, u"NUM_FUNDEF");
        d.contribuicaoFundef = dados.decimal(l, u"NUM_CP_FUNDEF");
        d.icms = dados.decimal(l, u"NUM_ICMS");
        d.cide = dados.decimal(l, u"NUM_CIDE");
    }

    const Tabela repasses = tabelas.cdsRepasseBrix.recorte(CamposMunicipio, chave);
    // Index i of repasses follows the program order, and a program without a row gets 0.0, so
    // later programs never shift into its slot.
    for (size_t i = 0; i < NomesProgramasRepasse.size(); ++i) {
        const QString programa =
            QString::fromUtf8(NomesProgramasRepasse[i].data(),
                              static_cast<qsizetype>(NomesProgramasRepasse[i].size()));
        const int l = repasses.localiza(CamposRepasse, {codigoUF, codigoMunicipio, programa}, true);
        d.repasses[i] = l >= 0 ? repasses.decimal(l, u"VAL_PAGO") : 0.0;
    }

    const Tabela matriculas = tabelas.cdsMatricNivel.recorte(CamposMunicipio, chave);
    if (const int l = matriculas.localiza(CamposMunicipio, {codigoUF, codigoMunicipio}); l >= 0) {
        // Column NUM_MATR_361 + s goes to matriculas[s], which matricula() reads back at subfuncao
        // - 361.
        for (int s = 0; s < 7; ++s) {
            d.matriculas[static_cast<size_t>(s)] =
                matriculas.inteiro(l, QStringLiteral("NUM_MATR_%1").arg(361 + s));
        }
    }
    return d;
}

}  // namespace

TDadosMunicipio CarregaDadosMunicipio(TdtmGeral& tabelas, int codigoUF, int codigoMunicipio) {
    if (const TDadosMunicipio* lidos = tabelas.dadosMunicipioLidos(codigoUF, codigoMunicipio)) {
        return *lidos;
    }
    const TDadosMunicipio d = LeDadosMunicipio(tabelas, codigoUF, codigoMunicipio);
    // Stored even when every field is zero, so a municipality missing from the tables is not
    // searched for again.
    tabelas.guardaDadosMunicipio(codigoUF, codigoMunicipio, d);
    return d;
}

}  // namespace tavro
