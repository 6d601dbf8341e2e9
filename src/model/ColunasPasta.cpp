/*
 * Holds a folder's amount columns and its blocked cells, each list owning its entries. The column
 * list keeps two hash indexes, COD_COLU to position and class to the first position of that class,
 * which must match the vector after every change. The owning folder, when set, is told after each
 * insertion and after emptying. Blocked cells are found by a 64-bit key made from item and column
 * codes.
 */
#include "model/ColunasPasta.h"

#include "base/InteracaoUsuario.h"
#include "model/Pasta.h"

#include <algorithm>

namespace tavro {

std::unique_ptr<TColuna> TColuna::copia() const {
    return std::make_unique<TColuna>(codigo_, nome_, classe_);
}

// For example, in a folder of 2010, a column of class RO is titled "name 2011" and one of class DA
// is titled "name 2010".
QString TituloColuna(const TColuna& coluna, int ano) {
    const QString& classe = coluna.classe();
    if (classe == QLatin1String("OU") || classe == QLatin1String("FF") ||
        classe == QLatin1String("FB") || classe == QLatin1String("SB")) {
        return coluna.nome();
    }
    const bool proximoAno = classe == QLatin1String("RO") || classe == QLatin1String("DO");
    return coluna.nome() + QLatin1Char(' ') + QString::number(proximoAno ? ano + 1 : ano);
}

// TListaColuna

TColuna* TListaColuna::coluna(int posicao) const {
    return posicao >= 0 && posicao < quantidade() ? colunas_[static_cast<size_t>(posicao)].get()
                                                  : nullptr;
}

QString TListaColuna::titulo(int posicao) const {
    const TColuna* c = coluna(posicao);
    // A list without an owning folder passes -1 as the year.
    return c ? TituloColuna(*c, pasta_ ? pasta_->ano() : -1) : QString();
}

int TListaColuna::localizaPorCodigo(int codigo) const {
    return porCodigo_.value(codigo, -1);
}

int TListaColuna::localizaPorClasse(const QString& classe) const {
    return porClasse_.value(classe, -1);
}

// Rebuilds both indexes from the current positions. Only the first column of each class enters
// porClasse_.
void TListaColuna::reindexa() {
    porCodigo_.clear();
    porClasse_.clear();
    for (int i = 0; i < quantidade(); ++i) {
        const TColuna& c = *colunas_[static_cast<size_t>(i)];
        porCodigo_.insert(c.codigo(), i);
        if (!porClasse_.contains(c.classe())) {
            porClasse_.insert(c.classe(), i);
        }
    }
}

int TListaColuna::adiciona(std::unique_ptr<TColuna> coluna, int posicao) {
    // The duplicate check comes before any change, so a refused column leaves the list and its
    // indexes as they were. The refused column is freed on return.
    if (porCodigo_.contains(coluna->codigo())) {
        Interacao().erro(QStringLiteral("Esta coluna já existe na pasta!"));
        return -1;
    }
    const int n = quantidade();
    // A negative or past-end position appends. For example, with 3 columns, posicao 5 gives
    // position 3.
    const int pos = posicao < 0 || posicao > n ? n : posicao;
    colunas_.insert(colunas_.begin() + pos, std::move(coluna));
    // Appending shifts no positions, so adding the new entries is enough. A middle insertion moves
    // every later column, so both indexes are rebuilt.
    if (pos == n) {
        const TColuna& c = *colunas_.back();
        porCodigo_.insert(c.codigo(), pos);
        if (!porClasse_.contains(c.classe())) {
            porClasse_.insert(c.classe(), pos);
        }
    } else {
        reindexa();
    }
    if (pasta_) {
        pasta_->colunaInserida(pos);
    }
    return pos;
}

void TListaColuna::esvazia() {
    colunas_.clear();
    porCodigo_.clear();
    porClasse_.clear();
    if (pasta_) {
        pasta_->colunasEsvaziadas();
    }
}

// TListaCelula

const TCelula* TListaCelula::celula(int posicao) const {
    return posicao >= 0 && posicao < quantidade() ? celulas_[static_cast<size_t>(posicao)].get()
                                                  : nullptr;
}

bool TListaCelula::adiciona(std::unique_ptr<TCelula> celula) {
    // The item code fills the upper 32 bits and the column code the lower 32 bits. Each code
    // passes through quint32 first, so -1 does not spill into the other half.
    const quint64 chave = Chave(celula->codigoItem, celula->codigoColuna);
    if (chaves_.contains(chave)) {
        Interacao().erro(QStringLiteral("Esta célula já está inibida na pasta!"));
        return false;
    }
    chaves_.insert(chave);
    celulas_.push_back(std::move(celula));
    return true;
}

void TListaCelula::esvazia() {
    celulas_.clear();
    chaves_.clear();
}

}  // namespace tavro
