/*
 * Implements the accumulator list and the formula term list, each owning its elements through
 * unique_ptr and keeping a hash index beside its vector. Changes travel upward: a term list
 * reports to its accumulator's list, an accumulator reports to its list, and the list tells its
 * folder, when it has one. Accumulators and terms built outside any list report nothing.
 */
#include "model/Acumuladores.h"

#include "base/InteracaoUsuario.h"
#include "model/Pasta.h"

namespace tavro {

// TItemFormula

std::unique_ptr<TItemFormula> TItemFormula::copia() const {
    // The copy carries the item code and operator but no list; the list that adds it sets that.
    return std::make_unique<TItemFormula>(codigoItem_, operador_);
}

// TListaItemFormula

TItemFormula* TListaItemFormula::termo(int posicao) const {
    return posicao >= 0 && posicao < quantidade() ? termos_[static_cast<size_t>(posicao)].get()
                                                  : nullptr;
}

int TListaItemFormula::localizaPorCodigoItem(int codigoItem) const {
    return porCodigoItem_.value(codigoItem, -1);
}

void TListaItemFormula::alterada() {
    // A formula of an accumulator outside any list, as during copia, marks nothing; otherwise the
    // list is marked with a formula change.
    if (acumulador_ && acumulador_->lista_) {
        acumulador_->lista_->marcaAlterada(true);
    }
}

int TListaItemFormula::adiciona(std::unique_ptr<TItemFormula> termo, int posicao) {
    if (porCodigoItem_.contains(termo->codigoItem())) {
        Interacao().erro(QStringLiteral("Este item já existe na fórmula do acumulador!"));
        return -1;
    }
    const int n = quantidade();
    // A negative or too large position appends.
    const int pos = posicao < 0 || posicao > n ? n : posicao;
    termo->lista_ = this;
    termos_.insert(termos_.begin() + pos, std::move(termo));
    // Appending adds one index entry; inserting in the middle shifts later terms, so the index is
    // rebuilt: codes [10, 20] with 15 inserted at 1 give 10→0, 15→1, 20→2.
    if (pos == n) {
        porCodigoItem_.insert(termos_.back()->codigoItem(), pos);
    } else {
        porCodigoItem_.clear();
        for (int i = 0; i < quantidade(); ++i) {
            porCodigoItem_.insert(termos_[static_cast<size_t>(i)]->codigoItem(), i);
        }
    }
    alterada();
    return pos;
}

void TListaItemFormula::esvazia() {
    termos_.clear();
    porCodigoItem_.clear();
    alterada();
}

// TAcumulador

TAcumulador::TAcumulador() : formula_(this) {}

TAcumulador::TAcumulador(int codigo, const QString& nome, const QString& descricao)
    : codigo_(codigo), nome_(nome.trimmed()), descricao_(descricao.trimmed()), formula_(this) {}

std::unique_ptr<TAcumulador> TAcumulador::copia() const {
    // The copy is built outside any list, so adding its terms marks no list changed.
    auto c = std::make_unique<TAcumulador>(codigo_, nome_, descricao_);
    for (int i = 0; i < formula_.quantidade(); ++i) {
        c->formula_.adiciona(formula_.termo(i)->copia());
    }
    return c;
}

void TAcumulador::defineCodigo(int codigo) {
    codigo_ = codigo;
    // The code index goes stale and is rebuilt on the next search; a code change counts as a
    // change of the list but not of a formula.
    if (lista_) {
        lista_->codigosValidos_ = false;
        lista_->marcaAlterada(false);
    }
}

void TAcumulador::defineNome(const QString& nome) {
    const QString anterior = nome_;
    nome_ = nome.trimmed();
    if (lista_) {
        // The list moves the name count from the old folded name to the new one; no duplicate
        // check happens here, unlike adiciona.
        lista_->nomeAlterado(*this, anterior);
    }
}

void TAcumulador::defineDescricao(const QString& descricao) {
    descricao_ = descricao.trimmed();
    if (lista_) {
        lista_->marcaAlterada(false);
    }
}

// TListaAcumulador

TListaAcumulador::~TListaAcumulador() = default;

TAcumulador* TListaAcumulador::acumulador(int posicao) const {
    return posicao >= 0 && posicao < quantidade()
               ? acumuladores_[static_cast<size_t>(posicao)].get()
               : nullptr;
}

void TListaAcumulador::reindexaCodigos() const {
    porCodigo_.clear();
    for (int i = 0; i < quantidade(); ++i) {
        porCodigo_.insert(acumuladores_[static_cast<size_t>(i)]->codigo(), i);  // last one wins
    }
    codigosValidos_ = true;
}

int TListaAcumulador::localizaPorCodigo(int codigo) const {
    if (!codigosValidos_) {
        // The index is rebuilt only when a search needs it after a change made it stale.
        reindexaCodigos();
    }
    return porCodigo_.value(codigo, -1);
}

int TListaAcumulador::adiciona(std::unique_ptr<TAcumulador> acumulador, int posicao) {
    const QString chave = ChaveNome(acumulador->nome());
    // The count of the folded name decides, not the raw name: "Total" is refused while "TOTAL" is
    // present.
    if (nomes_.value(chave) > 0) {
        Interacao().erro(QStringLiteral("Este acumulador já existe na pasta!"));
        return -1;
    }
    const int n = quantidade();
    const int pos = posicao < 0 || posicao > n ? n : posicao;
    acumulador->lista_ = this;
    acumuladores_.insert(acumuladores_.begin() + pos, std::move(acumulador));
    nomes_[chave] += 1;
    // Only an append onto a valid index can add a single entry; an insertion in the middle, or an
    // index already stale, leaves it stale for localizaPorCodigo to rebuild.
    if (pos == n && codigosValidos_) {
        porCodigo_.insert(acumuladores_.back()->codigo(), pos);
    } else {
        codigosValidos_ = false;
    }
    alterada_ = true;
    if (pasta_) {
        pasta_->acumuladorInserido(pos);
    }
    return pos;
}

void TListaAcumulador::esvazia() {
    acumuladores_.clear();
    nomes_.clear();
    porCodigo_.clear();
    // An empty index is valid for an empty list.
    codigosValidos_ = true;
    alterada_ = true;
    if (pasta_) {
        pasta_->acumuladoresEsvaziados();
    }
}

void TListaAcumulador::marcaAlterada(bool mudaFormula) {
    alterada_ = true;
    if (mudaFormula && pasta_) {
        pasta_->formulasAlteradas();
    }
}

void TListaAcumulador::nomeAlterado(TAcumulador& acumulador, const QString& anterior) {
    const QString chaveAnterior = ChaveNome(anterior);
    // The old name's count falls by one and its key goes at zero, so two accumulators that shared
    // a name leave it counted once after one is renamed.
    if (--nomes_[chaveAnterior] <= 0) {
        nomes_.remove(chaveAnterior);
    }
    nomes_[ChaveNome(acumulador.nome())] += 1;
    alterada_ = true;
    if (pasta_) {
        // The folder is told the position of the renamed accumulator, found by its address.
        for (int i = 0; i < quantidade(); ++i) {
            if (acumuladores_[static_cast<size_t>(i)].get() == &acumulador) {
                pasta_->acumuladorAlterado(i);
                break;
            }
        }
    }
}

}  // namespace tavro
