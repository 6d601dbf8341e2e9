/*
 * Reads a whole named file into memory and raises Excecao with Qt's error text when the file
 * cannot be opened.
 */
#include "declaration/ArquivoEntrada.h"

#include "base/Excecao.h"

#include <QFile>

namespace tavro {

QByteArray LeArquivoEntrada(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        throw Excecao(QStringLiteral("Não foi possível abrir o arquivo \"%1\" (%2).")
                          .arg(caminho, f.errorString()));
    }
    return f.readAll();
}

}  // namespace tavro
