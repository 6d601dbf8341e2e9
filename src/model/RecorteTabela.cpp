#include "model/RecorteTabela.h"

#include "base/Excecao.h"
#include "model/TabelaDados.h"

#include <charconv>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace tavro {

namespace {

constexpr std::string_view Cabecalho =
    R"(<?xml version="1.0" encoding="ISO-8859-1" standalone="yes"?>)"
    R"(<DATAPACKET Version="2.0"><METADATA><FIELDS>)";
constexpr std::string_view FimCampos = "</FIELDS></METADATA><ROWDATA>";
constexpr std::string_view Fim = "</ROWDATA></DATAPACKET>";

bool InicioNome(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool ParteNome(char c) {
    return InicioNome(c) || (c >= '0' && c <= '9');
}

bool Digito(char c) {
    return c >= '0' && c <= '9';
}

// A name the scan reads as a parser would: ASCII letters, digits and '_', not starting with a
// digit.
bool NomeSimples(std::string_view n) {
    if (n.empty() || !InicioNome(n.front())) {
        return false;
    }
    for (char c : n) {
        if (!ParteNome(c)) {
            return false;
        }
    }
    return true;
}

// The length of the entity reference at `p` that the parser replaces by one character (`c`),
// as the packer writes a value's '&', '<', '>', '"' and '\''; 0 at anything else.
size_t Entidade(const char* p, const char* fim, char& c) {
    static constexpr std::pair<std::string_view, char> Entidades[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    const std::string_view resto(p, static_cast<size_t>(fim - p));
    for (const auto& [nome, caractere] : Entidades) {
        if (resto.substr(0, nome.size()) == nome) {
            c = caractere;
            return nome.size();
        }
    }
    return 0;
}

// Free of what a parser rewrites or refuses in a value: markup, entity references (with
// `entidades`, all but those Entidade replaces), tabs and line breaks.
bool TextoSimples(const char* p, const char* fim, bool entidades = false) {
    for (; p != fim; ++p) {
        const auto u = static_cast<unsigned char>(*p);
        if (u < 0x20 || u == '<') {
            return false;
        }
        char c = 0;
        if (u == '&' && (!entidades || Entidade(p, fim, c) == 0)) {
            return false;
        }
    }
    return true;
}

// A value of TextoSimples(..., true) as the parser gives it: its entity references replaced.
std::string_view SemEntidades(std::string_view v, std::string& buffer) {
    if (v.find('&') == std::string_view::npos) {
        return v;
    }
    buffer.clear();
    const char* fim = v.data() + v.size();
    for (const char* p = v.data(); p != fim;) {
        char c = *p;
        const size_t n = *p == '&' ? Entidade(p, fim, c) : 0;
        buffer.push_back(c);
        p += n > 0 ? n : 1;
    }
    return buffer;
}

// -?[0-9]+, and with `decimal` optionally .[0-9]+, of at most `digitos` integer digits.
bool NumeroSimples(const char* p, const char* fim, bool decimal, int digitos) {
    if (p != fim && *p == '-') {
        ++p;
    }
    const char* inicio = p;
    while (p != fim && Digito(*p)) {
        ++p;
    }
    if (p == inicio || p - inicio > digitos) {
        return false;
    }
    if (p == fim) {
        return true;
    }
    if (!decimal || *p != '.' || ++p == fim) {
        return false;
    }
    while (p != fim && Digito(*p)) {
        ++p;
    }
    return p == fim;
}

struct CampoLido {
    Campo campo;
    std::string comecoAtributo;  // `NAME="`, empty when the name is not simple
    bool numero = false;
    int digitos = 0;  // TabelaDados::DigitosAceitos

    bool aceita(const char* p, const char* fim) const {
        if (!numero) {
            return TextoSimples(p, fim, true);
        }
        return NumeroSimples(p, fim, campo.tipo == TipoCampo::Decimal, digitos) ||
               (TextoSimples(p, fim) &&
                TabelaDados::ValorAceito(campo, std::string_view(p, static_cast<size_t>(fim - p))));
    }
};

// A forward cursor over the text that only accepts the packer's form.
class Cursor {
public:
    Cursor(const char* inicio, const char* fim) : p_(inicio), fim_(fim) {}

    const char* posicao() const { return p_; }
    const char* fim() const { return fim_; }

    bool literal(std::string_view s) {
        if (static_cast<size_t>(fim_ - p_) < s.size() || std::memcmp(p_, s.data(), s.size()) != 0) {
            return false;
        }
        p_ += s.size();
        return true;
    }

    // ` NAME="`: the name, the cursor after the quote; false, not moving, at anything else.
    bool comecoAtributo(std::string_view& nome) {
        const char* p = p_;
        if (p == fim_ || *p != ' ' || ++p == fim_ || !InicioNome(*p)) {
            return false;
        }
        const char* n = p;
        while (p != fim_ && ParteNome(*p)) {
            ++p;
        }
        if (fim_ - p < 2 || p[0] != '=' || p[1] != '"') {
            return false;
        }
        nome = std::string_view(n, static_cast<size_t>(p - n));
        p_ = p + 2;
        return true;
    }

    // ` ` and then `comeco` (a name, '=' and the opening quote); false, not moving, otherwise.
    bool comecoAtributo(const std::string& comeco) {
        if (comeco.empty() || static_cast<size_t>(fim_ - p_) < comeco.size() + 1 || *p_ != ' ' ||
            std::memcmp(p_ + 1, comeco.data(), comeco.size()) != 0) {
            return false;
        }
        p_ += comeco.size() + 1;
        return true;
    }

    // The end of the value of a field, at its closing quote, the cursor after it; nullptr
    // without one, and also when the field does not take the value (then the cursor is left
    // anywhere: the pass gives up). A number in the plain form is read once, up to the quote.
    const char* valor(const CampoLido& campo) {
        const char* p = p_;
        if (campo.numero) {
            // -?[0-9]{1,digitos}(.[0-9]+)? right before the quote, as NumeroSimples takes it.
            if (p != fim_ && *p == '-') {
                ++p;
            }
            const char* digitos = p;
            while (p != fim_ && Digito(*p)) {
                ++p;
            }
            if (p != digitos && p - digitos <= campo.digitos) {
                if (p != fim_ && *p == '.' && campo.campo.tipo == TipoCampo::Decimal) {
                    const char* decimais = ++p;
                    while (p != fim_ && Digito(*p)) {
                        ++p;
                    }
                    if (p == decimais) {
                        p = fim_;  // not the plain form: the general check below decides
                    }
                }
                if (p != fim_ && *p == '"') {
                    p_ = p + 1;
                    return p;
                }
            }
        }
        const char* inicio = p_;
        const char* fim = valor();
        return fim != nullptr && campo.aceita(inicio, fim) ? fim : nullptr;
    }

    // The end of the value, at its closing quote, the cursor after it; nullptr without one.
    const char* valor() {
        const auto* aspas =
            static_cast<const char*>(std::memchr(p_, '"', static_cast<size_t>(fim_ - p_)));
        if (aspas != nullptr) {
            p_ = aspas + 1;
        }
        return aspas;
    }

private:
    const char* p_;
    const char* fim_;
};

// The header of a text in the packer's form, the cursor left at its first row: the fields as
// the table reader sees them, and how the pass reads each. False when the pass cannot vouch for
// the header.
bool LeCabecalho(Cursor& c, const QByteArray& texto, const QString& origem, TabelaDados& cabecalho,
                 std::vector<CampoLido>& lidos) {
    std::string_view nome;
    if (!c.literal(Cabecalho)) {
        return false;
    }
    while (c.literal("<FIELD")) {
        while (c.comecoAtributo(nome)) {
            const char* inicio = c.posicao();
            const char* fim = c.valor();
            if (fim == nullptr || !TextoSimples(inicio, fim)) {
                return false;
            }
        }
        if (!c.literal("/>")) {
            return false;
        }
    }
    if (!c.literal(FimCampos)) {
        return false;
    }
    try {
        // The header alone, through the parser: the fields exactly as a whole read gets them.
        QByteArray soCabecalho = texto.left(c.posicao() - texto.constData());
        soCabecalho.append(Fim.data(), static_cast<qsizetype>(Fim.size()));
        cabecalho = TabelaDados::LeComAnalisador(soCabecalho, origem);
    } catch (const Excecao&) {
        return false;
    }
    const std::vector<Campo>& campos = cabecalho.campos();
    const size_t n = campos.size();
    if (n == 0 || n > 64) {
        return false;
    }
    for (const Campo& campo : campos) {
        CampoLido l{campo};
        const QByteArray nomeCampo = campo.nome.toUtf8();
        if (NomeSimples(
                std::string_view(nomeCampo.constData(), static_cast<size_t>(nomeCampo.size())))) {
            l.comecoAtributo = nomeCampo.toStdString() + "=\"";
        }
        l.numero = campo.tipo == TipoCampo::Inteiro || campo.tipo == TipoCampo::Decimal;
        l.digitos = TabelaDados::DigitosAceitos(campo);
        lidos.push_back(std::move(l));
    }
    // Two fields of one name: which of them an attribute fills is the parser's business.
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            if (campos[i].nome == campos[j].nome) {
                return false;
            }
        }
    }
    return true;
}

// Walks every row from the cursor to the end of the text, checking each value as the reader
// would, and hands each one to `linha(valores, presentes, inicio, fim)`: the values by field
// (those whose bit is set in `presentes`) and the row's bytes. False when the pass cannot vouch
// for the text, possibly after some rows were handed over.
template <class PorLinha>
bool PercorreLinhas(Cursor& c, const std::vector<CampoLido>& lidos, PorLinha&& linha) {
    const int n = static_cast<int>(lidos.size());
    std::string_view nome;
    std::vector<std::string_view> daLinha(static_cast<size_t>(n));
    while (c.literal("<ROW")) {
        const char* inicioLinha = c.posicao() - 4;
        std::uint64_t presentes = 0;
        int proximo = 0;  // attributes come in field order
        for (;;) {
            // The field expected next is compared in place; any other name is read and looked
            // up, and one of no field is ignored, as the reader ignores it.
            int k = -1;
            if (c.comecoAtributo(lidos[static_cast<size_t>(proximo)].comecoAtributo)) {
                k = proximo;
            } else if (c.comecoAtributo(nome)) {
                for (int i = 0; i < n; ++i) {
                    const std::string& a = lidos[static_cast<size_t>(i)].comecoAtributo;
                    if (a.size() == nome.size() + 2 && a.compare(0, nome.size(), nome) == 0) {
                        k = i;
                        break;
                    }
                }
            } else {
                break;
            }
            const char* inicio = c.posicao();
            if (k < 0) {
                const char* fim = c.valor();
                if (fim == nullptr || !TextoSimples(inicio, fim)) {
                    return false;
                }
                continue;
            }
            const std::uint64_t bit = std::uint64_t{1} << k;
            const char* fim = c.valor(lidos[static_cast<size_t>(k)]);
            if ((presentes & bit) != 0 || fim == nullptr) {
                return false;
            }
            presentes |= bit;
            daLinha[static_cast<size_t>(k)] =
                std::string_view(inicio, static_cast<size_t>(fim - inicio));
            proximo = k + 1 == n ? 0 : k + 1;
        }
        if (!c.literal("/>")) {
            return false;
        }
        linha(daLinha, presentes, inicioLinha, c.posicao());
    }
    if (!c.literal(Fim)) {
        return false;
    }
    for (const char* p = c.posicao(); p != c.fim(); ++p) {
        if (*p != ' ' && *p != '\n' && *p != '\r' && *p != '\t') {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<TabelaDados> LePacote(const QByteArray& texto, const QString& origem) {
    Cursor c(texto.constData(), texto.constData() + texto.size());
    TabelaDados cabecalho;
    std::vector<CampoLido> lidos;
    if (!LeCabecalho(c, texto, origem, cabecalho, lidos)) {
        return std::nullopt;
    }
    const int n = static_cast<int>(cabecalho.campos().size());
    ConstrutorTabela tabela(cabecalho.campos(), origem);
    std::string buffer;
    const bool garantido =
        PercorreLinhas(c, lidos,
                       [&](const std::vector<std::string_view>& valores, std::uint64_t presentes,
                           const char*, const char*) {
                           for (int k = 0; k < n; ++k) {
                               if ((presentes & (std::uint64_t{1} << k)) != 0) {
                                   const std::string_view v = valores[static_cast<size_t>(k)];
                                   const std::string_view lido = SemEntidades(v, buffer);
                                   tabela.valor(k, lido, lido.data() == v.data());
                               } else {
                                   tabela.nulo(k);
                               }
                           }
                           tabela.fimLinha();
                       });
    if (!garantido) {
        return std::nullopt;
    }
    return tabela.conclui();
}

std::optional<QByteArray> RecortaPacote(const QByteArray& texto, const QString& origem,
                                        const QStringList& campos,
                                        const std::vector<std::int64_t>& valores) {
    if (static_cast<size_t>(campos.size()) != valores.size()) {
        return std::nullopt;
    }
    Cursor c(texto.constData(), texto.constData() + texto.size());
    TabelaDados cabecalho;
    std::vector<CampoLido> lidos;
    if (!LeCabecalho(c, texto, origem, cabecalho, lidos)) {
        return std::nullopt;
    }
    std::vector<int> chaves;
    for (const QString& campo : campos) {
        const int k = cabecalho.indiceCampo(campo);
        if (k < 0 || lidos[static_cast<size_t>(k)].campo.tipo != TipoCampo::Inteiro) {
            return std::nullopt;
        }
        chaves.push_back(k);
    }

    QByteArray saida = texto.left(c.posicao() - texto.constData());
    const bool garantido = PercorreLinhas(
        c, lidos,
        [&](const std::vector<std::string_view>& daLinha, std::uint64_t presentes,
            const char* inicioLinha, const char* fimLinha) {
            bool igual = true;
            for (size_t i = 0; i < chaves.size() && igual; ++i) {
                const int k = chaves[i];
                const std::string_view v = daLinha[static_cast<size_t>(k)];
                std::int64_t lido = 0;
                igual = (presentes & (std::uint64_t{1} << k)) != 0 &&
                        std::from_chars(v.data(), v.data() + v.size(), lido).ec == std::errc() &&
                        lido == valores[i];
            }
            if (igual) {
                saida.append(inicioLinha, fimLinha - inicioLinha);
            }
        });
    if (!garantido) {
        return std::nullopt;
    }
    saida.append(Fim.data(), static_cast<qsizetype>(Fim.size()));
    return saida;
}

}  // namespace tavro
