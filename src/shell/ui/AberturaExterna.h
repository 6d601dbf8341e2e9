#pragma once
// The desktop's side of the program: documents and web addresses open with the user's default
// handler, other programs start detached from this one.

#include <QString>
#include <QStringList>

namespace tavro {

// 0 when the file opened; the desktop reports no failure code, so a failure gives 1.
int AbreComProgramaPadrao(const QString& caminho);
bool AbreEnderecoNoNavegador(const QString& endereco);
bool IniciaProgramaDestacado(const QString& programa, const QStringList& argumentos);

}  // namespace tavro
