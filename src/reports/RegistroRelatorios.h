#pragma once
// The program's reports by name: what `tavro-cli relatorio` lists and runs, and what the main
// window's report menu shows. A report is added by one file: the file that defines it also
// registers it, with a static object at namespace scope:
//
//   namespace {
//   const RegistraRelatorio registro({
//       QStringLiteral("indicadores"),            // name for tavro-cli relatorio
//       QStringLiteral("Relatório de Indicadores"),
//       QStringLiteral("relIndicadores"),         // menu action it serves ("" for none)
//       [](ContextoRelatorio& c) -> std::unique_ptr<Relatorio> { ... }});
//   }
//
// `monta` does what the menu entry prepares before the report (rebuild the consolidated
// folders, recompute the calculated values, run the verification...) and returns the report
// ready to run, or nullptr when there is nothing to print (the entry then does nothing).
//
// Every library and program that reads the registry links `tavro_reports`, which brings in
// every object file of the reports (a linker would otherwise drop the files nothing calls).

#include "reports/Relatorio.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace tavro {

class Declaracao;

// What a report is built from. The UF and municipality names are those the main window shows
// (the declaration's general data).
struct ContextoRelatorio {
    Declaracao& declaracao;
    // The tree node selected in the main window; -1 for none (the command line).
    int posicaoSelecionada = -1;
    // The command line's choice of a folder (relatorio planilha --pasta, --instituicao): its
    // COD_PAST and the code of the institution whose branch holds it; -1 for none.
    int codigoPasta = -1;
    int codigoInstituicao = -1;
};

struct DefinicaoRelatorio {
    QString nome;
    QString descricao;
    QString acaoMenu;
    std::function<std::unique_ptr<Relatorio>(ContextoRelatorio&)> monta;
};

class RegistraRelatorio {
public:
    explicit RegistraRelatorio(DefinicaoRelatorio definicao);
};

// In name order.
std::vector<const DefinicaoRelatorio*> RelatoriosRegistrados();
const DefinicaoRelatorio* ProcuraRelatorio(const QString& nome);
const DefinicaoRelatorio* RelatorioDaAcao(const QString& acaoMenu);

}  // namespace tavro
