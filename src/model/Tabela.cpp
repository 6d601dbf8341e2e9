#include "model/Tabela.h"

#include "base/Arquivos.h"
#include "base/Excecao.h"
#include "model/RecorteTabela.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <numeric>
#include <optional>

namespace tavro {

namespace {

const QChar Separador(0x1f);

bool EhInteiro(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
            return true;
        default:
            return false;
    }
}

const std::vector<int>& Vazia() {
    static const std::vector<int> vazia;
    return vazia;
}

// The key text of one field of a row, as an index compares it.
QString ChaveCampo(const TabelaDados& d, int campo, int linha, bool ignoraCaixa) {
    QString t;
    if (!d.nulo(linha, campo)) {
        t = d.campos()[campo].tipo == TipoCampo::Decimal
                ? QString::number(d.decimal(linha, campo), 'g', 17)
                : d.texto(linha, campo);
    }
    return (ignoraCaixa ? t.toUpper() : t) + Separador;
}

}  // namespace

Tabela::Tabela(QString nome, QStringList ordem)
    : nome_(std::move(nome)), ordem_(std::move(ordem)) {}

void Tabela::vincula(const QString& caminho, PreparaArquivo prepara) {
    prepara_ = std::move(prepara);
    if (caminho == caminho_) {
        return;
    }
    caminho_ = caminho;
    ++versao_;
    dados_.reset();
    ordenadas_.clear();
    ordenada_ = false;
    indices_.clear();
}

void Tabela::preparaArquivo() const {
    if (prepara_) {
        prepara_(caminho_);
    }
}

void Tabela::abre() {
    if (!dados_) {
        preparaArquivo();
        defineDados(TabelaDados::LeArquivo(caminho_));
    }
}

void Tabela::defineDados(TabelaDados dados) {
    dados_ = std::make_unique<TabelaDados>(std::move(dados));
    ++versao_;
    indices_.clear();
    ordenadas_.clear();
    ordenada_ = false;
    for (const QString& c : ordem_) {
        campo(c);  // a sort field the file lacks is an error at once, not at first use
    }
}

// The sort order is worked out the first time the rows are walked or selected: most tables of
// a run are only located by key, and the start-up opens tables it never lists.
void Tabela::garanteOrdem() const {
    if (ordenada_) {
        return;
    }
    ordenada_ = true;
    const TabelaDados& d = dados();
    ordenadas_.resize(d.linhas());
    std::iota(ordenadas_.begin(), ordenadas_.end(), 0);
    std::vector<int> chaves;
    for (const QString& c : ordem_) {
        chaves.push_back(campo(c));
    }
    if (chaves.empty()) {
        return;
    }
    // Texts sort as a Brazilian user reads them ("Água" before "Brasília"), letter case ignored;
    // the collation keys, and the numbers of the other fields, are taken once per field.
    QCollator colacao(QLocale(QLocale::Portuguese, QLocale::Brazil));
    colacao.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<std::vector<QCollatorSortKey>> chavesTexto(chaves.size());
    std::vector<std::vector<double>> chavesNumero(chaves.size());
    for (size_t i = 0; i < chaves.size(); ++i) {
        if (d.campos()[chaves[i]].tipo == TipoCampo::Texto) {
            chavesTexto[i].reserve(d.linhas());
            for (int l = 0; l < d.linhas(); ++l) {
                chavesTexto[i].push_back(colacao.sortKey(d.texto(l, chaves[i])));
            }
        } else {
            chavesNumero[i].reserve(d.linhas());
            for (int l = 0; l < d.linhas(); ++l) {
                chavesNumero[i].push_back(d.decimal(l, chaves[i]));
            }
        }
    }
    const auto antes = [&](int a, int b) {
        for (size_t i = 0; i < chaves.size(); ++i) {
            if (!chavesTexto[i].empty()) {
                const int cmp = chavesTexto[i][a].compare(chavesTexto[i][b]);
                if (cmp != 0) {
                    return cmp < 0;
                }
            } else if (!chavesNumero[i].empty()) {
                const double x = chavesNumero[i][a];
                const double y = chavesNumero[i][b];
                if (x != y) {
                    return x < y;
                }
            }
        }
        return false;
    };
    // The tables are mostly written in their sort order already: one pass confirms it.
    if (!std::is_sorted(ordenadas_.begin(), ordenadas_.end(), antes)) {
        std::stable_sort(ordenadas_.begin(), ordenadas_.end(), antes);
    }
}

