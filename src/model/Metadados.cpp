/*
 * Binds the metadata tables to XML files in one folder and caches tables and figures derived from
 * them. Each group's vincula binds its fixed tables through Vincula and drops the cache built from
 * earlier bindings. TdtmGeral also keeps the folder and the preparer, so that municipios can bind
 * a state's table later with the same settings. Reference figures are cached by (UF, municipality)
 * together with the versions of three tables, and a lookup returns them only while those versions
 * still match.
 */
#include "model/Metadados.h"

#include "base/NomesArquivos.h"

namespace tavro {

namespace {

// The name is joined straight onto `pasta`, so the folder string must already end with its
// separator.
void Vincula(Tabela& t, const QString& pasta, const Tabela::PreparaArquivo& prepara) {
    t.vincula(pasta + t.nome() + QStringLiteral(".xml"), prepara);
}

}  // namespace

void TdtmClassesCDS::vincula(const QString& pasta, const Tabela::PreparaArquivo& prepara) {
    for (Tabela* t : {&cdsPasta, &cdsPastaItem, &cdsPastaColuna, &cdsPastaAcum, &cdsPastaAcumForm,
                      &cdsPastaCelInib}) {
        Vincula(*t, pasta, prepara);
    }
    // Folder kinds read through the previous bindings are dropped, so that none is reused against
    // new files.
    formasPasta.clear();
}

void TdtmGeral::vincula(const QString& pasta, const Tabela::PreparaArquivo& prepara) {
    pasta_ = pasta;
    prepara_ = prepara;
    for (Tabela* t : {&cdsParametro, &cdsPeriodo, &cdsUF, &cdsDadosMuni, &cdsRepasseBrix,
                      &cdsMatricNivel, &cdsIndicador, &cdsItem}) {
        Vincula(*t, pasta, prepara);
    }
    // Municipality tables bound to the old folder are dropped; the next municipios call rebinds
    // them under the new pasta_.
    municipios_.clear();
}

Tabela& TdtmGeral::municipios(const QString& siglaUF) {
    // operator[] inserts a null pointer for a new abbreviation, and the table is created and bound
    // only then. Because the map holds unique_ptrs, the returned reference stays valid as other
    // states are added.
    auto& t = municipios_[siglaUF];
    if (!t) {
        t = std::make_unique<Tabela>(QStringLiteral("Municipio") + siglaUF,
                                     QStringList{QStringLiteral("NOM_MUNI")});
        t->vincula(pasta_ + NomeArquivoMunicipios(siglaUF), prepara_);
    }
    return *t;
}

std::array<std::uint64_t, 3> TdtmGeral::versoesReferencia() const {
    return {cdsDadosMuni.versao(), cdsRepasseBrix.versao(), cdsMatricNivel.versao()};
}

const TDadosMunicipio* TdtmGeral::dadosMunicipioLidos(int codigoUF, int codigoMunicipio) const {
    const auto lidos = dadosLidos_.find({codigoUF, codigoMunicipio});
    // A stale entry is kept but ignored; the next guardaDadosMunicipio overwrites it.
    return lidos != dadosLidos_.end() && lidos->second.versoes == versoesReferencia()
               ? &lidos->second.dados
               : nullptr;
}

void TdtmGeral::guardaDadosMunicipio(int codigoUF, int codigoMunicipio,
                                     const TDadosMunicipio& dados) {
    dadosLidos_[{codigoUF, codigoMunicipio}] = {versoesReferencia(), dados};
}

// For year N and description D, this gives "N D" in the last period and "D/N" otherwise.
QString TextoPeriodo(int ano, const QString& descricao, bool ultimoDoAno) {
    if (ultimoDoAno) {
        return QString::number(ano) + QLatin1Char(' ') + descricao;
    }
    return descricao + QLatin1Char('/') + QString::number(ano);
}

}  // namespace tavro
