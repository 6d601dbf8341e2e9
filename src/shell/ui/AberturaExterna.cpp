/*
 * Thin wrappers over QDesktopServices and QProcess that report success as a bool, or as 0 and 1
 * for files.
 */
#include "shell/ui/AberturaExterna.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace tavro {

int AbreComProgramaPadrao(const QString& caminho) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(caminho)) ? 0 : 1;
}

bool AbreEnderecoNoNavegador(const QString& endereco) {
    return QDesktopServices::openUrl(QUrl(endereco));
}

bool IniciaProgramaDestacado(const QString& programa, const QStringList& argumentos) {
    return QProcess::startDetached(programa, argumentos);
}

}  // namespace tavro
