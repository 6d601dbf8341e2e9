/*
 * Links institution nodes, which the folder tree owns, to a list that only points at them. Each
 * institution's lista_ names its list, and itens_ holds the pointers back. Insertion, removal and
 * emptying keep both sides in step, and whichever side is destroyed first cuts the link. Each
 * change of the list ends with one notification to its observers.
 */
#include "model/Instituicao.h"

#include "model/Arvore.h"

#include <algorithm>

namespace tavro {

TInstituicao::TInstituicao(const QString& nome) : TNodo(NodoInstituicao, nome, 2) {}

TInstituicao::~TInstituicao() {
    if (lista_) {
        lista_->retira(this);
    }
}

void TInstituicao::atribui(const TInstituicao& outra) {
    // The list link is not copied and no observer is told, so the target stays in its own list.
    defineNome(outra.nome());
    cnpj_ = outra.cnpj_;
    codigo_ = outra.codigo_;
    responsavel_ = outra.responsavel_;
    telefone_ = outra.telefone_;
    email_ = outra.email_;
    tipo_ = outra.tipo_;
}

QString TInstituicao::linhaExportacao() const {
    return QStringLiteral("I;") + QString::number(codigo_) + QLatin1Char(';') + cnpj_ +
           QLatin1Char(';') + nome();
}

QString TituloGrupoInstituicao(const TInstituicao& instituicao) {
    return instituicao.direta() ? QStringLiteral("Instituição de administração direta")
                                : QStringLiteral("Instituição de administração indireta");
}

TListaInstituicao::~TListaInstituicao() {
    // Clearing the back pointers keeps institutions that outlive the list from calling retira on
    // it from their destructors.
    for (TInstituicao* i : itens_) {
        i->lista_ = nullptr;
    }
}

TInstituicao* TListaInstituicao::instituicao(int posicao) const {
    return posicao >= 0 && posicao < quantidade() ? itens_[static_cast<size_t>(posicao)] : nullptr;
}

void TListaInstituicao::adiciona(TInstituicao* instituicao) {
    insere(quantidade(), instituicao);
}

void TListaInstituicao::insere(int posicao, TInstituicao* instituicao) {
    if (!instituicao) {
        return;
    }
    // The institution leaves its old list first, even when that is this list. A move within the
    // list is therefore clamped against the shorter vector.
    if (instituicao->lista_) {
        instituicao->lista_->retira(instituicao);
    }
    const int pos = std::clamp(posicao, 0, quantidade());
    itens_.insert(itens_.begin() + pos, instituicao);
    instituicao->lista_ = this;
    notificaAlteracao();
}

void TListaInstituicao::exclui(int posicao) {
    if (TInstituicao* i = instituicao(posicao)) {
        retira(i);
    }
}

void TListaInstituicao::retira(TInstituicao* instituicao) {
    const auto it = std::find(itens_.begin(), itens_.end(), instituicao);
    if (it == itens_.end()) {
        return;
    }
    itens_.erase(it);
    instituicao->lista_ = nullptr;
    notificaAlteracao();
}

void TListaInstituicao::esvazia(bool libera) {
    // The vector is moved out and every link cut before the tree frees any node. This keeps those
    // destructors from calling retira on this list in the middle of the loop.
    const std::vector<TInstituicao*> itens = std::move(itens_);
    itens_.clear();
    for (TInstituicao* i : itens) {
        i->lista_ = nullptr;
    }
    if (libera) {
        for (TInstituicao* i : itens) {
            if (TArvore* arvore = i->arvore()) {
                arvore->remove(arvore->posicao(i));
            }
        }
    }
    notificaAlteracao();
}

int TListaInstituicao::localizaPorNome(const QString& nome) const {
    for (int i = 0; i < quantidade(); ++i) {
        if (itens_[static_cast<size_t>(i)]->nome().compare(nome, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

int TListaInstituicao::posicao(const TInstituicao* instituicao) const {
    const auto it = std::find(itens_.begin(), itens_.end(), instituicao);
    return it == itens_.end() ? -1 : static_cast<int>(it - itens_.begin());
}

int TListaInstituicao::proximoCodigo() const {
    // Codes 2 and 5 give 6; an empty list, or one with only unassigned codes of 0, gives 2.
    int codigo = 2;
    for (const TInstituicao* i : itens_) {
        if (i->codigo() >= codigo) {
            codigo = i->codigo() + 1;
        }
    }
    return codigo;
}

}  // namespace tavro
