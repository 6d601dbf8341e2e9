#pragma once
// The rows (items) of a spreadsheet folder and their list.
//
// TListaItem keeps the rows in display order and owns them. Lookups by account code, by item
// code and the parent of a row go through indexes built once and kept right as rows are
// appended; an insertion in the middle, or a change of a row's codes or level, marks them for a
// rebuild on the next lookup. The account-code indexes are built on the first lookup by account
// code only: most folders loaded with a declaration are never searched that way. The vectors
// returned by reference stay valid until the list changes.

#include <QString>

#include <QHash>

#include <array>
#include <memory>
#include <vector>

namespace tavro {

class TListaItem;
class TPasta;

class TItem {
public:
    TItem() = default;
    TItem(const TItem&) = delete;
    TItem& operator=(const TItem&) = delete;
    // The same fields, outside any list.
    std::unique_ptr<TItem> copia() const;

    int codigo() const { return codigo_; }  // COD_ITEM, -1 until set
    void defineCodigo(int codigo);
    const QString& codigoConta() const { return codigoConta_; }  // COD_EXIB, up to 12
    void defineCodigoConta(const QString& codigo);
    const QString& nome() const { return nome_; }
    void defineNome(const QString& nome);
    const QString& nomeAbreviado() const { return nomeAbreviado_; }
    void defineNomeAbreviado(const QString& nome);
    const QString& descricao() const { return descricao_; }
    void defineDescricao(const QString& descricao) { descricao_ = descricao; }
    int ordem() const { return ordem_; }
    void defineOrdem(int ordem) { ordem_ = ordem; }
    int nivel() const { return nivel_; }  // -1 until set
    void defineNivel(int nivel);
    int numeroAjuda() const { return numeroAjuda_; }
    void defineNumeroAjuda(int numero) { numeroAjuda_ = numero; }
    int codigoPai() const { return codigoPai_; }  // 0 for a top-level row, -1 until set
    void defineCodigoPai(int codigo);
    TListaItem* lista() const { return lista_; }

    // The first 11 characters of the account code (10 in year 2005); empty outside a folder.
    QString numeroConta() const;
    // The account number under the mask 9.99.99.99.99.99 in folders of kinds "E" and "C",
    // unchanged in kind "N".
    QString codigoMostrado() const;
    // The same without a text of its own, for the writers of whole files: a view of the account
    // code, or of `espaco` when the mask applies; valid while both live unchanged.
    QStringView codigoMostrado(std::array<QChar, 16>& espaco) const;
    // Shown code + " - " + name, or the name alone without an account number.
    QString textoLista() const;
    // The short name when there is one, else the name.
    const QString& nomeExibido() const { return nomeAbreviado_.isEmpty() ? nome_ : nomeAbreviado_; }

private:
    friend class TListaItem;
    void alterado(bool mudaIndices);

    int codigo_ = -1;
    QString codigoConta_;
    QString nome_;
    QString nomeAbreviado_;
    QString descricao_;
    int ordem_ = 0;
    int nivel_ = -1;
    int numeroAjuda_ = 0;
    int codigoPai_ = -1;
    TListaItem* lista_ = nullptr;
};

// Account number length of a year (10 in 2005, 11 after).
int TamanhoNumeroConta(int ano);
// 41112020000 -> 4.11.12.02.00.00; missing digits become blanks, as an edit mask shows them.
QString FormataCodigoConta(const QString& numeroConta);
// The same into `saida`; returns a view of it.
QStringView FormataCodigoConta(QStringView numeroConta, std::array<QChar, 16>& saida);

class TListaItem {
public:
    explicit TListaItem(TPasta* pasta = nullptr) : pasta_(pasta) {}
    ~TListaItem();
    TListaItem(const TListaItem&) = delete;
    TListaItem& operator=(const TListaItem&) = delete;

    TPasta* pasta() const { return pasta_; }
    int quantidade() const { return static_cast<int>(itens_.size()); }
    // Null outside the list.
    TItem* item(int posicao) const;

    // A code of 12 characters (11 in year 2005) is compared with the full account code, any
    // other with the account number. First match, or -1.
    int localizaPorCodigo(const QString& codigo) const;
    // Every match in list order.
    const std::vector<int>& localizaTodosPorCodigo(const QString& codigo) const;
    int localizaPorCodigoItem(int codigoItem) const;
    // The nearest preceding row whose item code is the row's parent code; -1 for a top row.
    int posicaoPai(int posicao) const;
    // The next row is deeper (false for the last row).
    bool temFilhos(int posicao) const;

    // Inserts at `posicao` (appends past the end) and returns the position used. A level of -1
    // becomes 0 for the first row, else the previous row's level plus 1 when `comoFilho`. A
    // level-0 row gets parent 0; an unset parent becomes the previous row (as child) or the
    // previous row's parent. The following rows one level deeper, up to the first row that is
    // not deeper, are adopted by the new row.
    int adiciona(std::unique_ptr<TItem> item, int posicao, bool comoFilho);
    int adiciona(std::unique_ptr<TItem> item) {
        return adiciona(std::move(item), quantidade(), false);
    }
    void esvazia();
    // Appends a copy of every row of `modelo`, as adiciona would append them one by one; the
    // indexes of item codes and parents are taken whole when this list is empty. Loading fills
    // each folder of a kind from one list of the kind's rows this way.
    void copiaDe(const TListaItem& modelo);
    // Room for `quantidade` rows in the list and in its folder's grids (loading).
    void reserva(int quantidade);

    // Year-dependent account numbers changed: rebuild the indexes on the next lookup.
    void invalidaIndices() {
        indicesValidos_ = false;
        indicesContaValidos_ = false;
    }

private:
    friend class TItem;
    void itemAlterado(const TItem& item, bool mudaIndices);
    void garanteIndices() const;
    void garanteIndicesConta() const;
    void indexa(int posicao) const;
    void indexaConta(int posicao) const;
    bool comparaCodigoCompleto(const QString& codigo) const;

    TPasta* pasta_;
    std::vector<std::unique_ptr<TItem>> itens_;

    mutable bool indicesValidos_ = true;        // item codes and parents
    mutable bool indicesContaValidos_ = false;  // account codes
    mutable QHash<QString, std::vector<int>> porCodigoCompleto_;
    mutable QHash<QString, std::vector<int>> porNumeroConta_;
    mutable QHash<int, std::vector<int>> porCodigoItem_;
    mutable std::vector<int> posicaoPai_;
};

}  // namespace tavro
