#pragma once
// The whole content of a file the user named to bring data in (a declaration to incorporate or
// restore, a CSV file, the other system's revenue file).

#include <QByteArray>
#include <QString>

namespace tavro {

// Raises Excecao "Não foi possível abrir o arquivo "<path>" (<reason>)." when it cannot be read.
QByteArray LeArquivoEntrada(const QString& caminho);

}  // namespace tavro
