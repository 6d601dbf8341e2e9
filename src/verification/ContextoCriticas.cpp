/*
 * Implements the rule context. It wraps the open declaration and the calculated values, builds the
 * tree index once at construction, and gives rules static exact reads of folder cells. A critique
 * is created by CriaCritica, which appends it to the group list set through defineLista;
 * AplicaInibicao then sets its status, and NovaCritica chains the two. The node accessors look up
 * fixed positions through the index; for the demonstrative and the limits they also check the
 * node's type.
 */
#include "verification/ContextoCriticas.h"

#include "base/Documentos.h"
#include "calc/SelecaoArvore.h"
#include "calc/ValoresCalculados.h"
#include "declaration/Declaracao.h"
#include "model/Pasta.h"

#include <stdexcept>

namespace tavro {

// The index and both consolidated folder pointers are taken once here. Later reads use the
// selection as it stood at construction, not as it may change afterwards.
ContextoCriticas::ContextoCriticas(const Declaracao& declaracao, TValoresCalculados& valores,
                                   const ConfiguracaoServico& servico)
    : declaracao_(declaracao),
      valores_(valores),
      servico_(servico),
      indice_(declaracao.arvore()),
      receitaConsolidada_(valores.selecao().consolidadaReceita()),
      despesaConsolidada_(valores.selecao().consolidadaDespesa()) {}

// The reference is taken before the unique_ptr is moved into the list, because the pointer is
// empty after the move. The object itself stays put, so the reference stays valid while the list
// owns it.
TCritica& ContextoCriticas::CriaCritica(int numero, const QString& titulo) {
    auto critica = std::make_unique<TCritica>(numero, titulo);
    TCritica& c = *critica;
    // If the throw is taken, the unique_ptr still owns the critique and destroys it during
    // unwinding, so the reference is never returned.
    if (lista_ != nullptr) {
        lista_->adiciona(std::move(critica));
    } else {
        // Outside a group nothing would own it: keep the rule from writing into freed memory.
        throw std::logic_error("critique created outside a rule group");
    }
    return c;
}

bool ContextoCriticas::AplicaInibicao(TCritica& critica) const {
    if (inibida(critica.numero())) {
        critica.defineStatus(stInibida);
        return false;
    }
    critica.defineStatus(stOK);
    return true;
}

TCritica* ContextoCriticas::NovaCritica(int numero, const QString& titulo) {
    TCritica& c = CriaCritica(numero, titulo);
    // An inhibited critique is still in the group's list with status stInibida. Only the rule's
    // pointer is null, which tells the rule to skip its evaluation.
    return AplicaInibicao(c) ? &c : nullptr;
}

bool ContextoCriticas::inibida(int numero) const {
    // The match is exact on the decimal text: number 7 matches the entry "7" but not "07" or " 7".
    return criticasInibidas().contains(QString::number(numero));
}

const DadosGerais& ContextoCriticas::gerais() const {
    return declaracao_.gerais();
}

const TArvore& ContextoCriticas::arvore() const {
    return declaracao_.arvore();
}

const TListaInstituicao& ContextoCriticas::instituicoes() const {
    return declaracao_.instituicoes();
}

const TDadosMunicipio& ContextoCriticas::municipio() const {
    return declaracao_.municipio();
}

const TDemonstrativoFuncao& ContextoCriticas::demonstrativo() const {
    return declaracao_.demonstrativo();
}

const QStringList& ContextoCriticas::criticasInibidas() const {
    return declaracao_.criticasInibidas();
}

int ContextoCriticas::ano() const {
    return declaracao_.ano();
}

int ContextoCriticas::codigoUF() const {
    return declaracao_.gerais().codigoUF;
}

int ContextoCriticas::codigoMunicipio() const {
    return declaracao_.gerais().codigoMunicipio;
}

const TNodo* ContextoCriticas::nodoDadosGerais() const {
    // Positions 0 and 1 are fixed. The indirect, demonstrative and limits positions come from the
    // index, since they depend on the tree.
    return indice_.nodo(0);
}

const TNodo* ContextoCriticas::nodoDireta() const {
    return indice_.nodo(1);
}

const TNodo* ContextoCriticas::nodoIndireta() const {
    return indice_.nodo(indice_.posicaoIndireta());
}

const TNodo* ContextoCriticas::nodoDemonstrativo() const {
    const TNodo* n = indice_.nodo(indice_.posicaoDemonstrativo());
    // A position can hold a node of another kind. In that case the result is null, so rules never
    // treat an unrelated node as the demonstrative.
    return n != nullptr && n->tipo() == NodoDemonstrativo ? n : nullptr;
}

const TNodo* ContextoCriticas::nodoLimites() const {
    const TNodo* n = indice_.nodo(indice_.posicaoLimites());
    // Either node type is accepted at the limits position. Anything else yields null.
    return n != nullptr && (n->tipo() == NodoJustificativaLimites ||
                            n->tipo() == NodoDeclaracaoResponsabilidade)
               ? n
               : nullptr;
}

DecimalExato ContextoCriticas::ValorItem(const TPasta* pasta, const QString& codigo,
                                         const QString& classe) {
    return SelecaoArvore::celula(pasta, codigo, classe);
}

DecimalExato ContextoCriticas::SomaItem(const TPasta* pasta, const QString& codigo,
                                        const QString& classe) {
    return SelecaoArvore::celulas(pasta, codigo, classe);
}

DecimalExato ContextoCriticas::Acumulador(const TPasta* pasta, int codigo, const QString& classe) {
    return SelecaoArvore::acumulador(pasta, codigo, classe);
}

bool ContextoCriticas::TemColuna(const TPasta* pasta, const QString& classe) {
    return SelecaoArvore::temColuna(pasta, classe);
}

bool ContextoCriticas::TemItem(const TPasta* pasta, const QString& codigo) {
    return SelecaoArvore::temLinha(pasta, codigo);
}

bool ContextoCriticas::TemValorPositivo(const TPasta* pasta) {
    // The folder keeps count of its non-zero item cells: most empty folders stop here.
    if (pasta == nullptr || !pasta->temValores()) {
        return false;
    }
    const int colunas = pasta->colunas().quantidade();
    const int itens = pasta->itens().quantidade();
    for (int r = 0; r < itens; ++r) {
        for (int c = 0; c < colunas; ++c) {
            // Only strictly positive amounts count. A folder whose only non-zero cell holds -5
            // passes the temValores check but still returns false.
            if (pasta->celula(c, r) > 0) {
                return true;
            }
        }
    }
    return false;
}

bool ContextoCriticas::TemCelulaPreenchida(const TPasta* pasta) {
    if (pasta == nullptr) {
        return false;
    }
    const int colunas = pasta->colunas().quantidade();
    const int itens = pasta->itens().quantidade();
    // One buffer serves every cell read in the scan.
    GradeTexto::Buffer buffer;
    for (int r = 0; r < itens; ++r) {
        for (int c = 0; c < colunas; ++c) {
            // A cell holding only spaces counts as blank. There is no temValores shortcut here, so
            // an empty folder is scanned cell by cell.
            if (!pasta->celulaVista(c, r, buffer).trimmed().isEmpty()) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace tavro
