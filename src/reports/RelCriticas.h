#pragma once
// The critiques report: the totals of the last verification run, then the findings of each of
// the eight rule groups, each group starting on a page whose header names it (also a group
// whose critiques all passed: its page holds only the header). Portrait A4.
//
// Passed critiques are not printed. Inhibited ones are listed with the status "Inibida", no
// picture and no message, so the reader sees which rules were switched off.

#include "reports/Relatorio.h"

#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace tavro {

class Verificacao;

// One finding as the report prints it. The status uses the critique statuses' numbers:
// 1 pending (blocks the transmission), 2 warning, 3 passed, 4 inhibited.
struct CriticaRelatorio {
    int numero = 0;
    QString titulo;
    int status = 0;
    QString mensagem;
};

inline constexpr int QuantidadeGruposCriticas = 8;

struct EntradaRelCriticas {
    // The run's lists in group order.
    std::array<std::vector<CriticaRelatorio>, QuantidadeGruposCriticas> grupos;
    int totalPendencias = 0;
    int totalAvisos = 0;
    int totalInibidas = 0;
    QString nomeUF;
    QString nomeMunicipio;
    int ano = 0;
};

inline const QString TituloRelCriticas = QStringLiteral("Relatório de Críticas do TAVRO");

// The heading of group 1 to 8 on the report's pages.
QString CabecalhoGrupoCriticas(int grupo);

std::unique_ptr<Relatorio> RelatorioCriticas(EntradaRelCriticas entrada);

// The entry of a complete run: its eight lists and totals, the state and municipality names the
// main window shows and the declaration's year.
EntradaRelCriticas EntradaRelCriticasDe(const Verificacao& verificacao);

}  // namespace tavro
