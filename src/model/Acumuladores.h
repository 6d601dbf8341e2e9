#pragma once
// Accumulator rows of a spreadsheet folder (named signed sums of item rows, below the items)
// and the terms of their formulas.
//
// TListaAcumulador owns its accumulators, refuses a second name in any letter case and keeps a
// changed flag that every change of the list, of a name or description, or of a formula sets;
// loading clears it. Finding by code gives the last accumulator with the code, through an
// index kept with the list. TListaItemFormula owns its terms and refuses a repeated item.

#include <QChar>
#include <QHash>
#include <QString>

#include <memory>
#include <vector>

namespace tavro {

class TAcumulador;
class TListaAcumulador;
class TListaItemFormula;
class TPasta;

class TItemFormula {
public:
    TItemFormula() = default;
    TItemFormula(int codigoItem, QChar operador) : codigoItem_(codigoItem), operador_(operador) {}
    std::unique_ptr<TItemFormula> copia() const;

    int codigoItem() const { return codigoItem_; }  // -1 until set
    QChar operador() const { return operador_; }
    // Only "-" subtracts; any other operator, blank or none adds.
    int sinal() const { return operador_ == QLatin1Char('-') ? -1 : 1; }
    TListaItemFormula* lista() const { return lista_; }

private:
    friend class TListaItemFormula;
    int codigoItem_ = -1;
    QChar operador_;
    TListaItemFormula* lista_ = nullptr;
};

class TListaItemFormula {
public:
    explicit TListaItemFormula(TAcumulador* acumulador) : acumulador_(acumulador) {}
    TAcumulador* acumulador() const { return acumulador_; }

    int quantidade() const { return static_cast<int>(termos_.size()); }
    TItemFormula* termo(int posicao) const;  // null outside the list
    int localizaPorCodigoItem(int codigoItem) const;
    // A repeated item is refused with "Este item já existe na fórmula do acumulador!"; -1.
    int adiciona(std::unique_ptr<TItemFormula> termo, int posicao = -1);
    void esvazia();

private:
    void alterada();

    TAcumulador* acumulador_;
    std::vector<std::unique_ptr<TItemFormula>> termos_;
    QHash<int, int> porCodigoItem_;
};

class TAcumulador {
public:
    TAcumulador();
    TAcumulador(int codigo, const QString& nome, const QString& descricao = {});
    TAcumulador(const TAcumulador&) = delete;
    TAcumulador& operator=(const TAcumulador&) = delete;
    // Code, name, description and a copy of every term, outside any list.
    std::unique_ptr<TAcumulador> copia() const;

    int codigo() const { return codigo_; }  // COD_ACUM, -1 until set; 4 is the folder total
    void defineCodigo(int codigo);
    const QString& nome() const { return nome_; }
    // Leading and trailing blanks are removed from the name and the description.
    void defineNome(const QString& nome);
    const QString& descricao() const { return descricao_; }
    void defineDescricao(const QString& descricao);
    TListaItemFormula& formula() { return formula_; }
    const TListaItemFormula& formula() const { return formula_; }
    TListaAcumulador* lista() const { return lista_; }

private:
    friend class TListaAcumulador;
    friend class TListaItemFormula;

    int codigo_ = -1;
    QString nome_;
    QString descricao_;
    TListaItemFormula formula_;
    TListaAcumulador* lista_ = nullptr;
};

class TListaAcumulador {
public:
    explicit TListaAcumulador(TPasta* pasta = nullptr) : pasta_(pasta) {}
    ~TListaAcumulador();
    TListaAcumulador(const TListaAcumulador&) = delete;
    TListaAcumulador& operator=(const TListaAcumulador&) = delete;
    TPasta* pasta() const { return pasta_; }

    int quantidade() const { return static_cast<int>(acumuladores_.size()); }
    TAcumulador* acumulador(int posicao) const;  // null outside the list
    // The last accumulator with the code, or -1.
    int localizaPorCodigo(int codigo) const;
    // Appends (or inserts at `posicao`); a name already in the list in any letter case is
    // refused with "Este acumulador já existe na pasta!" and -1 is returned.
    int adiciona(std::unique_ptr<TAcumulador> acumulador, int posicao = -1);
    void esvazia();

    bool alterada() const { return alterada_; }
    void limpaAlterada() { alterada_ = false; }

private:
    friend class TAcumulador;
    friend class TListaItemFormula;
    void marcaAlterada(bool mudaFormula);
    void nomeAlterado(TAcumulador& acumulador, const QString& anterior);
    void reindexaCodigos() const;
    static QString ChaveNome(const QString& nome) { return nome.toCaseFolded(); }

    TPasta* pasta_;
    std::vector<std::unique_ptr<TAcumulador>> acumuladores_;
    QHash<QString, int> nomes_;  // folded name -> how many accumulators carry it
    mutable QHash<int, int> porCodigo_;
    mutable bool codigosValidos_ = true;
    bool alterada_ = false;
};

}  // namespace tavro
