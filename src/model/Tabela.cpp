#include "model/Tabela.h"

#include "base/Excecao.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <numeric>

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

}  // namespace

Tabela::Tabela(QString nome, QStringList ordem)
    : nome_(std::move(nome)), ordem_(std::move(ordem)) {}

void Tabela::vincula(const QString& caminho, PreparaArquivo prepara) {
    prepara_ = std::move(prepara);
    if (caminho == caminho_) {
        return;
    }
    caminho_ = caminho;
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
    // the collation keys are computed once per text field.
    QCollator colacao(QLocale(QLocale::Portuguese, QLocale::Brazil));
    colacao.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<std::vector<QCollatorSortKey>> chavesTexto(chaves.size());
    for (size_t i = 0; i < chaves.size(); ++i) {
        if (d.campos()[chaves[i]].tipo == TipoCampo::Texto) {
            chavesTexto[i].reserve(d.linhas());
            for (int l = 0; l < d.linhas(); ++l) {
                chavesTexto[i].push_back(colacao.sortKey(d.texto(l, chaves[i])));
            }
        }
    }
    std::stable_sort(ordenadas_.begin(), ordenadas_.end(), [&](int a, int b) {
        for (size_t i = 0; i < chaves.size(); ++i) {
            const int k = chaves[i];
            if (!chavesTexto[i].empty()) {
                const int cmp = chavesTexto[i][a].compare(chavesTexto[i][b]);
                if (cmp != 0) {
                    return cmp < 0;
                }
            } else {
                const double x = d.decimal(a, k);
                const double y = d.decimal(b, k);
                if (x != y) {
                    return x < y;
                }
            }
        }
        return false;
    });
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
    const TabelaDados& d = *dados_;
    QString chave;
    for (int k : ind.campos) {
        QString t;
        if (!d.nulo(linha, k)) {
            t = d.campos()[k].tipo == TipoCampo::Decimal
                    ? QString::number(d.decimal(linha, k), 'g', 17)
                    : d.texto(linha, k);
        }
        chave += (ind.ignoraCaixa ? t.toUpper() : t) + Separador;
    }
    return chave;
}

const Tabela::Indice& Tabela::indice(const QStringList& campos, bool ignoraCaixa) const {
    std::vector<int> ks;
    for (const QString& c : campos) {
        ks.push_back(campo(c));
    }
    for (const auto& i : indices_) {
        if (i->campos == ks && i->ignoraCaixa == ignoraCaixa) {
            return *i;
        }
    }
    auto novo = std::make_unique<Indice>();
    novo->campos = std::move(ks);
    novo->ignoraCaixa = ignoraCaixa;
    garanteOrdem();
    for (int linha : ordenadas_) {
        novo->grupos[chaveLinha(*novo, linha)].push_back(linha);
    }
    indices_.push_back(std::move(novo));
    return *indices_.back();
}

const std::vector<int>& Tabela::seleciona(const QStringList& campos,
                                          const QVariantList& valores) const {
    const Indice& ind = indice(campos, false);
    auto it = ind.grupos.constFind(ChaveValores(valores, false));
    return it == ind.grupos.constEnd() ? Vazia() : *it;
}

// A locate is a one-off lookup (a state, a municipality, its reference rows): one pass over the
// rows costs far less than building an index of text keys over a table of every municipality.
// It matches exactly what the index key would: a field and a value are equal when their key
// texts are; integer fields against integer values compare as numbers, which is the same.
int Tabela::localiza(const QStringList& campos, const QVariantList& valores,
                     bool ignoraCaixa) const {
    const TabelaDados& d = dados();
    if (campos.size() != valores.size()) {
        return -1;  // as with an index: such a key matches no row
    }
    struct Condicao {
        int campo;
        bool comoInteiro;
        std::int64_t inteiro;
        QString texto;
    };
    std::vector<Condicao> condicoes;
    for (qsizetype i = 0; i < campos.size(); ++i) {
        const int k = campo(campos.at(i));
        const QVariant& v = valores.at(i);
        const bool inteiro = d.campos()[k].tipo == TipoCampo::Inteiro && EhInteiro(v);
        condicoes.push_back({k, inteiro, inteiro ? v.toLongLong() : 0,
                             inteiro ? QString() : ChaveValores({v}, ignoraCaixa)});
    }
    Indice umCampo;
    umCampo.ignoraCaixa = ignoraCaixa;
    const auto confere = [&](int linha) {
        for (const Condicao& c : condicoes) {
            bool igual = false;
            if (c.comoInteiro) {
                igual = !d.nulo(linha, c.campo) && d.inteiro(linha, c.campo) == c.inteiro;
            } else {
                umCampo.campos = {c.campo};
                igual = chaveLinha(umCampo, linha) == c.texto;
            }
            if (!igual) {
                return false;
            }
        }
        return true;
    };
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
