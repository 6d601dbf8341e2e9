// Group 3, "Duplicatas": amounts declared twice (rules 405 to 425).
//
// Transfers (405, 410, 411): the two federal education transfers declared by the direct
// administration's revenue spreadsheet and again by an institution's.
// Expenses (413 to 425): a positive amount of a leaf row of one education-expense spreadsheet
// found again, for the same account, in a later spreadsheet of the same class and subfunction.
// Comparing every pair of spreadsheets row by row grows with the square of the institutions, so
// the five columns are searched together, one kind of spreadsheet at a time, through a hash of
// (account, column, amount) built in a single backward pass: every cell is read once.

#include "verification/Criticas.h"

#include "calc/SelecaoArvore.h"
#include "model/ColunasPasta.h"
#include "model/ItensPasta.h"
#include "model/Pasta.h"

#include <QHash>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <vector>

namespace tavro {

namespace {

// The federal education fund's transfers, and the Union's agreements for education programs.
const QString ContaTransferenciasBrix = QStringLiteral("41721350000");
const QString ContaConvenios = QStringLiteral("41761020000");

// --- Transfers ---------------------------------------------------------------------------------

QString MensagemTransferenciaIdentica(const QString& prefixo, const QString& conta,
                                      const QString& instituicao) {
    return prefixo + FormataCodigoConta(conta) +
           QStringLiteral(
               "foi declarada com valores idênticos na planilha de receitas "
               "da Adm. Direta e na Entidade da Adm. Indireta ") +
           instituicao +
           QStringLiteral(
               ". Verifique os valores informados e em caso de dúvida "
               "entre em contato com o TAVRO.");
}

QString MensagemTransferenciaContabilizada(const QString& prefixo, const QString& conta,
                                           const QString& instituicao) {
    return prefixo + FormataCodigoConta(conta) +
           QStringLiteral(
               "foi contabilizada na planilha de receitas da Adm. Direta "
               "e da Entidade da Adm Indireta ") +
           instituicao +
           QStringLiteral(
               ". Verifique as informações prestadas e em caso de dúvida entre em "
               "contato com o TAVRO por e-mail.");
}

// Each institution's spreadsheet is compared in turn and a later finding replaces an earlier
// one, except that an error is never replaced by a warning: an identical amount must keep
// blocking the transmission whichever institution comes after it.
void Registra(TCritica& c, StatusCritica status, const QString& mensagem,
              const TDadoRelacionado& dado) {
    if (c.status() == stPendente && status == stAviso) {
        return;
    }
    c.reporta(status, mensagem, dado);
}

void DuplicidadeTransferencia(ContextoCriticas& ctx, int numero, const QString& titulo,
                              const QString& classe, const QString& prefixo) {
    TCritica* c = ctx.NovaCritica(numero, titulo);
    if (c == nullptr) {
        return;
    }
    const DecimalExato zero;
    const IndiceArvore& ix = ctx.indice();
    const std::vector<int>& receitas = ix.pastasReceitaGrupo3();
    // The institutions' revenue spreadsheets: every one after "Administração Indireta".
    const auto inicioIndireta =
        ix.posicaoIndireta() < 0
            ? receitas.end()
            : std::upper_bound(receitas.begin(), receitas.end(), ix.posicaoIndireta());
    for (int pd : receitas) {
        if (pd < 1) {
            continue;
        }
        if (pd >= ix.fimParteDireta()) {
            break;
        }
        const TPasta* direta = ix.pasta(pd);
        const DecimalExato a = ContextoCriticas::ValorItem(direta, ContaTransferenciasBrix, classe);
        const DecimalExato b = ContextoCriticas::ValorItem(direta, ContaConvenios, classe);
        if (a <= zero && b <= zero) {
            return;
        }
        for (auto it = inicioIndireta; it != receitas.end(); ++it) {
            const TPasta* indireta = ix.pasta(*it);
            const DecimalExato cc =
                ContextoCriticas::ValorItem(indireta, ContaTransferenciasBrix, classe);
            const DecimalExato d = ContextoCriticas::ValorItem(indireta, ContaConvenios, classe);
            const QString instituicao = ix.nomeInstituicao(*it);
            const auto local = [&](const QString& conta) {
                return TDadoRelacionado::CelulaPasta(direta, conta, classe);
            };
            if (a > zero && cc > zero && a == cc) {
                Registra(
                    *c, stPendente,
                    MensagemTransferenciaIdentica(prefixo, ContaTransferenciasBrix, instituicao),
                    local(ContaTransferenciasBrix));
            } else if (b > zero && d > zero && b == d) {
                Registra(*c, stPendente,
                         MensagemTransferenciaIdentica(prefixo, ContaConvenios, instituicao),
                         local(ContaConvenios));
            } else if (a > zero && cc > zero) {
                Registra(*c, stAviso,
                         MensagemTransferenciaContabilizada(prefixo, ContaTransferenciasBrix,
                                                            instituicao),
                         local(ContaTransferenciasBrix));
            } else if (b > zero && d > zero) {
                Registra(*c, stAviso,
                         MensagemTransferenciaContabilizada(prefixo, ContaConvenios, instituicao),
                         local(ContaConvenios));
            }
        }
        // Without institutions the next revenue spreadsheet of the direct administration is
        // looked at; otherwise one walk decides.
        if (inicioIndireta != receitas.end()) {
            return;
        }
    }
}

// --- Expenses ----------------------------------------------------------------------------------

// One leaf education-expense spreadsheet (kind "E", expense, COD_GRUP 3) as the comparison
// sees it.
struct PlanilhaDespesa {
    int posicao;
    const TPasta* pasta;
    // It may be the later spreadsheet of a pair: its code is shown, or the group it belongs to
    // carries the same code (a spreadsheet that borrows another group's code is not a copy).
    bool comparavel;
    // The caption of the last non-leaf education-expense folder before it (its group).
    QString grupo;
    // Its rows' keys in the index's list; -1 when it is not searched.
    int chaves = -1;
};

// Per row of a spreadsheet, the interned account keys: the key a lookup of the row's code uses
// (-1 for a row with children, which is not compared), and the keys other codes find the row by:
// its account number, and its full code when that is a full 12-character code; each -1 when no
// spreadsheet of its kind looks it up. A row with none of the three is not read.
struct ChavesLinha {
    std::vector<int> busca;
    std::vector<int> numero;
    std::vector<int> completo;
};

// A 12-character code (11 in 2005) names one row; a shorter one an account number, as the
// folders find rows.
bool CodigoCompleto(const QString& codigo, int ano) {
    return codigo.size() + (ano == 2005 ? 1 : 0) == 12;
}

// The number of `texto` in `numeros`, a new one for a text not seen before.
int Interna(QHash<QString, int>& numeros, const QString& texto) {
    auto it = numeros.constFind(texto);
    if (it == numeros.constEnd()) {
        it = numeros.insert(texto, static_cast<int>(numeros.size()));
    }
    return *it;
}

// (account key, amount) -> the earliest spreadsheet written with it: open addressing over one
// kind of spreadsheets at a time. Entries are kept small and are not cleared between kinds (an
// entry of an earlier kind is told by its generation), so the table stays in the cache; the
// rare amount beyond 64 bits of units goes to a map of its own.
class TabelaValores {
public:
    void prepara(size_t entradas) {
        const size_t capacidade = std::bit_ceil(std::max<size_t>(16, 2 * entradas));
        if (capacidade > posicoes_.size() || ++geracao_ == 256) {
            posicoes_.assign(std::max(capacidade, posicoes_.size()), Posicao{});
            geracao_ = 1;
        }
        mascara_ = capacidade - 1;
        grandes_.clear();
    }
    // -1 when absent.
    int procura(int conta, Int128 valor) const {
        if (!Cabe(valor)) {
            const auto it = grandes_.find({conta, valor});
            return it == grandes_.end() ? -1 : it->second;
        }
        const auto v = static_cast<std::int64_t>(valor);
        for (size_t i = Espalha(conta, v) & mascara_;; i = (i + 1) & mascara_) {
            const Posicao& p = posicoes_[i];
            if (p.marca >> 24 != geracao_) {
                return -1;
            }
            if (p.conta == conta && p.valor == v) {
                return static_cast<int>(p.marca & 0xFFFFFF);
            }
        }
    }
    void grava(int conta, Int128 valor, int planilha) {
        if (!Cabe(valor)) {
            grandes_[{conta, valor}] = planilha;
            return;
        }
        const auto v = static_cast<std::int64_t>(valor);
        for (size_t i = Espalha(conta, v) & mascara_;; i = (i + 1) & mascara_) {
            Posicao& p = posicoes_[i];
            if (p.marca >> 24 != geracao_ || (p.conta == conta && p.valor == v)) {
                p = {v, conta, geracao_ << 24 | static_cast<std::uint32_t>(planilha)};
                return;
            }
        }
    }

private:
    struct Posicao {
        std::int64_t valor = 0;
        std::int32_t conta = 0;
        std::uint32_t marca = 0;  // generation (8 bits), spreadsheet (24 bits)
    };
    static bool Cabe(Int128 valor) {
        return valor >= std::numeric_limits<std::int64_t>::min() &&
               valor <= std::numeric_limits<std::int64_t>::max();
    }
    static size_t Espalha(int conta, std::int64_t valor) {
        std::uint64_t h = static_cast<std::uint64_t>(valor) * 0x9E3779B97F4A7C15ULL;
        h ^= static_cast<std::uint64_t>(static_cast<std::uint32_t>(conta)) * 0xC2B2AE3D27D4EB4FULL;
        return static_cast<size_t>(h ^ (h >> 29));
    }

