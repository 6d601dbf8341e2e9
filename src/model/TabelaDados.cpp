/*
 * Reads a data-packet table into typed columns, answers typed reads of its cells, and writes it
 * back as a data packet. Le first tries LePacote and, when that gives nothing, LeComAnalisador,
 * which parses with pugixml, builds the Campo list from the FIELD elements, and then fills every
 * column for each ROW through defineValor or defineNulo. Each Coluna fills only the vector of its
 * field's type, plus nulos, so every column grows by exactly one entry per row and linhas_ counts
 * the rows. ConstrutorTabela fills the same structures for the single pass and shares the LeNumero
 * checks, so both readers accept the same values. escreve rebuilds the packet from texto() and
 * leaves null values out.
 */
#include "model/TabelaDados.h"

#include "base/Arquivos.h"
#include "base/Excecao.h"
#include "model/ErroXml.h"
#include "model/RecorteTabela.h"

#include <QFile>

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <sstream>
#include <string_view>
#include <unordered_map>

namespace tavro {

namespace {

// Unknown type names fall through to Texto. bits is set only for integers; any other type keeps
// whatever the caller passed in, which for a fresh Campo is 32.
TipoCampo TipoDeTexto(const char* t, int& bits) {
    if (std::strcmp(t, "i4") == 0 || std::strcmp(t, "integer") == 0) {
        bits = 32;
        return TipoCampo::Inteiro;
    }
    if (std::strcmp(t, "i2") == 0 || std::strcmp(t, "i8") == 0) {
        // Only "i2" and "i8" reach this line, so the second character is enough to tell them
        // apart.
        bits = t[1] == '2' ? 16 : 64;
        return TipoCampo::Inteiro;
    }
    if (std::strcmp(t, "fixed") == 0 || std::strcmp(t, "bcd") == 0 || std::strcmp(t, "r8") == 0 ||
        std::strcmp(t, "fixedFMT") == 0) {
        return TipoCampo::Decimal;
    }
    if (std::strcmp(t, "dateTime") == 0 || std::strcmp(t, "date") == 0 ||
        std::strcmp(t, "SQLdateTime") == 0) {
        return TipoCampo::DataHora;
    }
    return TipoCampo::Texto;
}

// Several type names that are read collapse into one when written. bcd, r8 and fixedFMT come back
// as "fixed", date and SQLdateTime as "dateTime", and "integer" as "i4". Any width other than 16
// or 64 is written as "i4".
const char* TextoDeTipo(TipoCampo t, int bits) {
    switch (t) {
        case TipoCampo::Inteiro:
            return bits == 16 ? "i2" : bits == 64 ? "i8" : "i4";
        case TipoCampo::Decimal:
            return "fixed";
        case TipoCampo::DataHora:
            return "dateTime";
        case TipoCampo::Texto:
            break;
    }
    return "string";
}

// Every refusal of a table goes through here, so each message has the same form and names the
// origin.
[[noreturn]] void Invalido(const QString& origem, const QString& detalhe) {
    throw Excecao(
        QStringLiteral("O arquivo \"%1\" não é uma tabela válida: %2").arg(origem, detalhe));
}

// Integer digits a decimal field's declaration allows: WIDTH digits, DECIMALS of them after the
// point. Never more than 18: beyond that no amount or count of any table, and no longer what
// the 64-bit integers they are sometimes read into hold.
int DigitosInteiros(const Campo& c) {
    // For example, WIDTH 15 with DECIMALS 2 gives 13 digits. An undeclared WIDTH of 0 is not above
    // casas, so it gives 18. WIDTH 30 with DECIMALS 2 would give 28, which is above 18, so it also
    // gives 18.
    const int casas = std::clamp(c.casas, 0, 18);
    return c.largura <= casas || c.largura - casas > 18 ? 18 : c.largura - casas;
}

// 10^digitos, for the digit counts above: every one is an exact double, so the table gives what
// std::pow gives, without its cost on each of the reference tables' thousands of amounts.
double LimiteDigitos(int digitos) {
    static constexpr double Potencias[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                                           1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
    // The clamp keeps any count, even one from an unexpected Campo, inside the array.
    return Potencias[std::clamp(digitos, 0, 18)];
}

// Decimals written for a field: what it declares, within what a double carries.
int CasasEscritas(const Campo& c) {
    // A negative declaration writes no decimals; a declaration above 18 writes 18.
    return std::clamp(c.casas, 0, 18);
}

// The texts already read in one column. Metadata columns often repeat a few values over
// thousands of rows (program names, account names per folder, empty help texts): those rows
// share one QString instead of each converting and allocating its own. A column whose values
// are mostly distinct stops looking after a while.
class TextosRepetidos {
public:
    // `latin1`: the value is ISO-8859-1 bytes (the single pass), otherwise UTF-8 (the parser).
    QString texto(std::string_view v, size_t linhasLidas, bool latin1 = false) {
        // Once a column is turned off it stays off, and every later value is converted on its own.
        if (ativo_) {
            auto it = vistos_.find(v);
            if (it != vistos_.end()) {
                return it->second;
            }
            // Sharing stops when at least 256 distinct values are kept and they are more than half
            // the entries read. With 256 distinct values after 400 entries, 512 > 400, so it
            // stops. After 1000 entries, 512 is not above 1000, so sharing goes on. The clear
            // frees the map.
            if (vistos_.size() >= 256 && vistos_.size() * 2 > linhasLidas) {
                ativo_ = false;
                vistos_.clear();
            } else {
                // The key is the view itself, not a copy, so the bytes it points to must outlive
                // this object.
                return vistos_.emplace(v, Converte(v, latin1)).first->second;
            }
        }
        return Converte(v, latin1);
    }

private:
    static QString Converte(std::string_view v, bool latin1) {
        const auto n = static_cast<qsizetype>(v.size());
        return latin1 ? QString::fromLatin1(v.data(), n) : QString::fromUtf8(v.data(), n);
    }
    std::unordered_map<std::string_view, QString> vistos_;  // views into the text read
    bool ativo_ = true;
};

}  // namespace

TabelaDados::TabelaDados(std::vector<Campo> campos)
    : campos_(std::move(campos)), colunas_(campos_.size()) {}

// An exact match wins over a case-insensitive one. When only letter case matches, the first such
// field in field order is taken.
int TabelaDados::indiceCampo(QStringView nome) const {
    // Callers nearly always spell the field as the file does: an exact comparison is much
    // cheaper than a case-insensitive one and settles those.
    for (size_t i = 0; i < campos_.size(); ++i) {
        if (campos_[i].nome == nome) {
            return static_cast<int>(i);
        }
    }
    for (size_t i = 0; i < campos_.size(); ++i) {
        if (campos_[i].nome.compare(nome, Qt::CaseInsensitive) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A decimal is truncated toward zero, so 2.9 gives 2 and -2.9 gives -2. A text is parsed, and one
// that is not an integer reads as 0. A null reads as the placeholder that defineNulo stored.
std::int64_t TabelaDados::inteiro(int linha, int campo) const {
    const Coluna& c = colunas_[campo];
    switch (campos_[campo].tipo) {
        case TipoCampo::Inteiro:
            return c.inteiros[linha];
        case TipoCampo::Decimal:
            return static_cast<std::int64_t>(c.decimais[linha]);
        default:
            return c.textos[linha].toLongLong();
    }
}

// The range is checked on the 64-bit value before narrowing, so the cast below cannot wrap. The
// row in the message is counted from 1.
int TabelaDados::inteiroEntre(int linha, int campo, int minimo, int maximo) const {
    const std::int64_t v = inteiro(linha, campo);
    if (v < minimo || v > maximo) {
        Invalido(origem_, QStringLiteral("o campo %1 da linha %2 vale %3, fora da faixa de %4 a %5")
                              .arg(campos_[campo].nome)
                              .arg(linha + 1)
                              .arg(v)
                              .arg(minimo)
                              .arg(maximo));
    }
    return static_cast<int>(v);
}

double TabelaDados::decimal(int linha, int campo) const {
    const Coluna& c = colunas_[campo];
    switch (campos_[campo].tipo) {
        case TipoCampo::Inteiro:
            return static_cast<double>(c.inteiros[linha]);
        case TipoCampo::Decimal:
            return c.decimais[linha];
        default:
            return c.textos[linha].toDouble();
    }
}

// A null gives an empty QString before the type is looked at. A decimal is written with its
// field's declared decimals: 12.5 with DECIMALS 2 gives "12.50".
QString TabelaDados::texto(int linha, int campo) const {
    const Coluna& c = colunas_[campo];
    if (c.nulos[linha]) {
        return QString();
    }
    switch (campos_[campo].tipo) {
        case TipoCampo::Inteiro:
            return QString::number(c.inteiros[linha]);
        case TipoCampo::Decimal:
            return QString::number(c.decimais[linha], 'f', CasasEscritas(campos_[campo]));
        default:
            return c.textos[linha];
    }
}

// A placeholder goes into the type's vector as well as the null flag, so each vector of the column
// stays indexed by row number.
void TabelaDados::defineNulo(int campo) {
    Coluna& c = colunas_[campo];
    c.nulos.push_back(true);
    switch (campos_[campo].tipo) {
        case TipoCampo::Inteiro:
            c.inteiros.push_back(0);
            break;
        case TipoCampo::Decimal:
            c.decimais.push_back(0.0);
            break;
        default:
            c.textos.emplace_back();
            break;
    }
}

namespace {

enum class FalhaValor { Nenhuma, NaoInteiro, ForaDosBits, NaoNumerico, DigitosDemais };

// The checks of a numeric value, shared by reading a table and by a scan that only validates.
FalhaValor LeNumero(const Campo& f, const char* valor, const char* fim, std::int64_t& inteiro,
                    double& decimal) {
    if (f.tipo == TipoCampo::Inteiro) {
        auto [p, ec] = std::from_chars(valor, fim, inteiro);
        // A number too big even for 64 bits is reported as not fitting rather than as not an
        // integer. from_chars stops at the first non-digit, so trailing text is caught by the p !=
        // fim test after the range check.
        if (ec != std::errc() && ec != std::errc::result_out_of_range) {
            return FalhaValor::NaoInteiro;
        }
        // For 16 bits, maximo is 32767, and -maximo - 1 gives the low end of -32768.
        const std::int64_t maximo = f.bits >= 64 ? std::numeric_limits<std::int64_t>::max()
                                                 : (std::int64_t{1} << (f.bits - 1)) - 1;
        if (ec == std::errc::result_out_of_range || inteiro > maximo || inteiro < -maximo - 1) {
            return FalhaValor::ForaDosBits;
        }
        return p != fim ? FalhaValor::NaoInteiro : FalhaValor::Nenhuma;
    }
    auto [p, ec] = std::from_chars(valor, fim, decimal);
    // from_chars accepts no leading '+' or space. It does parse "inf" and "nan", and isfinite then
    // refuses them.
    if (ec != std::errc() || p != fim || !std::isfinite(decimal)) {
        return FalhaValor::NaoNumerico;
    }
    // The limit is on the magnitude, so a sign is not a digit. For example, WIDTH 5 with DECIMALS
    // 2 allows 3 integer digits: 999.99 passes and 1000 is refused.
    return std::fabs(decimal) >= LimiteDigitos(DigitosInteiros(f)) ? FalhaValor::DigitosDemais
                                                                   : FalhaValor::Nenhuma;
}

}  // namespace

// Texts and dates are always accepted. Numbers go through the same LeNumero checks as reading, and
// the results are thrown away.
bool TabelaDados::ValorAceito(const Campo& campo, std::string_view valor) {
    if (campo.tipo != TipoCampo::Inteiro && campo.tipo != TipoCampo::Decimal) {
        return true;
    }
    std::int64_t inteiro = 0;
    double decimal = 0.0;
    return LeNumero(campo, valor.data(), valor.data() + valor.size(), inteiro, decimal) ==
           FalhaValor::Nenhuma;
}

// A result of 0 lets no written number skip ValorAceito, since the plain form needs at least one
// digit.
int TabelaDados::DigitosAceitos(const Campo& campo) {
    switch (campo.tipo) {
        case TipoCampo::Inteiro:
            // 9 999, 999 999 999 and 18 nines fit 16, 32 and 64 bits, negative or not
            return campo.bits >= 64 ? 18 : campo.bits >= 32 ? 9 : campo.bits >= 16 ? 4 : 0;
        case TipoCampo::Decimal:
            // below 10^(digits - 1), so below the limit whatever the rounding to a double
            return DigitosInteiros(campo) - 1;
        default:
            return 0;
    }
}

void TabelaDados::defineValor(int campo, const char* valor, const QString& origem) {
    // The value ends at its terminating NUL, and the ranged overload below does the work.
    defineValor(campo, valor, valor + std::strlen(valor), origem);
}

void TabelaDados::defineValor(int campo, const char* valor, const char* fim,
                              const QString& origem) {
    Coluna& c = colunas_[campo];
    const Campo& f = campos_[campo];
    // The message text is built only when a value is refused, so accepted values pay nothing for
    // it. linhas_ is the row being filled, so adding 1 counts rows from 1.
    const auto onde = [&] {
        return QStringLiteral("valor \"%1\" do campo %2, linha %3,")
            .arg(QString::fromUtf8(valor, fim - valor), f.nome)
            .arg(linhas_ + 1);
    };
    // Texts and dates keep their bytes decoded as UTF-8, with no check.
    if (f.tipo != TipoCampo::Inteiro && f.tipo != TipoCampo::Decimal) {
        c.textos.push_back(QString::fromUtf8(valor, fim - valor));
        c.nulos.push_back(false);
        return;
    }
    std::int64_t inteiro = 0;
    double decimal = 0.0;
    // Every failure case throws through the [[noreturn]] Invalido, so none falls into the next
    // one. Only Nenhuma goes on.
    switch (LeNumero(f, valor, fim, inteiro, decimal)) {
        case FalhaValor::Nenhuma:
            break;
        case FalhaValor::NaoInteiro:
            Invalido(origem, QStringLiteral("%1 não é inteiro").arg(onde()));
        case FalhaValor::ForaDosBits:
            Invalido(origem, QStringLiteral("%1 não cabe no campo, de inteiros de %2 bits")
                                 .arg(onde())
                                 .arg(f.bits));
        case FalhaValor::NaoNumerico:
            Invalido(origem, QStringLiteral("%1 não é numérico").arg(onde()));
        case FalhaValor::DigitosDemais:
            Invalido(origem,
                     QStringLiteral("%1 tem mais dígitos inteiros do que o campo aceita (%2)")
                         .arg(onde())
                         .arg(DigitosInteiros(f)));
    }
    // The value and its null flag are pushed only after the checks pass, so a refused value leaves
    // the column as it was.
    if (f.tipo == TipoCampo::Inteiro) {
        c.inteiros.push_back(inteiro);
    } else {
        c.decimais.push_back(decimal);
    }
    c.nulos.push_back(false);
}

TabelaDados TabelaDados::Le(const QByteArray& conteudo, const QString& origem) {
    if (std::optional<TabelaDados> t = LePacote(conteudo, origem)) {
        return std::move(*t);
    }
    return LeComAnalisador(conteudo, origem);
}

// TextosRepetidos exists only in this file, so the builder reaches it through this struct, which
// is only declared in the header. It holds one entry per field.
struct ConstrutorTabela::Repetidos {
    std::vector<TextosRepetidos> colunas;
};

ConstrutorTabela::ConstrutorTabela(std::vector<Campo> campos, const QString& origem)
    : t_(std::move(campos)), repetidos_(std::make_unique<Repetidos>()) {
    t_.origem_ = origem;
    repetidos_->colunas.resize(t_.campos_.size());
}

ConstrutorTabela::~ConstrutorTabela() = default;

void ConstrutorTabela::valor(int campo, std::string_view latin1, bool noTexto) {
    const TipoCampo tipo = t_.campos_[campo].tipo;
    // Texts and dates are decoded as Latin-1, the encoding the single pass hands its bytes in.
    if (tipo == TipoCampo::Texto || tipo == TipoCampo::DataHora) {
        TabelaDados::Coluna& c = t_.colunas_[campo];
        // Only views into the text may be kept to share repeated texts.
        c.textos.push_back(
            noTexto ? repetidos_->colunas[static_cast<size_t>(campo)].texto(latin1, c.textos.size(),
                                                                            true)
                    : QString::fromLatin1(latin1.data(), static_cast<qsizetype>(latin1.size())));
        c.nulos.push_back(false);
    } else {
        // A number is ASCII: its bytes read the same in either encoding.
        t_.defineValor(campo, latin1.data(), latin1.data() + latin1.size(), t_.origem_);
    }
}

TabelaDados TabelaDados::LeComAnalisador(const QByteArray& conteudo, const QString& origem) {
    pugi::xml_document doc;
    const pugi::xml_parse_result r =
        doc.load_buffer(conteudo.constData(), static_cast<size_t>(conteudo.size()),
                        pugi::parse_default, pugi::encoding_auto);
    if (!r) {
        Invalido(origem, DescricaoErroXml(r, conteudo));
    }
    const pugi::xml_node pacote = doc.child("DATAPACKET");
    if (!pacote) {
        Invalido(origem, QStringLiteral("falta o elemento DATAPACKET"));
    }
    std::vector<Campo> campos;
    // A missing METADATA or FIELDS yields an empty range, which means a table with no fields
    // rather than an error. A missing WIDTH or DECIMALS reads as 0.
    for (pugi::xml_node f : pacote.child("METADATA").child("FIELDS").children("FIELD")) {
        Campo c;
        c.nome = QString::fromUtf8(f.attribute("attrname").value());
        c.tipo = TipoDeTexto(f.attribute("fieldtype").value(), c.bits);
        c.largura = f.attribute("WIDTH").as_int();
        c.casas = f.attribute("DECIMALS").as_int();
        // A missing attrname reads as an empty name too, so it is refused here as well.
        if (c.nome.isEmpty()) {
            Invalido(origem, QStringLiteral("campo sem nome"));
        }
        campos.push_back(std::move(c));
    }
    TabelaDados t(std::move(campos));
    t.origem_ = origem;
    const int n = static_cast<int>(t.campos_.size());
    std::vector<QByteArray> nomes;
    for (const Campo& c : t.campos_) {
        nomes.push_back(c.nome.toUtf8());
    }
    const pugi::xml_node linhas = pacote.child("ROWDATA");
    // Every child is counted, so the reserve may be more than needed; only ROW elements become
    // rows.
    size_t total = 0;  // room for every row; other children, if any, are skipped below
    for (pugi::xml_node linha = linhas.first_child(); linha; linha = linha.next_sibling()) {
        ++total;
    }
    std::vector<TextosRepetidos> repetidos(n);
    for (int i = 0; i < n; ++i) {
        Coluna& c = t.colunas_[i];
        c.nulos.reserve(total);
        switch (t.campos_[i].tipo) {
            case TipoCampo::Inteiro:
                c.inteiros.reserve(total);
                break;
            case TipoCampo::Decimal:
                c.decimais.reserve(total);
                break;
            default:
                c.textos.reserve(total);
                break;
        }
    }
    std::vector<const char*> valores(n);
    // An attribute that names no field is ignored. A repeated attribute overwrites the earlier
    // one, so the last value wins.
    for (pugi::xml_node linha : linhas.children("ROW")) {
        std::fill(valores.begin(), valores.end(), nullptr);
        int proximo = 0;  // attributes usually come in field order
        for (pugi::xml_attribute a : linha.attributes()) {
            const char* nome = a.name();
            int k = -1;
            // The search starts just after the last match and wraps around. When attributes come
            // in field order, each one is found on the first try, so a row costs about n
            // comparisons instead of about n²/2.
            for (int tentativa = 0; tentativa < n; ++tentativa) {
                const int i = (proximo + tentativa) % n;
                if (std::strcmp(nomes[i].constData(), nome) == 0) {
                    k = i;
                    break;
                }
            }
            if (k >= 0) {
                valores[k] = a.value();
                proximo = k + 1 == n ? 0 : k + 1;
            }
        }
        for (int i = 0; i < n; ++i) {
            const TipoCampo tipo = t.campos_[i].tipo;
            // A field with no attribute in the row becomes null.
            if (valores[i] == nullptr) {
                t.defineNulo(i);
            } else if (tipo == TipoCampo::Texto || tipo == TipoCampo::DataHora) {
                Coluna& c = t.colunas_[i];
                // The column's entry count, nulls included, is what TextosRepetidos weighs its
                // distinct values against.
                c.textos.push_back(repetidos[i].texto(valores[i], c.textos.size()));
                c.nulos.push_back(false);
            } else {
                t.defineValor(i, valores[i], origem);
            }
        }
        // The row is counted only after every column has its entry.
        ++t.linhas_;
    }
    return t;
}

// Row indexes may repeat and may come in any order. Each must be below linhas(); none is checked.
TabelaDados TabelaDados::selecao(const std::vector<int>& linhas) const {
    TabelaDados t(campos_);
    t.origem_ = origem_;
    for (size_t i = 0; i < colunas_.size(); ++i) {
        const Coluna& de = colunas_[i];
        Coluna& para = t.colunas_[i];
        for (int l : linhas) {
            para.nulos.push_back(de.nulos[l]);
            switch (campos_[i].tipo) {
                case TipoCampo::Inteiro:
                    para.inteiros.push_back(de.inteiros[l]);
                    break;
                case TipoCampo::Decimal:
                    para.decimais.push_back(de.decimais[l]);
                    break;
                default:
                    para.textos.push_back(de.textos[l]);
                    break;
            }
        }
    }
    t.linhas_ = static_cast<int>(linhas.size());
    return t;
}

TabelaDados TabelaDados::LeArquivo(const QString& caminho) {
    // The origin is the path, so error messages name the file.
    return Le(LeArquivoInteiro(caminho), caminho);
}

void TabelaDados::acrescentaLinha(const std::vector<QString>& valores,
                                  const std::vector<bool>& nulos) {
    for (size_t i = 0; i < campos_.size(); ++i) {
        // Fields past the end of valores are null. nulos may also be shorter, and its missing
        // entries mean not null.
        if (i >= valores.size() || (i < nulos.size() && nulos[i])) {
            defineNulo(static_cast<int>(i));
        } else {
            // Values go through the same checks as a file's values, so an invalid one raises
            // Excecao with "(memória)" as the origin.
            defineValor(static_cast<int>(i), valores[i].toUtf8().constData(),
                        QStringLiteral("(memória)"));
        }
    }
    ++linhas_;
}

QByteArray TabelaDados::escreve() const {
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    // The text is declared Latin-1 and saved with encoding_latin1, so pugixml converts its UTF-8
    // back on output.
    decl.append_attribute("encoding") = "ISO-8859-1";
    decl.append_attribute("standalone") = "yes";
    pugi::xml_node pacote = doc.append_child("DATAPACKET");
    pacote.append_attribute("Version") = "2.0";
    pugi::xml_node campos = pacote.append_child("METADATA").append_child("FIELDS");
    for (const Campo& c : campos_) {
        pugi::xml_node f = campos.append_child("FIELD");
        f.append_attribute("attrname") = c.nome.toUtf8().constData();
        f.append_attribute("fieldtype") = TextoDeTipo(c.tipo, c.bits);
        // WIDTH is written only for texts and decimals, and DECIMALS only for decimals; an
        // integer's width lives in its type name.
        if (c.tipo == TipoCampo::Texto || c.tipo == TipoCampo::Decimal) {
            f.append_attribute("WIDTH") = c.largura;
        }
        if (c.tipo == TipoCampo::Decimal) {
            f.append_attribute("DECIMALS") = c.casas;
        }
    }
    pugi::xml_node dados = pacote.append_child("ROWDATA");
    for (int l = 0; l < linhas_; ++l) {
        pugi::xml_node row = dados.append_child("ROW");
        for (size_t i = 0; i < campos_.size(); ++i) {
            // A null is written as a missing attribute, which reading turns back into a null.
            // Values come from texto(), so a decimal is written with its field's declared number
            // of places.
            if (nulo(l, static_cast<int>(i))) {
                continue;
            }
            row.append_attribute(campos_[i].nome.toUtf8().constData()) =
                texto(l, static_cast<int>(i)).toUtf8().constData();
        }
    }
    std::ostringstream saida;
    // format_raw with an empty indent puts no whitespace between elements.
    doc.save(saida, "", pugi::format_raw, pugi::encoding_latin1);
    return QByteArray::fromStdString(saida.str());
}

}  // namespace tavro
