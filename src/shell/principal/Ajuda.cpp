/*
 * Builds the manual's path from the program folder and year, and opens the manual through the
 * caller's opener, with error boxes for a missing file or a failed open.
 */
#include "shell/principal/Ajuda.h"

#include "base/InteracaoUsuario.h"
#include "base/Log.h"

#include <QFileInfo>

namespace tavro {

QString CaminhoManual(const QString& pastaPrograma, int ano) {
    // The folder is joined without a separator, so it must already end with one.
    return pastaPrograma + QStringLiteral("Manual_TAVRO_Municipal_%1.pdf").arg(ano);
}

void AbreManual(const QString& pastaPrograma, int ano, const AbreDocumento& abre) {
    const QString caminho = CaminhoManual(pastaPrograma, ano);
    if (!QFileInfo(caminho).isFile()) {
        Interacao().erro(
            QStringLiteral("O arquivo do manual não foi encontrado. Experimente reinstalar o "
                           "sistema para corrigir este problema."));
        return;
    }
    // With no opener installed, the result counts as failure code 1 and the user gets the same
    // error box.
    const int codigo = abre ? abre(caminho) : 1;
    if (codigo == 0) {
        return;
    }
    const QString texto = QStringLiteral(
        "Não foi possível abrir o manual. É possível que em seu computador não exista um programa "
        "para abrir arquivos PDF. Por favor, instale um programa que abra arquivos PDF para "
        "leitura.");
    // The user sees only the text; the platform's code goes to the log alone.
    Interacao().erro(texto);
    GravaLog(texto +
             QStringLiteral(" Código do erro retornado pelo sistema operacional: %1").arg(codigo));
}

}  // namespace tavro