    std::vector<Posicao> posicoes_;
    size_t mascara_ = 0;
    std::uint32_t geracao_ = 0;
    std::map<std::pair<int, Int128>, int> grandes_;
};

struct Duplicata {
    int primeira;  // indexes into the spreadsheets
    int segunda;
};

class IndiceDuplicatas {
public:
    explicit IndiceDuplicatas(const IndiceArvore& ix) {
        QHash<QString, int> especies;
        QString grupo;
        QString codigoGrupo;
        for (int p : ix.pastasDespesaGrupo3()) {
            const TPasta* pasta = ix.pasta(p);
            if (!ix.folha(p)) {
                grupo = pasta->rotulo();
                codigoGrupo = pasta->codigoExibicao();
                continue;
            }
            // Spreadsheets are compared only within one kind: the same IDN_CLAS and COD_EXIB.
            const int especie =
                Interna(especies, pasta->classe() + QChar(0x1f) + pasta->codigoExibicao());
            especies_.resize(especies.size());
            especies_[static_cast<size_t>(especie)].push_back(static_cast<int>(planilhas_.size()));
            const bool comparavel = pasta->exibeCodigo() || pasta->codigoExibicao() == codigoGrupo;
            planilhas_.push_back({p, pasta, comparavel, grupo});
        }
        // A kind with one spreadsheet cannot hold a pair; nor can spreadsheets without values.
        // The copies of one folder (one per institution) share their rows, hence their keys;
        // a layout is shared within its kind only, since each kind trims its keys below.
        for (const std::vector<int>& especie : especies_) {
            if (especie.size() < 2) {
                continue;
            }
            QHash<std::pair<int, int>, int> porPasta;
            for (int i : especie) {
                PlanilhaDespesa& pl = planilhas_[static_cast<size_t>(i)];
                if (!pl.pasta->temValores()) {
                    continue;
                }
                const std::pair<int, int> pasta{pl.pasta->codigo(), pl.pasta->itens().quantidade()};
                auto it = porPasta.constFind(pasta);
                if (it == porPasta.constEnd()) {
                    it = porPasta.insert(pasta, static_cast<int>(chaves_.size()));
                    chaves_.push_back(interna(pl.pasta));
                }
                pl.chaves = *it;
            }
        }
        // The keys no spreadsheet of the kind looks up are left out (a layout belongs to one
        // kind): a parent row, or the account number of a row named by its full code, is then
        // neither read nor written.
        std::vector<char> buscada;
        for (const std::vector<int>& especie : especies_) {
            buscada.assign(static_cast<size_t>(contas_), 0);
            std::vector<int> layouts;
            for (int i : especie) {
                const int k = planilhas_[static_cast<size_t>(i)].chaves;
                if (k >= 0 && std::find(layouts.begin(), layouts.end(), k) == layouts.end()) {
                    layouts.push_back(k);
                }
            }
            for (int k : layouts) {
                for (int b : chaves_[static_cast<size_t>(k)].busca) {
                    if (b >= 0) {
                        buscada[static_cast<size_t>(b)] = 1;
                    }
                }
            }
            for (int k : layouts) {
                ChavesLinha& ch = chaves_[static_cast<size_t>(k)];
                for (size_t r = 0; r < ch.busca.size(); ++r) {
                    for (int* chave : {&ch.numero[r], &ch.completo[r]}) {
                        if (*chave >= 0 && !buscada[static_cast<size_t>(*chave)]) {
                            *chave = -1;
                        }
                    }
                }
            }
        }
    }