const TabelaDados& Tabela::dados() const {
    if (!dados_) {
        throw Excecao(QStringLiteral("A tabela %1 não está aberta.").arg(nome_));
    }
    return *dados_;
}

int Tabela::campo(QStringView nome) const {
    const int k = dados().indiceCampo(nome);
    if (k < 0) {
        throw Excecao(
            QStringLiteral("A tabela %1 não tem o campo %2.").arg(nome_, nome.toString()));
    }
    return k;
}

const std::vector<int>& Tabela::linhas() const {
    garanteOrdem();
    return ordenadas_;
}

QString Tabela::ChaveValores(const QVariantList& valores, bool ignoraCaixa) {
    QString chave;
    for (const QVariant& v : valores) {
        QString t =
            v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 17) : v.toString();
        chave += (ignoraCaixa ? t.toUpper() : t) + Separador;
    }
    return chave;
}

QString Tabela::chaveLinha(const Indice& ind, int linha) const {
    QString chave;
    for (int k : ind.campos) {
        chave += ChaveCampo(*dados_, k, linha, ind.ignoraCaixa);
    }
    return chave;
}

std::size_t Tabela::HashInteiros::operator()(const std::vector<std::int64_t>& chave) const {
    std::size_t h = chave.size();
    for (const std::int64_t v : chave) {
        h = h * 1000003u ^ std::hash<std::int64_t>{}(v);
    }
    return h;
}

const Tabela::Indice& Tabela::indice(const QStringList& campos, bool ignoraCaixa,
                                     bool inteiro) const {
    std::vector<int> ks;
    for (const QString& c : campos) {
        ks.push_back(campo(c));
    }
    for (const auto& i : indices_) {
        if (i->campos == ks && i->ignoraCaixa == ignoraCaixa && i->inteiro == inteiro) {
            return *i;
        }
    }
    auto novo = std::make_unique<Indice>();
    novo->campos = std::move(ks);
    novo->ignoraCaixa = ignoraCaixa;
    novo->inteiro = inteiro;
    garanteOrdem();
    if (inteiro) {
        // A row with a null key field equals no integer value: it is left out.
        const TabelaDados& d = *dados_;
        std::vector<std::int64_t> chave(novo->campos.size());
        for (int linha : ordenadas_) {
            bool nula = false;
            for (size_t i = 0; i < chave.size() && !nula; ++i) {
                nula = d.nulo(linha, novo->campos[i]);
                chave[i] = nula ? 0 : d.inteiro(linha, novo->campos[i]);
            }
            if (!nula) {
                novo->gruposInteiros[chave].push_back(linha);
            }
        }
    } else {
        for (int linha : ordenadas_) {
            novo->grupos[chaveLinha(*novo, linha)].push_back(linha);
        }
    }
    indices_.push_back(std::move(novo));
    return *indices_.back();
}

// Integer fields selected by integer values, the usual case (year, period, folder code), go
// through an index of numbers; it groups the rows as the index of key texts would, since the
// text of an integer field equals the text of an integer value exactly when the numbers are
// equal and the field is not null.
const std::vector<int>& Tabela::seleciona(const QStringList& campos,
                                          const QVariantList& valores) const {
    bool inteiro = campos.size() == valores.size();
    for (qsizetype i = 0; i < campos.size() && inteiro; ++i) {
        inteiro = dados().campos()[campo(campos.at(i))].tipo == TipoCampo::Inteiro &&
                  EhInteiro(valores.at(i));
    }
    const Indice& ind = indice(campos, false, inteiro);
    if (inteiro) {
        std::vector<std::int64_t> chave;
        for (const QVariant& v : valores) {
            chave.push_back(v.toLongLong());
        }
        auto it = ind.gruposInteiros.find(chave);
        return it == ind.gruposInteiros.end() ? Vazia() : it->second;
    }
    auto it = ind.grupos.constFind(ChaveValores(valores, false));
    return it == ind.grupos.constEnd() ? Vazia() : *it;
}

