#pragma once
// One metadata table as read from its data-packet file: the field list and the rows, kept typed
// and column by column in memory. A table is parsed once and never written back.
//
// File shape: DATAPACKET / METADATA / FIELDS / FIELD (attrname, fieldtype, WIDTH, DECIMALS) and
// ROWDATA / ROW with one attribute per field; a missing attribute is a null value. Files
// declared ISO-8859-1 and UTF-8 files are read alike.
//
// Field types: integer (i2, i4 or "integer", i8: each value must fit its declared width),
// string, bcd (exact decimal, read as a double: the tables hold at most two decimals, which a
// double carries exactly enough for every later rounding; a value must be finite, below 10^18,
// and have at most WIDTH - DECIMALS integer digits when WIDTH is given), and dateTime (kept as
// its text; nothing reads it). A value that breaks its field's range refuses the whole table,
// with the file, the field and the row (counted from 1) named.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

namespace tavro {

enum class TipoCampo { Inteiro, Texto, Decimal, DataHora };

struct Campo {
    QString nome;  // as in the file (upper case in the shipped tables)
    TipoCampo tipo = TipoCampo::Texto;
    int largura = 0;
    int casas = 0;
    int bits = 32;  // integer fields: the declared width
};

class TabelaDados {
public:
    // Parses a data packet. Raises Excecao with a Portuguese message naming `origem` when the
    // text is not a well-formed data packet or a value does not match its field's type.
    // A text in the packer's exact form is read by a single pass over its bytes
    // (RecorteTabela.h); any other goes through the XML parser. Both give the same table.
    static TabelaDados Le(const QByteArray& conteudo, const QString& origem);
    // Le always through the XML parser: the reference the single pass must equal.
    static TabelaDados LeComAnalisador(const QByteArray& conteudo, const QString& origem);
    static TabelaDados LeArquivo(const QString& caminho);
    // Whether Le takes `valor` as a value of that field (a text always; a number when it passes
    // the checks above), without keeping it.
    static bool ValorAceito(const Campo& campo, std::string_view valor);
    // For a scan that checks values without converting them: a number of the field written
    // plainly (-?[0-9]+, and for a decimal field optionally .[0-9]+) with at most this many
    // integer digits is always taken; other values need ValorAceito.
    static int DigitosAceitos(const Campo& campo);

    int linhas() const { return linhas_; }
    const std::vector<Campo>& campos() const { return campos_; }
    // Index of the field with that name in any letter case; -1 when absent.
    int indiceCampo(QStringView nome) const;

    bool nulo(int linha, int campo) const { return colunas_[campo].nulos[linha]; }
    // Null integers and decimals read as 0, null texts as "".
    std::int64_t inteiro(int linha, int campo) const;
    // The integer of a code, level or count the program keeps in an int: raises Excecao naming
    // the table, the field and the row when it is outside minimo..maximo (a null reads as 0).
    int inteiroEntre(int linha, int campo, int minimo = std::numeric_limits<int>::min(),
                     int maximo = std::numeric_limits<int>::max()) const;
    double decimal(int linha, int campo) const;
    QString texto(int linha, int campo) const;

    // Those rows, in that order, as a table of their own with the same fields and origin.
    TabelaDados selecao(const std::vector<int>& linhas) const;

    // Builds a table in memory (the packer and tests).
    explicit TabelaDados(std::vector<Campo> campos = {});
    void acrescentaLinha(const std::vector<QString>& valores, const std::vector<bool>& nulos);
    // The data packet in ISO-8859-1, as the service ships it.
    QByteArray escreve() const;

private:
    friend class ConstrutorTabela;
    struct Coluna {
        std::vector<std::int64_t> inteiros;
        std::vector<double> decimais;
        std::vector<QString> textos;
        std::vector<bool> nulos;
    };
    void defineValor(int campo, const char* valor, const QString& origem);
    void defineValor(int campo, const char* valor, const char* fim, const QString& origem);
    void defineNulo(int campo);

    QString origem_;  // the file read, for messages
    std::vector<Campo> campos_;
    std::vector<Coluna> colunas_;
    int linhas_ = 0;
};

// Fills a table row by row from the values of a text in the packer's form that the pass of
// RecorteTabela.h has already checked (each one TabelaDados::Le accepts): the table is what Le
// gives for that text.
class ConstrutorTabela {
public:
    ConstrutorTabela(std::vector<Campo> campos, const QString& origem);
    ~ConstrutorTabela();
    // A value in ISO-8859-1, entity references replaced; `noTexto`: the bytes are in the text
    // read, which outlives the builder (otherwise they are gone after the call).
    void valor(int campo, std::string_view latin1, bool noTexto = true);
    void nulo(int campo) { t_.defineNulo(campo); }
    void fimLinha() { ++t_.linhas_; }
    TabelaDados conclui() { return std::move(t_); }

private:
    struct Repetidos;
    TabelaDados t_;
    std::unique_ptr<Repetidos> repetidos_;
};

}  // namespace tavro
