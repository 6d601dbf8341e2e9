/*
 * Finds folders in the tree by their kind letters and reads their grid cells as exact decimals.
 * Direct folders are searched only among positions before arvore_.posicaoIndireta(). Consolidated
 * ones are searched backwards from the end, and the first match is returned. Every read of a cell
 * goes through valorCelula. A missing folder, column, row or accumulator gives zero rather than an
 * error. paraCadaPasta is the one walk over the tree, and receitas and paraCadaGrupo3 filter it
 * down to leaf folders.
 */
#include "calc/SelecaoArvore.h"

#include "base/ConvencoesLocais.h"
#include "calc/FonteCalculo.h"
#include "model/Arvore.h"
#include "model/Pasta.h"

namespace tavro {

namespace {

const QString Receita = QStringLiteral("R");
const QString Despesa = QStringLiteral("D");
// Direta and Despesa are both "D", but they are compared against different fields: diretaIndireta
// and despesaReceita.
const QString Direta = QStringLiteral("D");
const QString Entrada = QStringLiteral("E");
const QString Consolidada = QStringLiteral("C");
const QString Informacao = QStringLiteral("I");

}  // namespace

TPasta* SelecaoArvore::pastaReceitaDireta() const {
    // The min keeps the scan inside the tree when posicaoIndireta exceeds the node count. The
    // first matching folder wins.
    const int fim = std::min(arvore_.posicaoIndireta(), arvore_.quantidade());
    for (int i = 0; i < fim; ++i) {
        TPasta* p = arvore_.pasta(i);
        if (p && p->despesaReceita() == Receita && p->diretaIndireta() == Direta &&
            p->tipoPasta() == Entrada) {
            return p;
        }
    }
    return nullptr;
}

TPasta* SelecaoArvore::consolidada(bool receita) const {
    // The loop stops at 1, so position 0 is never examined.
    for (int i = arvore_.quantidade() - 1; i >= 1; --i) {
        TPasta* p = arvore_.pasta(i);
        // With receita false, any consolidated folder whose kind is not "R" matches.
        if (p && p->tipoPasta() == Consolidada && (p->despesaReceita() == Receita) == receita) {
            return p;
        }
    }
    return nullptr;
}

TPasta* SelecaoArvore::consolidadaReceita() const {
    return consolidada(true);
}

TPasta* SelecaoArvore::consolidadaDespesa() const {
    return consolidada(false);
}

TPasta* SelecaoArvore::informacaoDireta(const QString& classe) const {
    const int fim = std::min(arvore_.posicaoIndireta(), arvore_.quantidade());
    for (int i = 0; i < fim; ++i) {
        TPasta* p = arvore_.pasta(i);
        if (p && p->tipoPasta() == Informacao && p->classe() == classe) {
            return p;
        }
    }
    return nullptr;
}

DecimalExato SelecaoArvore::direta(const QString& codigo, const QString& classe) const {
    // Reads the first row with the code; diretaTodas sums every such row.
    return celula(pastaReceitaDireta(), codigo, classe);
}

DecimalExato SelecaoArvore::diretaTodas(const QString& codigo, const QString& classe) const {
    return celulas(pastaReceitaDireta(), codigo, classe);
}

DecimalExato SelecaoArvore::receitas(const QString& codigo, const QString& classe) const {
    DecimalExato soma;
    paraCadaPasta([&](TPasta& p, int posicao) {
        // Only leaf data-entry revenue folders count, and each one adds all of its rows carrying
        // the code.
        if (p.tipoPasta() == Entrada && p.despesaReceita() == Receita && !temFilhos(posicao)) {
            soma += celulas(&p, codigo, classe);
        }
    });
    return soma;
}

bool SelecaoArvore::temColuna(const TPasta* pasta, const QString& classe) {
    return pasta && pasta->colunas().localizaPorClasse(classe) >= 0;
}

bool SelecaoArvore::temLinha(const TPasta* pasta, const QString& codigo) {
    return pasta && pasta->itens().localizaPorCodigo(codigo) >= 0;
}

DecimalExato SelecaoArvore::celula(const TPasta* pasta, const QString& codigo,
                                   const QString& classe) {
    if (!pasta) {
        return {};
    }
    const int c = pasta->colunas().localizaPorClasse(classe);
    const int r = pasta->itens().localizaPorCodigo(codigo);
    if (c < 0 || r < 0) {
        return {};
    }
    return valorCelula(*pasta, c, r);
}

DecimalExato SelecaoArvore::valorCelula(const TPasta& pasta, int c, int r) {
    // A cents count becomes units by multiplying by 10^6: 1234 cents gives 1,234,000,000 units,
    // which is 12.34.
    if (const auto centavos = pasta.celulaCentavos(c, r, Convencoes().separadorDecimal)) {
        return DecimalExato::DeUnidades(static_cast<Int128>(*centavos) *
                                        (DecimalExato::Escala / 100));
    }
    // Without a cents reading, the text is parsed. A text DeTexto refuses raises EConversao here.
    return DecimalExato::DeTexto(pasta.celulaTexto(c, r));
}

DecimalExato SelecaoArvore::celulas(const TPasta* pasta, const QString& codigo,
                                    const QString& classe) {
    if (!pasta) {
        return {};
    }
    const int c = pasta->colunas().localizaPorClasse(classe);
    if (c < 0) {
        return {};
    }
    DecimalExato soma;
    // Duplicate codes are all summed. With no matching row the sum stays zero.
    for (int r : pasta->itens().localizaTodosPorCodigo(codigo)) {
        soma += valorCelula(*pasta, c, r);
    }
    return soma;
}

DecimalExato SelecaoArvore::acumulador(const TPasta* pasta, int codigo, const QString& classe) {
    if (!pasta) {
        return {};
    }
    const int c = pasta->colunas().localizaPorClasse(classe);
    const int k = pasta->acumuladores().localizaPorCodigo(codigo);
    if (c < 0 || k < 0) {
        return {};
    }
    // Accumulator rows follow the item rows in the grid. With 10 items, accumulator index 0 is
    // read from row 10.
    return valorCelula(*pasta, c, pasta->itens().quantidade() + k);
}

DecimalExato SelecaoArvore::informacao(const TPasta* pasta, int tabela, int coluna,
                                       int linha) const {
    // Any folder not of kind "I" gives zero without asking fonte_.
    if (!pasta || pasta->tipoPasta() != Informacao) {
        return {};
    }
    return DecimalExato::DeTexto(fonte_.textoInformacao(*pasta, tabela, coluna, linha));
}

QString SelecaoArvore::codigoPasta(int posicao) const {
    const TPasta* p = arvore_.pasta(posicao);
    if (!p) {
        return {};
    }
    // The folder's own display code is used only when it is shown and non-empty; otherwise the
    // parent's code is returned.
    if (p->exibeCodigo() && !p->codigoExibicao().isEmpty()) {
        return p->codigoExibicao();
    }
    // The parent is the nearest preceding node one level up.
    for (int i = posicao - 1; i >= 0; --i) {
        const TNodo* n = arvore_.nodo(i);
        // A level-0 folder finds no node at level -1 and returns empty. A parent node that is not
        // a folder also gives empty.
        if (n->nivel() == p->nivel() - 1) {
            const TPasta* pai = n->comoPasta();
            return pai ? pai->codigoExibicao() : QString();
        }
    }
    return {};
}

void SelecaoArvore::paraCadaPasta(const std::function<void(TPasta&, int)>& visita) const {
    const int n = arvore_.quantidade();
    for (int i = 0; i < n; ++i) {
        // Positions where pasta() returns null are skipped, and the callback still receives the
        // tree position.
        if (TPasta* p = arvore_.pasta(i)) {
            visita(*p, i);
        }
    }
}

void SelecaoArvore::paraCadaGrupo3(const std::function<void(TPasta&, int)>& visita) const {
    paraCadaPasta([&](TPasta& p, int posicao) {
        // Consolidated folders and folders with children are excluded, so each group 3 expense
        // amount is visited once, at its leaf.
        if (p.grupo() == 3 && p.despesaReceita() == Despesa && p.tipoPasta() != Consolidada &&
            !temFilhos(posicao)) {
            visita(p, posicao);
        }
    });
}

bool SelecaoArvore::temFilhos(int posicao) const {
    return arvore_.temFilhos(posicao);
}

}  // namespace tavro