    const PlanilhaDespesa& planilha(int i) const { return planilhas_[static_cast<size_t>(i)]; }

    // For each column class, the first pair in tree order whose earlier spreadsheet holds a
    // positive amount in a leaf row that the later one holds for the same account in that
    // column: the earliest first spreadsheet, then its earliest second one. The columns are
    // searched together, the cells read row by row as they lie in memory.
    std::vector<std::optional<Duplicata>> procura(const QStringList& classes) {
        std::vector<std::optional<Duplicata>> achadas(static_cast<size_t>(classes.size()));
        // The columns of each layout (the copies of one folder have the same).
        colunas_.assign(chaves_.size(), {});
        for (const PlanilhaDespesa& pl : planilhas_) {
            if (pl.chaves >= 0 && colunas_[static_cast<size_t>(pl.chaves)].empty()) {
                for (const QString& classe : classes) {
                    colunas_[static_cast<size_t>(pl.chaves)].push_back(
                        pl.pasta->colunas().localizaPorClasse(classe));
                }
            }
        }
        std::vector<std::optional<Duplicata>> daEspecie;
        for (const std::vector<int>& especie : especies_) {
            procura(especie, classes, daEspecie);
            for (size_t k = 0; k < achadas.size(); ++k) {
                const std::optional<Duplicata>& d = daEspecie[k];
                if (d && (!achadas[k] || d->primeira < achadas[k]->primeira)) {
                    achadas[k] = d;
                }
            }
        }
        return achadas;
    }

private:
    void procura(const std::vector<int>& especie, const QStringList& classes,
                 std::vector<std::optional<Duplicata>>& achadas) {
        const size_t nc = static_cast<size_t>(classes.size());
        achadas.assign(nc, std::nullopt);
        // First the amounts of the kind's cells, read once in tree order into one buffer; the
        // table is then sized by what will go into it. A table sized for every row would not
        // stay in the cache, and a probe that misses the cache costs more than reading a cell.
        valores_.clear();
        inicios_.assign(especie.size(), 0);
        size_t entradas = 0;
        for (size_t j = 0; j < especie.size(); ++j) {
            const PlanilhaDespesa& pl = planilhas_[static_cast<size_t>(especie[j])];
            inicios_[j] = valores_.size();
            if (pl.chaves < 0) {
                continue;
            }
            const ChavesLinha& ch = chaves_[static_cast<size_t>(pl.chaves)];
            const std::vector<int>& colunas = colunas_[static_cast<size_t>(pl.chaves)];
            valores_.resize(valores_.size() + ch.busca.size() * nc, 0);
            Int128* v = valores_.data() + inicios_[j];
            const int linhas = static_cast<int>(ch.busca.size());
            for (int r = 0; r < linhas; ++r, v += nc) {
                const size_t rr = static_cast<size_t>(r);
                if (ch.busca[rr] < 0 && ch.numero[rr] < 0 && ch.completo[rr] < 0) {
                    continue;
                }
                const size_t chaves = (ch.numero[rr] >= 0 ? 1 : 0) + (ch.completo[rr] >= 0 ? 1 : 0);
                for (size_t k = 0; k < nc; ++k) {
                    if (colunas[k] >= 0) {
                        v[k] = SelecaoArvore::valorCelula(*pl.pasta, colunas[k], r).unidades();
                        entradas += pl.comparavel && v[k] > 0 ? chaves : 0;
                    }
                }
            }
        }
        if (entradas == 0) {
            return;  // no spreadsheet can be the later one of a pair
        }
        // Backwards, so that the table holds only spreadsheets after the one being looked at
        // and, for each key, the earliest of them (the last one written). A key is the account
        // and the column. The table holds at most `entradas` keys and is sized so that it never
        // fills (a probe for an absent key would then never end).
        tabela_.prepara(entradas);
        const auto chave = [nc](int conta, size_t k) {
            return conta * static_cast<int>(nc) + static_cast<int>(k);
        };
        std::vector<int> segundas(nc);
        for (size_t j = especie.size(); j-- > 0;) {
            const int i = especie[j];
            const PlanilhaDespesa& pl = planilhas_[static_cast<size_t>(i)];
            if (pl.chaves < 0) {
                continue;
            }
            const ChavesLinha& ch = chaves_[static_cast<size_t>(pl.chaves)];
            const Int128* valores = valores_.data() + inicios_[j];
            // Looked up before the spreadsheet's own rows go in: a spreadsheet is no pair of
            // itself.
            segundas.assign(nc, -1);
            for (size_t r = 0; r < ch.busca.size(); ++r) {
                if (ch.busca[r] < 0) {
                    continue;
                }
                for (size_t k = 0; k < nc; ++k) {
                    const Int128 v = valores[r * nc + k];
                    if (v <= 0) {
                        continue;
                    }
                    const int s = tabela_.procura(chave(ch.busca[r], k), v);
                    if (s >= 0 && (segundas[k] < 0 || s < segundas[k])) {
                        segundas[k] = s;
                    }
                }
            }
            if (pl.comparavel) {
                for (size_t r = 0; r < ch.busca.size(); ++r) {
                    for (size_t k = 0; k < nc; ++k) {
                        const Int128 v = valores[r * nc + k];
                        if (v <= 0) {
                            continue;
                        }
                        if (ch.numero[r] >= 0) {
                            tabela_.grava(chave(ch.numero[r], k), v, i);
                        }
                        if (ch.completo[r] >= 0) {
                            tabela_.grava(chave(ch.completo[r], k), v, i);
                        }
                    }
                }
            }
            for (size_t k = 0; k < nc; ++k) {
                if (segundas[k] >= 0) {
                    achadas[k] = Duplicata{i, segundas[k]};
                }
            }
        }
    }