// Whether a row's fields equal the values, as an index key would say: a field and a value are
// equal when their key texts are; integer fields against integer values compare as numbers,
// which is the same.
class Tabela::Condicoes {
public:
    Condicoes(const Tabela& t, const QStringList& campos, const QVariantList& valores,
              bool ignoraCaixa)
        : d_(t.dados()), ignoraCaixa_(ignoraCaixa) {
        for (qsizetype i = 0; i < campos.size() && i < valores.size(); ++i) {
            const int k = t.campo(campos.at(i));
            const QVariant& v = valores.at(i);
            const bool inteiro = d_.campos()[k].tipo == TipoCampo::Inteiro && EhInteiro(v);
            condicoes_.push_back({k, inteiro, inteiro ? v.toLongLong() : 0,
                                  inteiro ? QString() : ChaveValores({v}, ignoraCaixa)});
        }
    }

    bool operator()(int linha) const {
        for (const Condicao& c : condicoes_) {
            const bool igual =
                c.comoInteiro ? !d_.nulo(linha, c.campo) && d_.inteiro(linha, c.campo) == c.inteiro
                              : ChaveCampo(d_, c.campo, linha, ignoraCaixa_) == c.texto;
            if (!igual) {
                return false;
            }
        }
        return true;
    }

private:
    struct Condicao {
        int campo;
        bool comoInteiro;
        std::int64_t inteiro;
        QString texto;
    };
    const TabelaDados& d_;
    bool ignoraCaixa_;
    std::vector<Condicao> condicoes_;
};

// A locate is a one-off lookup (a state, a municipality, its reference rows): one pass over the
// rows costs far less than building an index of text keys over a table of every municipality.
int Tabela::localiza(const QStringList& campos, const QVariantList& valores,
                     bool ignoraCaixa) const {
    const TabelaDados& d = dados();
    if (campos.size() != valores.size()) {
        return -1;  // as with an index: such a key matches no row
    }
    const Condicoes confere(*this, campos, valores, ignoraCaixa);
    int primeira = -1;
    for (int linha = 0; linha < d.linhas(); ++linha) {
        if (!confere(linha)) {
            continue;
        }
        if (primeira >= 0) {
            // Several rows match: the first in sort order.
            for (int l : linhas()) {
                if (confere(l)) {
                    return l;
                }
            }
        }
        primeira = linha;
    }
    return primeira;
}

Tabela Tabela::recorte(const QStringList& campos, const std::vector<std::int64_t>& valores) {
    Tabela parte(nome_, ordem_);
    if (!dados_) {
        preparaArquivo();
        const QByteArray texto = LeArquivoInteiro(caminho_);
        if (std::optional<QByteArray> linhas = RecortaPacote(texto, caminho_, campos, valores)) {
            parte.defineDados(TabelaDados::Le(*linhas, caminho_));
            return parte;
        }
        // Not a text the scan vouches for: read whole, as opening reads it, and kept.
        defineDados(TabelaDados::Le(texto, caminho_));
    }
    QVariantList chave;
    for (const std::int64_t v : valores) {
        chave.append(QVariant::fromValue<qlonglong>(v));
    }
    std::vector<int> iguais;
    if (campos.size() == chave.size()) {
        const Condicoes confere(*this, campos, chave, false);
        for (int linha = 0; linha < dados_->linhas(); ++linha) {
            if (confere(linha)) {
                iguais.push_back(linha);
            }
        }
    }
    parte.defineDados(dados_->selecao(iguais));
    return parte;
}

std::int64_t Tabela::inteiro(int linha, QStringView c) const {
    return dados().inteiro(linha, campo(c));
}
double Tabela::decimal(int linha, QStringView c) const {
    return dados().decimal(linha, campo(c));
}
QString Tabela::texto(int linha, QStringView c) const {
    return dados().texto(linha, campo(c));
}
bool Tabela::nulo(int linha, QStringView c) const {
    return dados().nulo(linha, campo(c));
}

}  // namespace tavro
