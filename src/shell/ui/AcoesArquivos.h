#pragma once
// The file actions of the "Arquivos" menu besides new, open and save: incorporate, backup and
// restore, CSV export and import, and the revenue import from the other system. Each runs its
// flow (declaration/) with the window's dialogs, then shows the declaration as it now is.
//
// The two dialogs are reached through replaceable functions, so tests can answer them.

#include "declaration/EscopoArvore.h"
#include "declaration/IncorporarDados.h"

#include <QObject>

namespace tavro {

class TfrmTavro;

class AcoesArquivos : public QObject {
    Q_OBJECT
public:
    // Connects the actions of `janela` and becomes its child.
    explicit AcoesArquivos(TfrmTavro& janela);

    // The selection dialog of "Incorporar dados" and the scope dialog of the CSV actions.
    EscolhePartes escolhePartes;
    EscolheEscopo escolheEscopo;

    void incorpora();
    void criaCopia();
    void restaura();
    void exporta();
    void importa();
    void importaVeska();

private:
    // After a bulk change: the page on screen shows the new values, the general-data fields
    // and the enabled states follow.
    void mostraAlteracoes();

    TfrmTavro& janela_;
};

}  // namespace tavro
