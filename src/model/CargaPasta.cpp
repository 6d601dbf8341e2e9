#include "model/CargaPasta.h"

#include "model/Metadados.h"
#include "model/Pasta.h"

namespace tavro {

namespace {

const QStringList CamposPasta = {QStringLiteral("NUM_ANO"), QStringLiteral("NUM_PERI"),
                                 QStringLiteral("COD_PAST")};

int Inteiro(const Tabela& t, int linha, QStringView campo) {
    return t.inteiroEntre(linha, campo);
}

// Account rows nest a few levels deep; the bound keeps the level arithmetic of the row list
// (a child is one level below its parent) far from overflowing.
constexpr int NivelMaximoItem = 99;

const std::vector<int>& LinhasDaPasta(Tabela& t, const TPasta& pasta) {
    t.abre();
    return t.seleciona(CamposPasta, {pasta.ano(), pasta.periodo(), pasta.codigo()});
}

void CarregaItens(TPasta& pasta, Tabela& t) {
    TListaItem& itens = pasta.itens();
    itens.esvazia();
    const std::vector<int>& linhas = LinhasDaPasta(t, pasta);
    if (linhas.empty()) {
        return;
    }
    // Field positions looked up once: every folder copy of every institution comes here.
    const int codigo = t.campo(u"COD_ITEM");
    const int conta = t.campo(u"COD_EXIB");
    const int nome = t.campo(u"NOM_ITEM");
    const int abreviado = t.campo(u"NOM_ABRV");
    const int descricao = t.campo(u"DES_ITEM");
    const int ordem = t.campo(u"NUM_ORDE");
    const int nivel = t.campo(u"NUM_NIVE");
    const int ajuda = t.campo(u"NUM_HELP");
    const int pai = t.campo(u"COD_ITEM_PAI");
    itens.reserva(static_cast<int>(linhas.size()));
    for (int linha : linhas) {
        auto item = std::make_unique<TItem>();
        item->defineCodigo(t.inteiroEntre(linha, codigo));
        item->defineCodigoConta(t.texto(linha, conta));
        item->defineNome(t.texto(linha, nome));
        item->defineNomeAbreviado(t.texto(linha, abreviado));
        item->defineDescricao(t.texto(linha, descricao));
        item->defineOrdem(t.inteiroEntre(linha, ordem));
        item->defineNivel(t.inteiroEntre(linha, nivel, 0, NivelMaximoItem));
        item->defineNumeroAjuda(t.inteiroEntre(linha, ajuda));
        item->defineCodigoPai(t.nulo(linha, pai) ? 0 : t.inteiroEntre(linha, pai));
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
    // Columns before rows: each row is then appended at its full width, where a column added
    // after the rows would move every cell of the grid.
    CarregaColunas(pasta, metadados.cdsPastaColuna);
    CarregaItens(pasta, metadados.cdsPastaItem);
    CarregaAcumuladores(pasta, metadados.cdsPastaAcum, metadados.cdsPastaAcumForm);
    CarregaInibidas(pasta, metadados.cdsPastaCelInib);
}

}  // namespace tavro
