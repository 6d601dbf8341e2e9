#pragma once
// The two save prompts of the main window: before the open declaration is replaced (new, open,
// restore) and before the program closes. Both ask only while DadosAlterados is set; "Sim" runs
// the save and counts as done only when the save cleared DadosAlterados, so a failed save keeps
// the declaration (and the window) where they are.

#include "declaration/Declaracao.h"

#include <QString>

#include <functional>

namespace tavro {

inline const QString PerguntaDescarte = QStringLiteral("Deseja salvar as alterações realizadas?");
inline const QString PerguntaEncerramento = QStringLiteral("Deseja salvar os dados antes de sair?");

// The save action; empty while no save is installed (then nothing is saved).
using FuncaoSalvar = std::function<bool()>;

// True when the declaration may be replaced: nothing unsaved, "Não", or "Sim" with a save that
// cleared DadosAlterados. "Cancelar" gives false.
bool ConfirmaDescarte(const Declaracao& declaracao, const FuncaoSalvar& salvar);
// The same question before closing: true when the window may close.
bool ConfirmaEncerramento(const Declaracao& declaracao, const FuncaoSalvar& salvar);

}  // namespace tavro