    ChavesLinha interna(const TPasta* pasta) {
        ChavesLinha ch;
        const TListaItem& itens = pasta->itens();
        const int n = itens.quantidade();
        const int tamanho = TamanhoNumeroConta(pasta->ano());
        ch.busca.resize(static_cast<size_t>(n));
        ch.numero.resize(static_cast<size_t>(n));
        ch.completo.resize(static_cast<size_t>(n));
        for (int r = 0; r < n; ++r) {
            const QString& codigo = itens.item(r)->codigoConta();
            const bool completo = CodigoCompleto(codigo, pasta->ano());
            const size_t i = static_cast<size_t>(r);
            ch.numero[i] = conta(numeros_, codigo.size() > tamanho ? codigo.left(tamanho) : codigo);
            ch.completo[i] = completo ? conta(completos_, codigo) : -1;
            // A code that is not a full code finds rows by their account number.
            ch.busca[i] =
                itens.temFilhos(r) ? -1 : (completo ? ch.completo[i] : conta(numeros_, codigo));
        }
        return ch;
    }

    // Account numbers and full codes are numbered apart, from one count.
    int conta(QHash<QString, int>& numeros, const QString& texto) {
        auto it = numeros.constFind(texto);
        if (it == numeros.constEnd()) {
            it = numeros.insert(texto, contas_++);
        }
        return *it;
    }

