#pragma once
// The program updater: a separate program, "AtualizaTavro" in the program folder, started with
// the program folder, the letter M (municipal), the year and the period. What it does with them
// is its own business; this side only starts it and then closes the window.

#include "declaration/Declaracao.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace tavro {

struct ComandoAtualizador {
    QString programa;
    QStringList argumentos;
};

// `pastaPrograma` ends with "/".
ComandoAtualizador Atualizador(const QString& pastaPrograma, int ano, int periodo);

// Starts a program without waiting for it; false when it could not be started.
using IniciaPrograma = std::function<bool(const QString& programa, const QStringList& argumentos)>;

// The "Atualizar TAVRO" action: refuses while changes are unsaved, asks before closing, starts
// the updater. True when the main window must now close.
bool ExecutaAtualizacao(const Declaracao& declaracao, const QString& pastaPrograma,
                        const IniciaPrograma& inicia);

}  // namespace tavro
