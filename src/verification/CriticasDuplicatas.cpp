// Group 3, "Duplicatas": amounts declared twice (rules 405 to 425).
//
// Transfers (405, 410, 411): the two federal education transfers declared by the direct
// administration's revenue spreadsheet and again by an institution's.
// Expenses (413 to 425): a positive amount of a leaf row of one education-expense spreadsheet
// found again, for the same account, in a later spreadsheet of the same class and subfunction.
// Comparing every pair of spreadsheets row by row grows with the square of the institutions, so
// each column is searched through one hash of (kind of spreadsheet, account, amount) built in a
// single backward pass over the spreadsheets: every cell is read once.

#include "verification/Criticas.h"

#include "base/ConvencoesLocais.h"
#include "model/ColunasPasta.h"
#include "model/ItensPasta.h"
#include "model/Pasta.h"

#include <QHash>

#include <algorithm>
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

// The amount of a cell, exactly. Cells hold what was typed, without thousands separators; most
// are plain "[-]digits[,digits]" and are read here without copying the text (the search reads
// every cell of every expense spreadsheet); anything else is read as DecimalExato reads it.
DecimalExato ValorCelula(const QString& texto, QChar separador) {
    const qsizetype n = texto.size();
    qsizetype i = 0;
    const bool negativo = n > 0 && texto[0] == QLatin1Char('-');
    i += negativo ? 1 : 0;
    std::int64_t inteiro = 0;
    std::int64_t fracao = 0;
    int inteiros = 0;
    int decimais = -1;  // -1 before the decimal separator
    for (; i < n; ++i) {
        const QChar ch = texto[i];
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) {
            const int d = ch.unicode() - u'0';
            if (decimais < 0) {
                inteiro = inteiro * 10 + d;
                ++inteiros;
            } else {
                fracao = fracao * 10 + d;
                ++decimais;
            }
        } else if (ch == separador && decimais < 0) {
            decimais = 0;
        } else {
            return DecimalExato::DeTexto(texto);
        }
    }
    if (inteiros == 0 || inteiros > 18 || decimais > DecimalExato::Casas) {
        return DecimalExato::DeTexto(texto);
    }
    std::int64_t escalaFracao = DecimalExato::Escala;
    for (int k = 0; k < std::max(decimais, 0); ++k) {
        escalaFracao /= 10;
    }
    const Int128 unidades = static_cast<Int128>(inteiro) * DecimalExato::Escala +
                            static_cast<Int128>(fracao) * escalaFracao;
    return DecimalExato::DeUnidades(negativo ? -unidades : unidades);
}

// One leaf education-expense spreadsheet (kind "E", expense, COD_GRUP 3) as the comparison
// sees it.
struct PlanilhaDespesa {
    int posicao;
    const TPasta* pasta;
    // Spreadsheets are compared only within one kind: the same IDN_CLAS and COD_EXIB.
    int especie;
    // It may be the later spreadsheet of a pair: its code is shown, or the group it belongs to
    // carries the same code (a spreadsheet that borrows another group's code is not a copy).
    bool comparavel;
    // The caption of the last non-leaf education-expense folder before it (its group).
    QString grupo;
};

// Per row of a spreadsheet, the interned account keys: the key a lookup of the row's code uses,
// and the keys other codes find the row by (its account number, and its full code when that is
// a full 12-character code).
struct ChavesLinha {
    std::vector<int> busca;
    std::vector<int> numero;
    std::vector<int> completo;  // -1 when the code is not a full code
};

struct ChaveValor {
    int especie;
    int conta;
    Int128 valor;
    friend bool operator==(const ChaveValor&, const ChaveValor&) = default;
};

