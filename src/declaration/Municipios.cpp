/*
 * Fills a declaration's state and municipality from the reference tables. CarregaMunicipios sets
 * the state fields and opens that state's municipality table. DefineMunicipio looks only in that
 * already open table, so it must come after. UFConhecida checks a state code without changing the
 * declaration.
 */
#include "declaration/Municipios.h"

#include "base/Arquivos.h"
#include "base/Excecao.h"
#include "base/InteracaoUsuario.h"

namespace tavro {

bool CarregaMunicipios(Declaracao& d, int codigoUF) {
    DadosGerais& g = d.gerais();
    TdtmGeral& geral = d.metadados().geral;
    geral.cdsUF.abre();
    const int linha = geral.cdsUF.localiza({QStringLiteral("COD_UF")}, {codigoUF});
    // The code is stored even when the state is unknown; the abbreviation and name are then
    // cleared.
    g.codigoUF = codigoUF;
    g.siglaUF = linha >= 0 ? geral.cdsUF.texto(linha, u"SIG_UF") : QString();
    g.nomeUF = linha >= 0 ? geral.cdsUF.texto(linha, u"NOM_UF") : QString();
    Tabela& municipios = geral.municipios(g.siglaUF);
    try {
        // The municipality tables may still be packed: their package is damaged, not missing.
        municipios.preparaArquivo();
    } catch (const Excecao& e) {
        Interacao().erro(e.mensagem());
        return false;
    }
    // This is reached only after preparing, so an unknown state also ends with the missing-file
    // message.
    if (linha < 0 || !ArquivoRequerido(municipios.caminho())) {
        Interacao().erro(
            QStringLiteral("Não foi possível encontrar o arquivo de munípios da UF selecionada. "
                           "Experimente reinstalar o sistema para corrigir este erro."));
        return false;
    }
    municipios.abre();
    return true;
}

bool UFConhecida(Declaracao& d, int codigoUF) {
    Tabela& estados = d.metadados().geral.cdsUF;
    estados.abre();
    return estados.localiza({QStringLiteral("COD_UF")}, {codigoUF}) >= 0;
}

bool DefineMunicipio(Declaracao& d, int codigoMunicipio) {
    DadosGerais& g = d.gerais();
    Tabela& municipios = d.metadados().geral.municipios(g.siglaUF);
    // A table left closed by a failed CarregaMunicipios makes this return false without changing
    // the declaration.
    if (!municipios.aberta()) {
        return false;
    }
    const int linha = municipios.localiza({QStringLiteral("COD_MUNI")}, {codigoMunicipio});
    if (linha < 0) {
        return false;
    }
    g.codigoMunicipio = codigoMunicipio;
    g.nomeMunicipio = municipios.texto(linha, u"NOM_MUNI");
    return true;
}

}  // namespace tavro
