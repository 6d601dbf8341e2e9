#pragma once
// The last net under the window program's event loop: an exception that no action caught.
//
// Qt cannot carry an exception through its own frames, so the application catches everything
// its event delivery lets through (shell/ui/AplicacaoTavro) and hands it here. The program then
// goes on, as the user expects of a desktop program: the action stops, the failure is logged for
// support and the user is told in Portuguese what happened and what to do. Nothing is asked, so a
// failure inside a paint or timer event cannot start a chain of questions.
//
// Invariants: never raises; `EAbort` (the user has already been told) logs and shows nothing; a
// failure while the previous one is still being shown is only logged.

#include <exception>

namespace tavro {

void InformaExcecaoNaoTratada(std::exception_ptr excecao);

}  // namespace tavro