size_t qHash(const ChaveValor& k, size_t semente = 0) {
    const auto u = static_cast<UInt128>(k.valor);
    return qHashMulti(semente, k.especie, k.conta, static_cast<quint64>(u),
                      static_cast<quint64>(u >> 64));
}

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
        std::vector<int> tamanhoEspecie;
        for (int p : ix.pastasDespesaGrupo3()) {
            const TPasta* pasta = ix.pasta(p);
            if (!ix.folha(p)) {
                grupo = pasta->rotulo();
                codigoGrupo = pasta->codigoExibicao();
                continue;
            }
            const QString nome = pasta->classe() + QChar(0x1f) + pasta->codigoExibicao();
            const int especie = Interna(especies, nome);
            tamanhoEspecie.resize(especies.size(), 0);
            ++tamanhoEspecie[static_cast<size_t>(especie)];
            const bool comparavel = pasta->exibeCodigo() || pasta->codigoExibicao() == codigoGrupo;
            planilhas_.push_back({p, pasta, especie, comparavel, grupo});
        }
        // A kind with one spreadsheet cannot hold a pair; nor can spreadsheets without values.
        // The copies of one folder (one per institution) share their rows, hence their keys.
        QHash<std::pair<int, int>, int> porPasta;
        chaves_.assign(planilhas_.size(), -1);
        for (size_t i = 0; i < planilhas_.size(); ++i) {
            const PlanilhaDespesa& pl = planilhas_[i];
            if (tamanhoEspecie[static_cast<size_t>(pl.especie)] > 1 && pl.pasta->temValores()) {
                const std::pair<int, int> pasta{pl.pasta->codigo(), pl.pasta->itens().quantidade()};
                auto it = porPasta.constFind(pasta);
                if (it == porPasta.constEnd()) {
                    it = porPasta.insert(pasta, static_cast<int>(linhasPasta_.size()));
                    linhasPasta_.push_back(interna(pl.pasta));
                }
                chaves_[i] = *it;
                linhas_ += pasta.second;
            }
        }
    }

    const PlanilhaDespesa& planilha(int i) const { return planilhas_[static_cast<size_t>(i)]; }

    // The first pair in tree order whose earlier spreadsheet holds a positive amount in a leaf
    // row that the later one holds for the same account, in the column of class `classe`: the
    // earliest first spreadsheet, then its earliest second one.
    std::optional<Duplicata> procura(const QString& classe) const {
        // Backwards, so that the hash holds only spreadsheets after the one being looked at and,
        // for each key, the earliest of them (the last one written).
        QHash<ChaveValor, int> vistas;
        vistas.reserve(linhas_);
        std::vector<DecimalExato> valores;
        const QChar separador = Convencoes().separadorDecimal;
        std::optional<Duplicata> achada;
        for (int i = static_cast<int>(planilhas_.size()) - 1; i >= 0; --i) {
            const PlanilhaDespesa& pl = planilhas_[static_cast<size_t>(i)];
            if (chaves_[static_cast<size_t>(i)] < 0) {
                continue;
            }
            const ChavesLinha& ch =
                linhasPasta_[static_cast<size_t>(chaves_[static_cast<size_t>(i)])];
            const int c = pl.pasta->colunas().localizaPorClasse(classe);
            if (c < 0) {
                continue;
            }
            // Looked up before the spreadsheet's own rows go in: a spreadsheet is no pair of
            // itself.
            int segunda = -1;
            valores.clear();
            for (size_t r = 0; r < ch.busca.size(); ++r) {
                const QString& texto = pl.pasta->celulaTexto(c, static_cast<int>(r));
                const DecimalExato v = ValorCelula(texto, separador);
                valores.push_back(v);
                if (ch.busca[r] < 0 || v <= DecimalExato()) {
                    continue;
                }
                const auto it = vistas.constFind({pl.especie, ch.busca[r], v.unidades()});
                if (it != vistas.constEnd() && (segunda < 0 || *it < segunda)) {
                    segunda = *it;
                }
            }
            if (pl.comparavel) {
                for (size_t r = 0; r < valores.size(); ++r) {
                    if (valores[r] <= DecimalExato()) {
                        continue;
                    }
                    vistas.insert({pl.especie, ch.numero[r], valores[r].unidades()}, i);
                    if (ch.completo[r] >= 0) {
                        vistas.insert({pl.especie, ch.completo[r], valores[r].unidades()}, i);
                    }
                }
            }
            if (segunda >= 0) {
                achada = Duplicata{i, segunda};
            }
        }
        return achada;
    }

