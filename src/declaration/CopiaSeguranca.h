#pragma once
// Backup copies of the saved declaration file, and bringing one back into the declaration
// folder. Copies are written beside their target and renamed over it: a failed copy leaves
// both the declaration file and any earlier file at the target as they were.

#include "declaration/Declaracao.h"

#include <QString>

#include <functional>

namespace tavro {

// "Criar cópia de segurança": refuses while there are unsaved changes; asks where, and before
// replacing a file there (No asks where again); copies the declaration file. Returns whether a
// copy was made.
bool CriaCopiaSeguranca(const Declaracao& declaracao);

// "Restaurar cópia de segurança": `confirmaDescarte` first (false ends); the chosen copy is
// checked (a declaration of this program, year and period), the question before replacing the
// municipality's file in `pastaArquivos`, then the copy goes there and `abre` opens it as
// "Abrir" does (SessaoDeclaracao::abre, and what the window does after an open). When the open
// refuses the copy, the file it replaced is put back. Returns whether the restored declaration
// is open.
bool RestauraCopiaSeguranca(const Metadados& metadados, const QString& pastaArquivos,
                            const std::function<bool()>& confirmaDescarte,
                            const std::function<bool(const QString&)>& abre);

}  // namespace tavro
