#pragma once
// The metadata tables of a run, grouped as the program uses them: the folder-structure tables
// (`TdtmClassesCDS`) and the reference tables (`TdtmGeral`). All are read-only and live until the
// end of the run; each file is parsed once, the first time its table is opened.

#include "model/DadosMunicipio.h"
#include "model/Tabela.h"

#include <QString>

#include <map>
#include <memory>
#include <tuple>
#include <utility>

namespace tavro {

struct FormaPasta;

// Folders, their rows, columns, accumulators, formula terms and blocked cells.
struct TdtmClassesCDS {
    Tabela cdsPasta{QStringLiteral("ME_Pasta"),
                    {QStringLiteral("NUM_ORDE"), QStringLiteral("NOM_PAST")}};
    Tabela cdsPastaItem{QStringLiteral("ME_Pasta_Item"), {QStringLiteral("NUM_ORDE")}};
    Tabela cdsPastaColuna{QStringLiteral("ME_Pasta_Coluna"), {QStringLiteral("NUM_ORDE")}};
    Tabela cdsPastaAcum{QStringLiteral("ME_Pasta_Acumulador"), {QStringLiteral("NUM_ORDE")}};
    Tabela cdsPastaAcumForm{QStringLiteral("ME_Acum_Formula"), {QStringLiteral("NUM_ORDE")}};
    Tabela cdsPastaCelInib{QStringLiteral("ME_Pasta_CelInib")};
    // What the tables above say about each folder kind, by (year, period, COD_PAST), read for
    // its first folder and kept for the others (CargaPasta.cpp): a declaration holds one copy
    // of the kind for the direct administration and one for each institution.
    std::map<std::tuple<int, int, int>, std::shared_ptr<const FormaPasta>> formasPasta;

    // Binds every table to <pasta><name>.xml (`prepara`: see Tabela::PreparaArquivo) and forgets
    // the folder kinds read before.
    void vincula(const QString& pasta, const Tabela::PreparaArquivo& prepara = {});
};

// Current year and period, states, municipalities and their reference data, indicators, items.
class TdtmGeral {
public:
    Tabela cdsParametro{QStringLiteral("Parametro")};
    Tabela cdsPeriodo{QStringLiteral("Periodo")};
    Tabela cdsUF{QStringLiteral("UF"), {QStringLiteral("NOM_UF")}};
    Tabela cdsDadosMuni{QStringLiteral("Dados_Municipio")};
    Tabela cdsRepasseBrix{QStringLiteral("Repasses_BRIX")};
    Tabela cdsMatricNivel{QStringLiteral("Matricula_Nivel")};
    Tabela cdsIndicador{QStringLiteral("ME_Indicador"), {QStringLiteral("COD_INDI")}};
    Tabela cdsItem{QStringLiteral("ME_Item")};
    Tabela cdsCritInibida{QStringLiteral("ME_Criticas_Inibidas")};

    // Binds every table, and those of the municipalities bound later, to <pasta><name>.xml.
    void vincula(const QString& pasta, const Tabela::PreparaArquivo& prepara = {});
    // The municipalities of one state ("Municipio" + abbreviation + ".xml"), sorted by name;
    // bound on first use and kept.
    Tabela& municipios(const QString& siglaUF);

    // The reference figures read before for (UF, municipality), while Dados_Municipio,
    // Repasses_BRIX and Matricula_Nivel are as they were then; nullptr otherwise. Opening
    // another declaration of the same municipality then reads none of those large tables.
    const TDadosMunicipio* dadosMunicipioLidos(int codigoUF, int codigoMunicipio) const;
    void guardaDadosMunicipio(int codigoUF, int codigoMunicipio, const TDadosMunicipio& dados);

private:
    std::array<std::uint64_t, 3> versoesReferencia() const;

    QString pasta_;
    Tabela::PreparaArquivo prepara_;
    std::map<QString, std::unique_ptr<Tabela>> municipios_;
    struct DadosLidos {
        std::array<std::uint64_t, 3> versoes;
        TDadosMunicipio dados;
    };
    std::map<std::pair<int, int>, DadosLidos> dadosLidos_;
};

// Everything read from the metadata for the run: the tables, and the current declaration year
// and period with the period's kind, description and last-period flag.
struct Metadados {
    TdtmClassesCDS classes;
    TdtmGeral geral;
    int ano = 0;
    int periodo = 0;
    QString tipoPeriodo;       // TIP_PERI
    QString descricaoPeriodo;  // DES_PERI, as shown to the user
    bool ultimoPeriodoAno = false;
};

// The period as the user reads it: "<year> <description>" in the last period of the year,
// otherwise "<description>/<year>".
QString TextoPeriodo(int ano, const QString& descricao, bool ultimoDoAno);

}  // namespace tavro
