/*
 * Assembles the metadata for the whole life of a declaration. It binds both table groups to the
 * work folder, fills the folder and municipality reference tables through the shared model-test
 * helpers, adds the states table, and writes the Goiás municipality file into the work folder.
 */
#include "declaration/MetadadosCompletos.h"

#include "model/DeclaracaoTeste.h"
#include "model/TabelaTexto.h"

#include <QFile>

namespace tavro::teste {

std::unique_ptr<Metadados> MetadadosCompletos(const QString& pastaTrabalho) {
    auto m = std::make_unique<Metadados>();
    m->ano = 2006;
    m->periodo = 6;
    m->descricaoPeriodo = QStringLiteral("Anual");
    m->ultimoPeriodoAno = true;
    // Bound first: binding drops what a table holds.
    m->classes.vincula(pastaTrabalho);
    m->geral.vincula(pastaTrabalho);
    PreencheMetadadosDeclaracao(m->classes);
    PreencheTabelasMunicipio(m->geral);
    // The table is filled after the shared helpers, parsed under the table's own name.
    m->geral.cdsUF.defineDados(
        LeTabelaTexto("SIG_UF:string:2\tNOM_UF:string:20\tCOD_UF:integer\n"
                      "GO\tGoiás\t52\nDF\tDistrito Federal\t53\n",
                      m->geral.cdsUF.nome()));
    // The folder is joined by plain concatenation, hence the trailing "/" the header requires. If
    // the file cannot be opened, no municipality file is written.
    QFile f(pastaTrabalho + QStringLiteral("MunicipioGO.xml"));
    if (f.open(QIODevice::WriteOnly)) {
        f.write(LeTabelaTexto("COD_MUNI:integer\tCOD_UF:integer\tNOM_MUNI:string:50\n"
                              "520870\t52\tGoiânia\n520110\t52\tAnápolis\n",
                              QStringLiteral("MunicipioGO"))
                    .escreve());
    }
    return m;
}

}  // namespace tavro::teste
