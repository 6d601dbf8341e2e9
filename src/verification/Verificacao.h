#pragma once
// One verification run over the open declaration: the consolidation, the totals confirmation,
// then the eight rule groups in order, each into its own list, and the counts.
//
// The run talks to the user only through InteracaoUsuario: the wait window with its cancel
// button (abreEspera/processaPendentes/fechaEspera), the totals confirmation, nothing else.
// Pending window messages run between the consolidation's source folders, after the
// consolidation, after the confirmation and after each of groups 1 to 7: that is when a click
// on Cancelar is noticed, and the run stops at the next of those points. A cancelled run shows
// nothing; an exception closes the wait window and reaches the caller.
//
// Every run starts from fresh lists; the totals are those of the last complete run (0 before).
// The lists hold references into the declaration's tree, valid while the tree is unchanged.

#include "base/Servico.h"
#include "verification/ContextoCriticas.h"
#include "verification/Critica.h"
#include "verification/Criticas.h"

#include <QString>

#include <array>
#include <vector>

namespace tavro {

class Declaracao;

class Verificacao {
public:
    explicit Verificacao(Declaracao& declaracao, const ConfiguracaoServico& servico = Servico());
    ~Verificacao();
    Verificacao(const Verificacao&) = delete;
    Verificacao& operator=(const Verificacao&) = delete;

    // Replaces the operation of group `grupo` (0 to 7), so that a test runs its own rules
    // through the real run.
    void defineOperacao(int grupo, OperacaoGrupo operacao);

    // The whole run with its wait window. Returns false when the user cancelled it (at the
    // wait window or by answering No to the totals confirmation).
    bool executa();
    // What the wait window's Cancelar does; the run stops at its next check.
    void cancela() { cancelado_ = true; }
    bool cancelado() const { return cancelado_; }

    Declaracao& declaracao() const { return declaracao_; }
    const TListaCriticas& lista(int grupo) const;
    // Every critique of the eight lists, in run order.
    std::vector<const TCritica*> criticas() const;

    // Critiques with status stPendente, stAviso and stInibida over the eight lists after the
    // last complete run.
    int totalPendencias() const { return totalPendencias_; }
    int totalAvisos() const { return totalAvisos_; }
    int totalInibidas() const { return totalInibidas_; }
    // Something to show: at least one error or warning.
    bool temAchados() const { return totalPendencias_ > 0 || totalAvisos_ > 0; }

private:
    bool continua();
    bool confirmaTotais();
    void executaCriticas();

    Declaracao& declaracao_;
    const ConfiguracaoServico& servico_;
    std::array<OperacaoGrupo, QuantidadeGrupos> operacoes_;
    std::array<TListaCriticas, QuantidadeGrupos> listas_;
    bool cancelado_ = false;
    int totalPendencias_ = 0;
    int totalAvisos_ = 0;
    int totalInibidas_ = 0;
};

// The totals confirmation: the realised revenue (accumulator 5, column "RR", of the consolidated
// revenue folder) and the settled education expense (accumulator 3, column "DL", of the
// consolidated expense folder), as the user compares them with the balance.
QString TextoConfirmaTotais(double receitaRealizada, double despesaLiquidada);

inline const QString TituloEsperaVerificacao = QStringLiteral("Verificação dos dados");
inline const QString TextoEsperaVerificacao = QStringLiteral("Verificando os dados. Aguarde...");

}  // namespace tavro
