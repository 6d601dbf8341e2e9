/*
 * Runs a report and either prints it to a default QPrinter or shows it in a maximised modal
 * preview. Any Excecao raised while paginating, printing or previewing is shown to the user as an
 * error.
 */
#include "reports/ui/ExibeRelatorio.h"

#include "base/Excecao.h"
#include "base/InteracaoUsuario.h"
#include "reports/RelCriticas.h"
#include "reports/ui/PreviewReport.h"

#include <QPrinter>

namespace tavro {

void ExibeRelatorio(std::unique_ptr<Relatorio> relatorio, QWidget* pai, bool imprime) {
    // A null report does nothing.
    if (!relatorio) {
        return;
    }
    try {
        // PaginasRelatorio takes ownership of the report for both paths.
        auto paginas = std::make_unique<PaginasRelatorio>(std::move(relatorio));
        if (imprime) {
            QPrinter impressora;
            paginas->imprime(impressora);
            return;
        }
        TfrmPreviewReport preview(std::move(paginas), pai);
        preview.setWindowState(Qt::WindowMaximized);
        preview.exec();
    } catch (const Excecao& e) {
        Interacao().erro(e.mensagem());
    }
}

}  // namespace tavro

namespace tavro {

void ExibeRelatorioCriticas(const Verificacao& verificacao, QWidget* pai, bool imprime) {
    // Builds the criticism report from the verification and shows it the same way.
    ExibeRelatorio(RelatorioCriticas(EntradaRelCriticasDe(verificacao)), pai, imprime);
}

}  // namespace tavro
