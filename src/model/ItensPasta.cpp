/*
 * Owns the rows of a spreadsheet folder and answers lookups on them through indexes that are
 * rebuilt only when needed. A TItem reports a change through alterado. The list may then drop its
 * indexes and tells its TPasta which row changed. The list also tells the folder about insertions,
 * bulk appends, reserves and emptying. Account numbers and their display mask depend on the
 * folder's year and kind.
 */
#include "model/ItensPasta.h"

#include "model/Pasta.h"

#include <algorithm>

namespace tavro {

namespace {

const std::vector<int>& NenhumaPosicao() {
    // A shared empty result, so localizaTodosPorCodigo can return a reference when nothing
    // matches.
    static const std::vector<int> vazia;
    return vazia;
}

}  // namespace

int TamanhoNumeroConta(int ano) {
    return ano == 2005 ? 10 : 11;
}

QStringView FormataCodigoConta(QStringView numeroConta, std::array<QChar, 16>& saida) {
    // Each '9' takes the next character of the number in order. A 2005 number of 10 digits leaves
    // the last place blank, and characters past the eleventh are dropped.
    static constexpr char mascara[] = "9.99.99.99.99.99";
    // Ties the mask, minus its terminating null, to the exact length of the output array.
    static_assert(sizeof mascara - 1 == std::tuple_size_v<std::array<QChar, 16>>);
    qsizetype i = 0;
    for (size_t k = 0; k < saida.size(); ++k) {
        if (mascara[k] == '9') {
            saida[k] = i < numeroConta.size() ? numeroConta.at(i) : QLatin1Char(' ');
            ++i;
        } else {
            saida[k] = QLatin1Char(mascara[k]);
        }
    }
    // The view points into `saida`, so the caller's array must outlive it.
    return QStringView(saida.data(), static_cast<qsizetype>(saida.size()));
}

QString FormataCodigoConta(const QString& numeroConta) {
    std::array<QChar, 16> espaco;
    return FormataCodigoConta(QStringView(numeroConta), espaco).toString();
}

// TItem

std::unique_ptr<TItem> TItem::copia() const {
    // lista_ stays null, so the copy reports no changes until a list adopts it; its level and
    // parent code travel with it.
    auto c = std::make_unique<TItem>();
    c->codigo_ = codigo_;
    c->codigoConta_ = codigoConta_;
    c->nome_ = nome_;
    c->nomeAbreviado_ = nomeAbreviado_;
    c->descricao_ = descricao_;
    c->ordem_ = ordem_;
    c->nivel_ = nivel_;
    c->numeroAjuda_ = numeroAjuda_;
    c->codigoPai_ = codigoPai_;
    return c;
}

// Changes to the item code, account code and parent code pass true because they feed the indexes;
// name, short name and level pass false.
void TItem::alterado(bool mudaIndices) {
    if (lista_) {
        lista_->itemAlterado(*this, mudaIndices);
    }
}

void TItem::defineCodigo(int codigo) {
    codigo_ = codigo;
    alterado(true);
}

void TItem::defineCodigoConta(const QString& codigo) {
    codigoConta_ = codigo;
    alterado(true);
}

void TItem::defineNome(const QString& nome) {
    nome_ = nome;
    alterado(false);
}

void TItem::defineNomeAbreviado(const QString& nome) {
    nomeAbreviado_ = nome;
    alterado(false);
}

void TItem::defineNivel(int nivel) {
    nivel_ = nivel;
    alterado(false);
}

void TItem::defineCodigoPai(int codigo) {
    codigoPai_ = codigo;
    alterado(true);
}

QString TItem::numeroConta() const {
    const TPasta* pasta = lista_ ? lista_->pasta() : nullptr;
    if (!pasta) {
        return QString();
    }
    return codigoConta_.left(TamanhoNumeroConta(pasta->ano()));
}

QString TItem::codigoMostrado() const {
    std::array<QChar, 16> espaco;
    return codigoMostrado(espaco).toString();
}

QStringView TItem::codigoMostrado(std::array<QChar, 16>& espaco) const {
    const TPasta* pasta = lista_ ? lista_->pasta() : nullptr;
    if (!pasta) {
        return QStringView();
    }
    const QStringView numero = QStringView(codigoConta_).left(TamanhoNumeroConta(pasta->ano()));
    // Kind "N" and an empty number skip the mask, so a row with no account code shows nothing
    // rather than a mask of blanks.
    if (numero.isEmpty() || pasta->tipoPasta() == QLatin1String("N")) {
        return numero;
    }
    return FormataCodigoConta(numero, espaco);
}

QString TItem::textoLista() const {
    const QString codigo = codigoMostrado();
    return codigo.isEmpty() ? nome_ : codigo + QStringLiteral(" - ") + nome_;
}

// TListaItem

TListaItem::~TListaItem() = default;

TItem* TListaItem::item(int posicao) const {
    return posicao >= 0 && posicao < quantidade() ? itens_[static_cast<size_t>(posicao)].get()
                                                  : nullptr;
}

bool TListaItem::comparaCodigoCompleto(const QString& codigo) const {
    const int ano = pasta_ ? pasta_->ano() : -1;
    // Adds one in 2005, so 11 characters count as a full code there and 12 otherwise. With no
    // folder the year is -1, and only 12 characters compare in full.
    return codigo.size() + (ano == 2005 ? 1 : 0) == 12;
}

void TListaItem::indexaConta(int posicao) const {
    const TItem& it = *itens_[static_cast<size_t>(posicao)];
    porCodigoCompleto_[it.codigoConta()].push_back(posicao);
    porNumeroConta_[it.numeroConta()].push_back(posicao);
}

void TListaItem::indexa(int posicao) const {
    const TItem& it = *itens_[static_cast<size_t>(posicao)];
    // The parent is the last row indexed with the parent's item code. For example, codes 1, 2
    // (parent 1), 1, 3 (parent 1) give the last row parent position 2, not 0. This holds only
    // while rows are indexed in order, which also keeps each posicaoPai_ index equal to its row
    // position.
    int pai = -1;
    if (it.codigoPai() != 0) {
        auto p = porCodigoItem_.constFind(it.codigoPai());
        if (p != porCodigoItem_.constEnd() && !p->empty()) {
            pai = p->back();  // rows are indexed in order: the last one seen is the nearest
        }
    }
    posicaoPai_.push_back(pai);
    porCodigoItem_[it.codigo()].push_back(posicao);
}

void TListaItem::garanteIndices() const {
    if (indicesValidos_) {
        return;
    }
    porCodigoItem_.clear();
    posicaoPai_.clear();
    posicaoPai_.reserve(itens_.size());
    for (int i = 0; i < quantidade(); ++i) {
        indexa(i);
    }
    indicesValidos_ = true;
}

void TListaItem::garanteIndicesConta() const {
    if (indicesContaValidos_) {
        return;
    }
    porCodigoCompleto_.clear();
    porNumeroConta_.clear();
    for (int i = 0; i < quantidade(); ++i) {
        indexaConta(i);
    }
    indicesContaValidos_ = true;
}

const std::vector<int>& TListaItem::localizaTodosPorCodigo(const QString& codigo) const {
    garanteIndicesConta();
    const auto& indice = comparaCodigoCompleto(codigo) ? porCodigoCompleto_ : porNumeroConta_;
    auto it = indice.constFind(codigo);
    // The reference points into a mutable hash, so a change to the list, and the rebuild it causes
    // on the next lookup, can invalidate it.
    return it == indice.constEnd() ? NenhumaPosicao() : *it;
}

int TListaItem::localizaPorCodigo(const QString& codigo) const {
    const std::vector<int>& todos = localizaTodosPorCodigo(codigo);
    return todos.empty() ? -1 : todos.front();
}

int TListaItem::localizaPorCodigoItem(int codigoItem) const {
    garanteIndices();
    auto it = porCodigoItem_.constFind(codigoItem);
    return it == porCodigoItem_.constEnd() || it->empty() ? -1 : it->front();
}

int TListaItem::posicaoPai(int posicao) const {
    if (posicao < 0 || posicao >= quantidade()) {
        return -1;
    }
    garanteIndices();
    return posicaoPai_[static_cast<size_t>(posicao)];
}

bool TListaItem::temFilhos(int posicao) const {
    // Only the next row's level is compared, so the answer relies on children directly following
    // their parent.
    if (posicao < 0 || posicao + 1 >= quantidade()) {
        return false;
    }
    return itens_[static_cast<size_t>(posicao) + 1]->nivel() >
           itens_[static_cast<size_t>(posicao)]->nivel();
}

int TListaItem::adiciona(std::unique_ptr<TItem> novo, int posicao, bool comoFilho) {
    const int n = quantidade();
    const int pos = std::clamp(posicao, 0, n);
    const TItem* anterior = pos > 0 ? itens_[static_cast<size_t>(pos) - 1].get() : nullptr;
    TItem& it = *novo;
    // Suppose the previous row has level 1, code 7 and parent 3. As a child, the new row gets
    // level 2 and parent 7; as a sibling, level 1 and parent 3. At position 0 it gets level 0 and
    // parent 0.
    if (it.nivel_ == -1) {
        it.nivel_ = anterior ? anterior->nivel_ + (comoFilho ? 1 : 0) : 0;
    }
    if (it.nivel_ == 0) {
        it.codigoPai_ = 0;
    } else if (it.codigoPai_ == -1) {
        it.codigoPai_ = !anterior ? 0 : comoFilho ? anterior->codigo_ : anterior->codigoPai_;
    }
    it.lista_ = this;
    itens_.insert(itens_.begin() + pos, std::move(novo));
    // The rows that now hang under the new one: its direct children become its own. Deeper
    // rows keep their parent, which is one of those children.
    for (int i = pos + 1; i <= n && itens_[static_cast<size_t>(i)]->nivel_ > it.nivel_; ++i) {
        TItem& seguinte = *itens_[static_cast<size_t>(i)];
        if (seguinte.nivel_ == it.nivel_ + 1) {
            seguinte.codigoPai_ = it.codigo_;
        }
    }
    // An appended row changes no earlier parent or position, so the indexes are extended in place.
    // An insertion elsewhere shifts positions and may adopt rows, so they are marked for a
    // rebuild. The adoption loop above never runs when appending.
    if (pos == n && indicesValidos_) {
        indexa(pos);
    } else {
        indicesValidos_ = false;
    }
    if (pos == n && indicesContaValidos_) {
        indexaConta(pos);
    } else {
        indicesContaValidos_ = false;
    }
    if (pasta_) {
        pasta_->itemInserido(pos);
    }
    return pos;
}

void TListaItem::copiaDe(const TListaItem& modelo) {
    // A non-empty target or an empty model goes row by row through adiciona. Only an empty target
    // can take the model's item-code hash and parent positions whole, because only then do the
    // positions match.
    if (!itens_.empty() || modelo.itens_.empty()) {
        for (const auto& item : modelo.itens_) {
            adiciona(item->copia());
        }
        return;
    }
    // The rows keep the levels and parents `modelo` gave them, which are what appending them
    // here one by one would give; so are its indexes of item codes and parents (a shared hash
    // is copied only if a later row changes it).
    modelo.garanteIndices();
    itens_.reserve(modelo.itens_.size());
    for (const auto& item : modelo.itens_) {
        std::unique_ptr<TItem> c = item->copia();
        c->lista_ = this;
        itens_.push_back(std::move(c));
    }
    porCodigoItem_ = modelo.porCodigoItem_;
    posicaoPai_ = modelo.posicaoPai_;
    indicesValidos_ = true;
    porCodigoCompleto_.clear();
    porNumeroConta_.clear();
    // Account numbers are cut by this list's folder year, so these indexes wait for the first
    // lookup by account code.
    indicesContaValidos_ = false;
    if (pasta_) {
        pasta_->itensAnexados(0, quantidade());
    }
}

void TListaItem::reserva(int quantidade) {
    itens_.reserve(static_cast<size_t>(quantidade));
    if (pasta_) {
        pasta_->reservaLinhas(quantidade);
    }
}

void TListaItem::esvazia() {
    itens_.clear();
    porCodigoCompleto_.clear();
    porNumeroConta_.clear();
    porCodigoItem_.clear();
    posicaoPai_.clear();
    // An empty list's item-code indexes are trivially right; rebuilding the account indexes over
    // zero rows costs nothing.
    indicesValidos_ = true;
    indicesContaValidos_ = false;
    if (pasta_) {
        pasta_->itensEsvaziados();
    }
}

void TListaItem::itemAlterado(const TItem& item, bool mudaIndices) {
    if (mudaIndices) {
        invalidaIndices();
    }
    if (!pasta_) {
        return;
    }
    // A linear search finds the row's position for the folder. A list without a folder, or a row
    // not found here, produces no notice, though any invalidation above still happens.
    auto it = std::find_if(itens_.begin(), itens_.end(),
                           [&](const std::unique_ptr<TItem>& p) { return p.get() == &item; });
    if (it != itens_.end()) {
        pasta_->itemAlterado(static_cast<int>(it - itens_.begin()));
    }
}

}  // namespace tavro
