#include "model/CargaPasta.h"

#include "model/Metadados.h"
#include "model/Pasta.h"

namespace tavro {

namespace {

const QStringList CamposPasta = {QStringLiteral("NUM_ANO"), QStringLiteral("NUM_PERI"),
                                 QStringLiteral("COD_PAST")};

int Inteiro(const Tabela& t, int linha, QStringView campo) {
    return static_cast<int>(t.inteiro(linha, campo));
}

const std::vector<int>& LinhasDaPasta(Tabela& t, const TPasta& pasta) {
    t.abre();
    return t.seleciona(CamposPasta, {pasta.ano(), pasta.periodo(), pasta.codigo()});
}

void CarregaItens(TPasta& pasta, Tabela& t) {
    TListaItem& itens = pasta.itens();
    itens.esvazia();
    for (int linha : LinhasDaPasta(t, pasta)) {
        auto item = std::make_unique<TItem>();
        item->defineCodigo(Inteiro(t, linha, u"COD_ITEM"));
        item->defineCodigoConta(t.texto(linha, u"COD_EXIB"));
        item->defineNome(t.texto(linha, u"NOM_ITEM"));
        item->defineNomeAbreviado(t.texto(linha, u"NOM_ABRV"));
        item->defineDescricao(t.texto(linha, u"DES_ITEM"));
        item->defineOrdem(Inteiro(t, linha, u"NUM_ORDE"));
        item->defineNivel(Inteiro(t, linha, u"NUM_NIVE"));
        item->defineNumeroAjuda(Inteiro(t, linha, u"NUM_HELP"));
        item->defineCodigoPai(t.nulo(linha, u"COD_ITEM_PAI") ? 0
                                                             : Inteiro(t, linha, u"COD_ITEM_PAI"));
        itens.adiciona(std::move(item));
    }
}

void CarregaColunas(TPasta& pasta, Tabela& t) {
    TListaColuna& colunas = pasta.colunas();
    colunas.esvazia();
    for (int linha : LinhasDaPasta(t, pasta)) {
        colunas.adiciona(std::make_unique<TColuna>(Inteiro(t, linha, u"COD_COLU"),
                                                   t.texto(linha, u"NOM_COLU"),
                                                   t.texto(linha, u"IDN_CLAS")));
    }
}

void CarregaFormula(TAcumulador& acumulador, Tabela& t) {
    TListaItemFormula& formula = acumulador.formula();
    formula.esvazia();
    t.abre();
    for (int linha : t.seleciona({QStringLiteral("COD_ACUM")}, {acumulador.codigo()})) {
        const QString operador = t.texto(linha, u"IDN_OPER");
        formula.adiciona(std::make_unique<TItemFormula>(
            Inteiro(t, linha, u"COD_ITEM"), operador.isEmpty() ? QChar() : operador.at(0)));
    }
}

void CarregaAcumuladores(TPasta& pasta, Tabela& t, Tabela& formulas) {
    TListaAcumulador& acumuladores = pasta.acumuladores();
    acumuladores.esvazia();
    for (int linha : LinhasDaPasta(t, pasta)) {
        auto acumulador =
            std::make_unique<TAcumulador>(Inteiro(t, linha, u"COD_ACUM"),
                                          t.texto(linha, u"NOM_ACUM"), t.texto(linha, u"DES_ACUM"));
        TAcumulador& a = *acumulador;
        if (acumuladores.adiciona(std::move(acumulador)) >= 0) {
            CarregaFormula(a, formulas);
        }
    }
    acumuladores.limpaAlterada();
}

void CarregaInibidas(TPasta& pasta, Tabela& t) {
    TListaCelula& inibidas = pasta.celulasInibidas();
    inibidas.esvazia();
    for (int linha : LinhasDaPasta(t, pasta)) {
        auto celula = std::make_unique<TCelula>();
        celula->codigoColuna = Inteiro(t, linha, u"COD_COLU");
        celula->codigoItem = Inteiro(t, linha, u"COD_ITEM");
        inibidas.adiciona(std::move(celula));
    }
}

}  // namespace

void CarregaListasPasta(TPasta& pasta, TdtmClassesCDS& metadados) {
    CarregaItens(pasta, metadados.cdsPastaItem);
    CarregaColunas(pasta, metadados.cdsPastaColuna);
    CarregaAcumuladores(pasta, metadados.cdsPastaAcum, metadados.cdsPastaAcumForm);
    CarregaInibidas(pasta, metadados.cdsPastaCelInib);
}

}  // namespace tavro