    std::vector<PlanilhaDespesa> planilhas_;
    // Per kind, its spreadsheets' indexes in tree order.
    std::vector<std::vector<int>> especies_;
    std::vector<ChavesLinha> chaves_;
    std::vector<std::vector<int>> colunas_;  // per layout, the column of each class searched
    QHash<QString, int> numeros_;
    QHash<QString, int> completos_;
    int contas_ = 0;
    TabelaValores tabela_;
    // The amounts of one kind's cells, per spreadsheet from inicios_[j], rows by columns.
    std::vector<Int128> valores_;
    std::vector<size_t> inicios_;
};

QString MensagemDuplicidadeDespesa(const IndiceArvore& ix, const PlanilhaDespesa& f,
                                   const PlanilhaDespesa& f2, const QString& conta) {
    const bool diretaF = f.pasta->diretaIndireta() == QLatin1String("D");
    const QString inicio = QStringLiteral("O valor gasto com MDE declarado no item ") + conta +
                           QStringLiteral(" da subfunção de despesa ") + f.pasta->rotulo() +
                           QStringLiteral(" de ") + f.grupo;
    const QString fim = QStringLiteral(
        ". Verifique os valores "
        "informados e em caso de dúvida entre em contato com o "
        "TAVRO.");
    const QString segunda = QStringLiteral(" está idêntico ao da ") + f2.pasta->rotulo() +
                            QStringLiteral(" de ") + f2.grupo;
    if (diretaF && f2.pasta->diretaIndireta() == QLatin1String("D")) {
        return inicio + QStringLiteral(" da administração direta") + segunda +
               QStringLiteral(" da administração direta") + fim;
    }
    const QString entidade2 = QStringLiteral(" da entidade ") + ix.nomeInstituicao(f2.posicao);
    if (diretaF && f2.pasta->diretaIndireta() == QLatin1String("I")) {
        return inicio + QStringLiteral(" da administração direta") + segunda + entidade2 + fim;
    }
    return inicio + QStringLiteral(" da entidade ") + ix.nomeInstituicao(f.posicao) + segunda +
           entidade2 + fim;
}

// The finding of a pair: the earlier spreadsheet's first leaf row with an amount the later one
// holds for the same account.
void ReportaDuplicidade(ContextoCriticas& ctx, TCritica& c, const PlanilhaDespesa& f,
                        const PlanilhaDespesa& f2, const QString& classe) {
    const TListaItem& itens = f.pasta->itens();
    const int cf = f.pasta->colunas().localizaPorClasse(classe);
    const int cf2 = f2.pasta->colunas().localizaPorClasse(classe);
    for (int r = 0; r < itens.quantidade(); ++r) {
        if (itens.temFilhos(r)) {
            continue;
        }
        const DecimalExato p = SelecaoArvore::valorCelula(*f.pasta, cf, r);
        if (p <= DecimalExato()) {
            continue;
        }
        const TItem* item = itens.item(r);
        for (int r2 : f2.pasta->itens().localizaTodosPorCodigo(item->codigoConta())) {
            if (SelecaoArvore::valorCelula(*f2.pasta, cf2, r2) == p) {
                c.pendencia(MensagemDuplicidadeDespesa(ctx.indice(), f, f2,
                                                       FormataCodigoConta(item->numeroConta())),
                            TDadoRelacionado::CelulaPasta(f.pasta, item->codigoConta(), classe));
                return;
            }
        }
    }
}

void DuplicidadesDespesa(ContextoCriticas& ctx) {
    const QString ano = QString::number(ctx.ano());
    const QString seguinte = QString::number(ctx.ano() + 1);
    const struct {
        int numero;
        QString titulo;
        QString classe;
    } regras[] = {
        {413, QStringLiteral("Dotação Atualizada ") + ano, QStringLiteral("DA")},
        {414, QStringLiteral("Despesa Empenhada ") + ano, QStringLiteral("DE")},
        {415, QStringLiteral("Despesa Liquidada ") + ano, QStringLiteral("DL")},
        {420, QStringLiteral("Despesa Paga ") + ano, QStringLiteral("DP")},
        {425, QStringLiteral("Despesa Orçada ") + seguinte, QStringLiteral("DO")},
    };
    // One search for the columns of the rules that are not inhibited.
    QStringList classes;
    for (const auto& r : regras) {
        if (!ctx.inibida(r.numero)) {
            classes << r.classe;
        }
    }
    std::optional<IndiceDuplicatas> indice;
    std::vector<std::optional<Duplicata>> achadas;
    if (!classes.isEmpty()) {
        indice.emplace(ctx.indice());
        achadas = indice->procura(classes);
    }
    for (const auto& r : regras) {
        TCritica* c = ctx.NovaCritica(r.numero, r.titulo);
        if (c == nullptr) {
            continue;
        }
        const auto& d = achadas[static_cast<size_t>(classes.indexOf(r.classe))];
        if (d) {
            ReportaDuplicidade(ctx, *c, indice->planilha(d->primeira), indice->planilha(d->segunda),
                               r.classe);
        }
    }
}

}  // namespace

void CriticaDuplicatas(ContextoCriticas& ctx) {
    const QString ano = QString::number(ctx.ano());
    const QString seguinte = QString::number(ctx.ano() + 1);
    DuplicidadeTransferencia(ctx, 405, QStringLiteral("Previsão Atualizada ") + seguinte,
                             QStringLiteral("PA"),
                             QStringLiteral("A previsão atualizada da conta "));
    DuplicidadeTransferencia(ctx, 410, QStringLiteral("Receita Realizada ") + ano,
                             QStringLiteral("RR"), QStringLiteral("A receita realizada da conta "));
    DuplicidadeTransferencia(ctx, 411, QStringLiteral("Receita Orçada ") + seguinte,
                             QStringLiteral("RO"), QStringLiteral("A receita orçada da conta "));

    DuplicidadesDespesa(ctx);
}

}  // namespace tavro
