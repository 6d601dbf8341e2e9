#pragma once
// The main window's report menu: each entry shows the report registered for its action (its
// entry operation, in the report's own file under src/reports). An entry whose report is not
// built yet stays disabled, whatever the window's enabling rules say.

#include "reports/RegistroRelatorios.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class QAction;

namespace tavro {

class TfrmTavro;

class MenuRelatorios : public QObject {
    Q_OBJECT
public:
    using Procura = std::function<const DefinicaoRelatorio*(const QString& acao)>;
    using Exibe = std::function<void(std::unique_ptr<Relatorio>)>;

    // Connects the report entries of the window's actions.
    explicit MenuRelatorios(TfrmTavro& janela);

    // Where the entries find their reports (the registry; a test gives its own) and how a
    // report is shown (the preview window).
    void defineProcura(Procura procura) { procura_ = std::move(procura); }
    void defineExibe(Exibe exibe) { exibe_ = std::move(exibe); }

    // After the window applied its rules: entries without a report are disabled.
    void aplica();
    // What the entry of `acao` does: commits pending edits, builds the report from the open
    // declaration (which may rebuild the consolidated folders) and shows it.
    void executa(QAction* acao);

private:
    std::vector<QAction*> entradas() const;

    TfrmTavro& janela_;
    Procura procura_;
    Exibe exibe_;
};

}  // namespace tavro
