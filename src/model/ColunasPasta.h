#pragma once
// The amount columns of a spreadsheet folder and its blocked (inhibited) cells.
//
// Both lists own their entries and refuse duplicates with the user's error box; lookups by
// COD_COLU, by class and of a blocked cell go through hash indexes kept with the lists.

#include <QHash>
#include <QSet>
#include <QString>

#include <memory>
#include <vector>

namespace tavro {

class TPasta;

class TColuna {
public:
    TColuna() = default;
    TColuna(int codigo, QString nome, QString classe)
        : codigo_(codigo), nome_(std::move(nome)), classe_(std::move(classe)) {}
    std::unique_ptr<TColuna> copia() const;

    int codigo() const { return codigo_; }  // COD_COLU, -1 until set
    const QString& nome() const { return nome_; }
    const QString& classe() const { return classe_; }  // IDN_CLAS: PA, RR, RO, DA, DE...

private:
    int codigo_ = -1;
    QString nome_;
    QString classe_;
};

// Heading of a column in a folder of `ano`: the name alone for classes OU, FF, FB and SB, the
// name and the next year for RO and DO, the name and the year for every other class.
QString TituloColuna(const TColuna& coluna, int ano);

class TListaColuna {
public:
    explicit TListaColuna(TPasta* pasta = nullptr) : pasta_(pasta) {}
    TPasta* pasta() const { return pasta_; }

    int quantidade() const { return static_cast<int>(colunas_.size()); }
    TColuna* coluna(int posicao) const;  // null outside the list
    QString titulo(int posicao) const;
    int localizaPorCodigo(int codigo) const;             // -1 when none
    int localizaPorClasse(const QString& classe) const;  // first column of the class, or -1
    // Appends (or inserts at `posicao`); a second column with the same COD_COLU is refused
    // with "Esta coluna já existe na pasta!" and -1 is returned.
    int adiciona(std::unique_ptr<TColuna> coluna, int posicao = -1);
    void esvazia();

private:
    void reindexa();

    TPasta* pasta_;
    std::vector<std::unique_ptr<TColuna>> colunas_;
    QHash<int, int> porCodigo_;
    QHash<QString, int> porClasse_;
};

struct TCelula {
    int codigoColuna = -1;  // COD_COLU
    int codigoItem = -1;    // COD_ITEM
};

class TListaCelula {
public:
    int quantidade() const { return static_cast<int>(celulas_.size()); }
    const TCelula* celula(int posicao) const;
    bool estaInibida(int codigoItem, int codigoColuna) const {
        return chaves_.contains(Chave(codigoItem, codigoColuna));
    }
    // A second entry for the same cell is refused with "Esta célula já está inibida na pasta!".
    bool adiciona(std::unique_ptr<TCelula> celula);
    void esvazia();

private:
    static quint64 Chave(int item, int coluna) {
        return (static_cast<quint64>(static_cast<quint32>(item)) << 32) |
               static_cast<quint32>(coluna);
    }

    std::vector<std::unique_ptr<TCelula>> celulas_;
    QSet<quint64> chaves_;
};

}  // namespace tavro
