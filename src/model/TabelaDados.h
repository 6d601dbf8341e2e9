#pragma once
// One metadata table as read from its data-packet file: the field list and the rows, kept typed
// and column by column in memory. A table is parsed once and never written back.
//
// File shape: DATAPACKET / METADATA / FIELDS / FIELD (attrname, fieldtype, WIDTH, DECIMALS) and
// ROWDATA / ROW with one attribute per field; a missing attribute is a null value. Files
// declared ISO-8859-1 and UTF-8 files are read alike.
//
// Field types: integer (32-bit), string, bcd (exact decimal, read as a double: the tables hold
// at most two decimals, which a double carries exactly enough for every later rounding), and
// dateTime (kept as its text; nothing reads it).

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace tavro {

enum class TipoCampo { Inteiro, Texto, Decimal, DataHora };

struct Campo {
    QString nome;  // as in the file (upper case in the shipped tables)
    TipoCampo tipo = TipoCampo::Texto;
    int largura = 0;
    int casas = 0;
};

class TabelaDados {
public:
    // Parses a data packet. Raises Excecao with a Portuguese message naming `origem` when the
    // text is not a well-formed data packet or a value does not match its field's type.
    static TabelaDados Le(const QByteArray& conteudo, const QString& origem);
    static TabelaDados LeArquivo(const QString& caminho);

    int linhas() const { return linhas_; }
    const std::vector<Campo>& campos() const { return campos_; }
    // Index of the field with that name in any letter case; -1 when absent.
    int indiceCampo(QStringView nome) const;

    bool nulo(int linha, int campo) const { return colunas_[campo].nulos[linha]; }
    // Null integers and decimals read as 0, null texts as "".
    std::int64_t inteiro(int linha, int campo) const;
    double decimal(int linha, int campo) const;
    QString texto(int linha, int campo) const;

    // Builds a table in memory (the packer and tests).
    explicit TabelaDados(std::vector<Campo> campos = {});
    void acrescentaLinha(const std::vector<QString>& valores, const std::vector<bool>& nulos);
    // The data packet in ISO-8859-1, as the service ships it.
    QByteArray escreve() const;

private:
    struct Coluna {
        std::vector<std::int64_t> inteiros;
        std::vector<double> decimais;
        std::vector<QString> textos;
        std::vector<bool> nulos;
    };
    void defineValor(int campo, const char* valor, const QString& origem);
    void defineNulo(int campo);

    std::vector<Campo> campos_;
    std::vector<Coluna> colunas_;
    int linhas_ = 0;
};

}  // namespace tavro