private:
    int interna(const QString& chave) { return Interna(contas_, chave); }

    ChavesLinha interna(const TPasta* pasta) {
        ChavesLinha ch;
        const TListaItem& itens = pasta->itens();
        const int n = itens.quantidade();
        ch.busca.resize(static_cast<size_t>(n));
        ch.numero.resize(static_cast<size_t>(n));
        ch.completo.resize(static_cast<size_t>(n));
        for (int r = 0; r < n; ++r) {
            const TItem* item = itens.item(r);
            const QString& codigo = item->codigoConta();
            const bool completo = CodigoCompleto(codigo, pasta->ano());
            const size_t i = static_cast<size_t>(r);
            // Full codes and account numbers are told apart by a first character no code has.
            ch.numero[i] = interna(QLatin1Char('N') + item->numeroConta());
            ch.completo[i] = completo ? interna(QLatin1Char('C') + codigo) : -1;
            // Only rows without children are compared.
            ch.busca[i] = itens.temFilhos(r)
                              ? -1
                              : (completo ? ch.completo[i] : interna(QLatin1Char('N') + codigo));
        }
        return ch;
    }

    std::vector<PlanilhaDespesa> planilhas_;
    // Per spreadsheet, its keys in linhasPasta_; -1 when it is not searched.
    std::vector<int> chaves_;
    std::vector<ChavesLinha> linhasPasta_;
    qsizetype linhas_ = 0;  // rows of the spreadsheets searched: about the keys of one column
    QHash<QString, int> contas_;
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

void DuplicidadeDespesa(ContextoCriticas& ctx, std::optional<IndiceDuplicatas>& indice, int numero,
                        const QString& titulo, const QString& classe) {
    TCritica* c = ctx.NovaCritica(numero, titulo);
    if (c == nullptr) {
        return;
    }
    if (!indice) {
        indice.emplace(ctx.indice());
    }
    const std::optional<Duplicata> d = indice->procura(classe);
    if (!d) {
        return;
    }
    // The row of the earlier spreadsheet: its first leaf row with an amount the later one holds
    // for the same account.
    const PlanilhaDespesa& f = indice->planilha(d->primeira);
    const PlanilhaDespesa& f2 = indice->planilha(d->segunda);
    const TListaItem& itens = f.pasta->itens();
    const int cf = f.pasta->colunas().localizaPorClasse(classe);
    const int cf2 = f2.pasta->colunas().localizaPorClasse(classe);
    const QChar separador = Convencoes().separadorDecimal;
    for (int r = 0; r < itens.quantidade(); ++r) {
        if (itens.temFilhos(r)) {
            continue;
        }
        const DecimalExato p = ValorCelula(f.pasta->celulaTexto(cf, r), separador);
        if (p <= DecimalExato()) {
            continue;
        }
        const TItem* item = itens.item(r);
        for (int r2 : f2.pasta->itens().localizaTodosPorCodigo(item->codigoConta())) {
            if (ValorCelula(f2.pasta->celulaTexto(cf2, r2), separador) == p) {
                c->pendencia(MensagemDuplicidadeDespesa(ctx.indice(), f, f2,
                                                        FormataCodigoConta(item->numeroConta())),
                             TDadoRelacionado::CelulaPasta(f.pasta, item->codigoConta(), classe));
                return;
            }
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

    // Built by the first of the five rules that is not inhibited, for all five.
    std::optional<IndiceDuplicatas> indice;
    DuplicidadeDespesa(ctx, indice, 413, QStringLiteral("Dotação Atualizada ") + ano,
                       QStringLiteral("DA"));
    DuplicidadeDespesa(ctx, indice, 414, QStringLiteral("Despesa Empenhada ") + ano,
                       QStringLiteral("DE"));
    DuplicidadeDespesa(ctx, indice, 415, QStringLiteral("Despesa Liquidada ") + ano,
                       QStringLiteral("DL"));
    DuplicidadeDespesa(ctx, indice, 420, QStringLiteral("Despesa Paga ") + ano,
                       QStringLiteral("DP"));
    DuplicidadeDespesa(ctx, indice, 425, QStringLiteral("Despesa Orçada ") + seguinte,
                       QStringLiteral("DO"));
}

}  // namespace tavro
