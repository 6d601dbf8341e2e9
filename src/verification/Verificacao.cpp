/*
 * Runs one verification over a declaration and keeps its findings. executa clears the per-group
 * lists and opens the wait window. It then consolidates through FonteCalculoDeclaracao, asks the
 * user to confirm two totals, and hands over to executaCriticas, which runs each group's operation
 * into that group's list and then sums the counts. continua pumps pending window events, so a
 * Cancelar click reaches cancela and sets cancelado_, which every later check point reads.
 * EsperaAberta ties the wait window to the scope of executa, so it closes on a normal return, an
 * early return or an exception.
 */
#include "verification/Verificacao.h"

#include "base/InteracaoUsuario.h"
#include "base/Numeros.h"
#include "calc/ValoresCalculados.h"
#include "declaration/Declaracao.h"
#include "declaration/FonteCalculoDeclaracao.h"
#include "model/Consolidacao.h"

namespace tavro {

namespace {

// Closes the wait window however the run ends.
class EsperaAberta {
public:
    // Opens the wait window; its cancel action is the given function, which executa points at
    // cancela.
    explicit EsperaAberta(std::function<void()> aoCancelar) {
        Interacao().abreEspera(TituloEsperaVerificacao, TextoEsperaVerificacao,
                               std::move(aoCancelar));
    }
    // Runs on every exit path of executa, including exceptions thrown by the consolidation or a
    // rule.
    ~EsperaAberta() { Interacao().fechaEspera(); }
    // Not copyable, so the one window opened is closed exactly once.
    EsperaAberta(const EsperaAberta&) = delete;
    EsperaAberta& operator=(const EsperaAberta&) = delete;
};

}  // namespace

// %1 gets the formatted revenue and %2 the formatted expense, in that order.
QString TextoConfirmaTotais(double receitaRealizada, double despesaLiquidada) {
    return QStringLiteral(
               "Confira os totais abaixo para saber se estão iguais ao seu balanço. Caso haja "
               "diferença clique em NÃO abaixo e visualize os relatórios \"Quadro Resumo\" e "
               "\"Quadro Consolidado\" para identificar onde houve erro e corrigir os dados "
               "digitados. Caso os valores estejam corretos clique em SIM para que o TAVRO "
               "continue a verificação de dados.\r\n\r\nReceita Realizada Total: %1\r\nDespesa "
               "Liquidada com Educação: %2 \r\n\r\nDeseja que o TAVRO continue a verificação de "
               "dados?")
        .arg(FormataValor(receitaRealizada), FormataValor(despesaLiquidada));
}

// Each group starts with the operation listed for it in GruposCriticas; defineOperacao can replace
// it before executa. The declaration and the configuration are held by reference and must outlive
// this object.
Verificacao::Verificacao(Declaracao& declaracao, const ConfiguracaoServico& servico)
    : declaracao_(declaracao), servico_(servico) {
    for (int g = 0; g < QuantidadeGrupos; ++g) {
        operacoes_[static_cast<size_t>(g)] = GruposCriticas()[static_cast<size_t>(g)].operacao;
    }
}

Verificacao::~Verificacao() = default;

void Verificacao::defineOperacao(int grupo, OperacaoGrupo operacao) {
    // at() throws std::out_of_range for a group outside 0 to QuantidadeGrupos - 1.
    operacoes_.at(static_cast<size_t>(grupo)) = std::move(operacao);
}

const TListaCriticas& Verificacao::lista(int grupo) const {
    return listas_.at(static_cast<size_t>(grupo));
}

std::vector<const TCritica*> Verificacao::criticas() const {
    // Pointers into the lists; executa replaces the lists, so they are valid only until the next
    // run.
    std::vector<const TCritica*> todas;
    for (const TListaCriticas& l : listas_) {
        for (const auto& c : l) {
            todas.push_back(c.get());
        }
    }
    return todas;
}

bool Verificacao::continua() {
    // Events are processed before the flag is read, so a click handled here already counts in the
    // returned value.
    Interacao().processaPendentes();
    return !cancelado_;
}

bool Verificacao::executa() {
    // Clearing both the flag and the lists means a cancelled run leaves empty lists, while the
    // totals keep the last complete run's values.
    cancelado_ = false;
    for (TListaCriticas& l : listas_) {
        l = TListaCriticas();
    }
    // Opened before the consolidation so that the consolidation itself can be cancelled.
    EsperaAberta espera([this] { cancela(); });
    // The consolidation asks between its source folders, and stops when cancelled.
    FonteCalculoDeclaracao fonte(declaracao_, [this] { return continua(); });
    if (!fonte.consolida() || !continua()) {
        cancelado_ = true;
        return false;
    }
    // Answering No is treated as a cancellation.
    if (!confirmaTotais()) {
        cancelado_ = true;
        return false;
    }
    executaCriticas();
    // executaCriticas returns early when cancelled, which leaves later groups' lists empty; the
    // flag tells the caller.
    return !cancelado_;
}

bool Verificacao::confirmaTotais() {
    // The folders the consolidation has just filled.
    const PastasConsolidadas pastas = LocalizaPastasConsolidadas(declaracao_.arvore());
    // Accumulator 5, column "RR", of the consolidated revenue folder.
    const double receita =
        ContextoCriticas::Acumulador(pastas.receita, 5, QStringLiteral("RR")).paraDouble();
    // Accumulator 3, column "DL", of the consolidated expense folder.
    const double despesa =
        ContextoCriticas::Acumulador(pastas.despesa, 3, QStringLiteral("DL")).paraDouble();
    return Interacao().confirma(TextoConfirmaTotais(receita, despesa));
}

void Verificacao::executaCriticas() {
    // The rules see values computed from the spreadsheets as they are now.
    FonteCalculoDeclaracao fonte(declaracao_);
    TValoresCalculados valores(declaracao_.arvore(), fonte);
    // Reset before any rule reads a value, so values from an earlier run are not reused.
    valores.reinicia();
    if (!continua()) {
        return;
    }
    // One context serves every group; defineLista points it at the current group's list.
    ContextoCriticas ctx(declaracao_, valores, servico_);
    for (int g = 0; g < QuantidadeGrupos; ++g) {
        ctx.defineLista(&listas_[static_cast<size_t>(g)]);
        // An operation that tests false, for example one emptied through defineOperacao, is
        // skipped and leaves its group's list empty.
        if (const OperacaoGrupo& operacao = operacoes_[static_cast<size_t>(g)]) {
            operacao(ctx);
        }
        // A rule that created its critique and set nothing has passed.
        for (const auto& c : listas_[static_cast<size_t>(g)]) {
            if (c->status() == stNenhum) {
                c->defineStatus(stOK);
            }
        }
        // Detached so nothing can write into this group's list once the group is done.
        ctx.defineLista(nullptr);
        // There is no check after the last group, so a run that reaches it goes straight to the
        // totals.
        if (g < QuantidadeGrupos - 1 && !continua()) {
            return;
        }
    }
    if (cancelado_) {
        return;
    }
    // Recomputed from zero over all lists, and only when the run was not cancelled.
    totalPendencias_ = totalAvisos_ = totalInibidas_ = 0;
    for (const TListaCriticas& l : listas_) {
        totalPendencias_ += l.pendencias();
        totalAvisos_ += l.avisos();
        totalInibidas_ += l.inibidas();
    }
}

}  // namespace tavro
