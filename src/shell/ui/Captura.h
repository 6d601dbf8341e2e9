#pragma once
// Pictures of the running program, for the user manual (scripts/capturas) and for looking at a
// layout on a machine without a display (under xvfb-run).
//
// A capture script is a list of steps, one per line or separated by ";", run on the main window
// one after the other with a short pause between them. The pauses are timers, so the script goes
// on inside the modal windows its steps open (a message box, the critiques window, a dialog):
//
//   nodo N | TEXTO       selects tree node N (its position, 0 for "Dados Gerais"), or the next
//                        node from the selected one whose caption starts with TEXTO
//   acao NOME            triggers the main window's action NOME (actVerificarDados, relIndicadores)
//   abertura             shows the opening screen
//   clique NOME          clicks the button named NOME (object name, or its text without "&") in
//                        the window on top
//   tecla TECLAS         sends a key ("Return", "Down", "Ctrl+C") to the widget with the focus
//   texto TEXTO          types TEXTO into the widget with the focus
//   uf NOME, municipio NOME   picks that state or municipality in the general-data choosers
//   dicas sim|nao        switches the filling hints on or off
//   espera MS            waits MS milliseconds more
//   menu NOME            opens the menu bar's menu named NOME (mnuEditar)
//   foto ARQUIVO [NOME]  saves a PNG of the window on top (the modal one, else the main window),
//                        or of the visible widget named NOME; an open menu is drawn on the
//                        window's picture
//
// After the last step the program ends at once, without questions and without saving.

#include <QString>
#include <QStringList>

#include <vector>

namespace tavro {

class TfrmTavro;

struct PassoCaptura {
    QString comando;
    QString argumento;  // the rest of the line
};

// The steps of a script. Raises Excecao naming an unknown command.
std::vector<PassoCaptura> LePassosCaptura(const QString& roteiro);

// Starts the script on the window; it runs from the event loop.
void IniciaCaptura(TfrmTavro& janela, std::vector<PassoCaptura> passos);

}  // namespace tavro
