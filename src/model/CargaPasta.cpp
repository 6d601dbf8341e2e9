#include "model/CargaPasta.h"

#include "model/Metadados.h"
#include "model/Pasta.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace tavro {

// What the tables say about one folder kind, in table order, repeated entries included: each
// folder's lists refuse those as they are filled, with their messages, as when they were read
// from the tables folder by folder.
struct FormaPasta {
    struct Acumulador {
        int codigo;
        QString nome;
        QString descricao;
        std::vector<std::pair<int, QChar>> termos;  // COD_ITEM, IDN_OPER
    };
    std::vector<std::unique_ptr<TColuna>> colunas;
    // The rows as a list of their own: levels, parents and the item-code index are worked out
    // once, and each folder copies them whole.
    TListaItem itens;
    std::vector<Acumulador> acumuladores;
    std::vector<TCelula> inibidas;
    // The rows' code-cell texts, by (year, kind "N"): they depend on nothing else of a folder.
    mutable std::map<std::pair<int, bool>, std::vector<QString>> codigos;
};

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

void LeItens(const TPasta& pasta, Tabela& t, FormaPasta& forma) {
    const std::vector<int>& linhas = LinhasDaPasta(t, pasta);
    if (linhas.empty()) {
        return;
    }
    const int codigo = t.campo(u"COD_ITEM");
    const int conta = t.campo(u"COD_EXIB");
    const int nome = t.campo(u"NOM_ITEM");
    const int abreviado = t.campo(u"NOM_ABRV");
    const int descricao = t.campo(u"DES_ITEM");
    const int ordem = t.campo(u"NUM_ORDE");
    const int nivel = t.campo(u"NUM_NIVE");
    const int ajuda = t.campo(u"NUM_HELP");
    const int pai = t.campo(u"COD_ITEM_PAI");
    forma.itens.reserva(static_cast<int>(linhas.size()));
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
        forma.itens.adiciona(std::move(item));
    }
}

void LeColunas(const TPasta& pasta, Tabela& t, FormaPasta& forma) {
    for (int linha : LinhasDaPasta(t, pasta)) {
        forma.colunas.push_back(std::make_unique<TColuna>(Inteiro(t, linha, u"COD_COLU"),
                                                          t.texto(linha, u"NOM_COLU"),
                                                          t.texto(linha, u"IDN_CLAS")));
    }
}

void LeFormula(FormaPasta::Acumulador& acumulador, Tabela& t) {
    t.abre();
    for (int linha : t.seleciona({QStringLiteral("COD_ACUM")}, {acumulador.codigo})) {
        const QString operador = t.texto(linha, u"IDN_OPER");
        acumulador.termos.push_back(
            {Inteiro(t, linha, u"COD_ITEM"), operador.isEmpty() ? QChar() : operador.at(0)});
    }
}

void LeAcumuladores(const TPasta& pasta, Tabela& t, Tabela& formulas, FormaPasta& forma) {
    for (int linha : LinhasDaPasta(t, pasta)) {
        FormaPasta::Acumulador a{Inteiro(t, linha, u"COD_ACUM"),
                                 t.texto(linha, u"NOM_ACUM"),
                                 t.texto(linha, u"DES_ACUM"),
                                 {}};
        LeFormula(a, formulas);
        forma.acumuladores.push_back(std::move(a));
    }
}

void LeInibidas(const TPasta& pasta, Tabela& t, FormaPasta& forma) {
    for (int linha : LinhasDaPasta(t, pasta)) {
        TCelula celula;
        celula.codigoColuna = Inteiro(t, linha, u"COD_COLU");
        celula.codigoItem = Inteiro(t, linha, u"COD_ITEM");
        forma.inibidas.push_back(celula);
    }
}

std::shared_ptr<const FormaPasta> LeForma(const TPasta& pasta, TdtmClassesCDS& metadados) {
    auto forma = std::make_shared<FormaPasta>();
    LeColunas(pasta, metadados.cdsPastaColuna, *forma);
    LeItens(pasta, metadados.cdsPastaItem, *forma);
    LeAcumuladores(pasta, metadados.cdsPastaAcum, metadados.cdsPastaAcumForm, *forma);
    LeInibidas(pasta, metadados.cdsPastaCelInib, *forma);
    return forma;
}

const FormaPasta& Forma(const TPasta& pasta, TdtmClassesCDS& metadados) {
    std::shared_ptr<const FormaPasta>& forma =
        metadados.formasPasta[{pasta.ano(), pasta.periodo(), pasta.codigo()}];
    if (!forma) {
        forma = LeForma(pasta, metadados);
    }
    return *forma;
}

}  // namespace

const std::vector<QString>& CarregaListasPasta(TPasta& pasta, TdtmClassesCDS& metadados) {
    const FormaPasta& forma = Forma(pasta, metadados);
    // Columns before rows: each row is then appended at its full width, where a column added
    // after the rows would move every cell of the grid.
    TListaColuna& colunas = pasta.colunas();
    colunas.esvazia();
    for (const auto& coluna : forma.colunas) {
        colunas.adiciona(coluna->copia());
    }
    TListaItem& itens = pasta.itens();
    itens.esvazia();
    if (forma.itens.quantidade() > 0) {
        // Room for the accumulator rows too: they follow the items in the grids, which would
        // otherwise move every cell again for the first of them.
        itens.reserva(forma.itens.quantidade() + static_cast<int>(forma.acumuladores.size()));
        itens.copiaDe(forma.itens);
    }
    TListaAcumulador& acumuladores = pasta.acumuladores();
    acumuladores.esvazia();
    for (const FormaPasta::Acumulador& a : forma.acumuladores) {
        auto acumulador = std::make_unique<TAcumulador>(a.codigo, a.nome, a.descricao);
        TAcumulador& novo = *acumulador;
        if (acumuladores.adiciona(std::move(acumulador)) >= 0) {
            TListaItemFormula& formula = novo.formula();
            formula.esvazia();
            for (const auto& [codigoItem, operador] : a.termos) {
                formula.adiciona(std::make_unique<TItemFormula>(codigoItem, operador));
            }
        }
    }
    acumuladores.limpaAlterada();
    TListaCelula& inibidas = pasta.celulasInibidas();
    inibidas.esvazia();
    for (const TCelula& celula : forma.inibidas) {
        inibidas.adiciona(std::make_unique<TCelula>(celula));
    }
    std::vector<QString>& codigos =
        forma.codigos[{pasta.ano(), pasta.tipoPasta() == QLatin1String("N")}];
    if (codigos.size() != static_cast<size_t>(itens.quantidade())) {
        codigos.clear();
        codigos.reserve(static_cast<size_t>(itens.quantidade()));
        for (int i = 0; i < itens.quantidade(); ++i) {
            codigos.push_back(pasta.textoCodigoItem(i));
        }
    }
    return codigos;
}

}  // namespace tavro
