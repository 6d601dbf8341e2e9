#pragma once
// A read-only metadata table bound to its file, with its sort order, selections and locate.
//
// The file is parsed the first time the table is opened and kept for the whole run: the tables
// do not change while the program runs, so "reopening" and selecting again only re-apply the
// selection to the rows in memory. Selections go through indexes built on first use per field
// combination; a locate, a one-off lookup, walks the rows (an index of a large table costs far
// more than one pass) and finds what the index would.
// Rebinding to another file (the inhibited critiques) drops what was read.

#include "model/TabelaDados.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace tavro {

class Tabela {
public:
    // `ordem`: the fields of the table's sort order ("NUM_ORDE", "NOM_PAST"); empty: file order.
    explicit Tabela(QString nome, QStringList ordem = {});

    // Makes the file at the path ready before it is first read (the start-up extracts a
    // package only when one of its tables is first needed); raises Excecao when it cannot.
    using PreparaArquivo = std::function<void(const QString& caminho)>;

    const QString& nome() const { return nome_; }
    void vincula(const QString& caminho, PreparaArquivo prepara = {});
    const QString& caminho() const { return caminho_; }
    // Runs the preparation of the file, for a caller that looks at the file before opening
    // the table. Raises what the preparation raises.
    void preparaArquivo() const;
    // Reads the file unless already read. Raises Excecao when the file is missing or invalid.
    void abre();
    bool aberta() const { return dados_ != nullptr; }
    // Gives the table rows already parsed (tests and the packer).
    void defineDados(TabelaDados dados);

    const TabelaDados& dados() const;
    int campo(QStringView nome) const;  // raises Excecao when the table has no such field
    // Changes whenever what the table reads may change (bound to another file, rows given):
    // what was worked out from its rows holds while it stays the same.
    std::uint64_t versao() const { return versao_; }

    // Every row in sort order.
    const std::vector<int>& linhas() const;
    // The rows whose fields equal the values, in sort order (the filters "A=x and B=y").
    const std::vector<int>& seleciona(const QStringList& campos, const QVariantList& valores) const;
    // The first row in sort order whose fields equal the values; -1 when none.
    int localiza(const QStringList& campos, const QVariantList& valores,
                 bool ignoraCaixa = false) const;

    // The rows whose integer fields equal the values, in file order, as a table of their own
    // (this one's name, fields and sort order), to locate and read in as in this one. Raises
    // what abre() raises, and Excecao when a field is missing. When this table is not open its
    // file is only scanned for those rows (RecorteTabela.h) and nothing is kept: the rows of
    // one municipality cost one pass over the bytes of a table of every municipality instead of
    // that whole table in memory. A file the scan cannot vouch for is opened as abre() opens it.
    Tabela recorte(const QStringList& campos, const std::vector<std::int64_t>& valores);

    // Typed reads of a row by field name.
    std::int64_t inteiro(int linha, QStringView campo) const;
    double decimal(int linha, QStringView campo) const;
    QString texto(int linha, QStringView campo) const;
    bool nulo(int linha, QStringView campo) const;
    // The same by field position (from campo()), for loops over many rows.
    std::int64_t inteiro(int linha, int campo) const { return dados().inteiro(linha, campo); }
    // An integer the program keeps in an int (TabelaDados::inteiroEntre: out of range raises
    // Excecao naming the table, the field and the row).
    int inteiroEntre(int linha, QStringView campo, int minimo = std::numeric_limits<int>::min(),
                     int maximo = std::numeric_limits<int>::max()) const {
        return dados().inteiroEntre(linha, this->campo(campo), minimo, maximo);
    }
    int inteiroEntre(int linha, int campo, int minimo = std::numeric_limits<int>::min(),
                     int maximo = std::numeric_limits<int>::max()) const {
        return dados().inteiroEntre(linha, campo, minimo, maximo);
    }
    QString texto(int linha, int campo) const { return dados().texto(linha, campo); }
    bool nulo(int linha, int campo) const { return dados().nulo(linha, campo); }

private:
    class Condicoes;
    struct HashInteiros {
        std::size_t operator()(const std::vector<std::int64_t>& chave) const;
    };
    struct Indice {
        std::vector<int> campos;
        bool ignoraCaixa = false;
        bool inteiro = false;  // integer fields by integer values: gruposInteiros
        QHash<QString, std::vector<int>> grupos;
        std::unordered_map<std::vector<std::int64_t>, std::vector<int>, HashInteiros>
            gruposInteiros;
    };
    const Indice& indice(const QStringList& campos, bool ignoraCaixa, bool inteiro) const;
    QString chaveLinha(const Indice& ind, int linha) const;
    static QString ChaveValores(const QVariantList& valores, bool ignoraCaixa);

    QString nome_;
    QStringList ordem_;
    QString caminho_;
    PreparaArquivo prepara_;
    std::unique_ptr<TabelaDados> dados_;
    std::uint64_t versao_ = 0;
    void garanteOrdem() const;

    mutable std::vector<int> ordenadas_;
    mutable bool ordenada_ = false;
    mutable std::vector<std::unique_ptr<Indice>> indices_;
};

}  // namespace tavro
