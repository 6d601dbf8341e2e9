#include "ModeloEsperado.h"

#include <QCoreApplication>
#include <QFile>

namespace tavro::teste {

QString ModeloEsperado(const char* nome) {
    QFile f(QStringLiteral(TAVRO_ESPERADO "/") + QLatin1String(nome) + QStringLiteral(".txt"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void GuardaModeloAtual(const char* nome, const QString& texto) {
    QFile f(QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(nome) +
            QStringLiteral(".atual.txt"));
    if (f.open(QIODevice::WriteOnly)) {
        f.write(texto.toUtf8());
    }
}

bool ConfereModelo(const char* nome, const QString& atual) {
    if (atual == ModeloEsperado(nome)) {
        return true;
    }
    GuardaModeloAtual(nome, atual);
    return false;
}

}  // namespace tavro::teste
