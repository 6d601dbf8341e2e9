/*
 * Gives a test a folder under the system temp path, named from a pattern. Paths are built by
 * joining a name to that folder, and writes create any missing parent folders first.
 * VariavelAmbiente sets an environment variable for its own lifetime, then restores the earlier
 * value or unsets the variable if it was not set before.
 */
#include "support/PastaTeste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tavro::teste {

PastaTeste::PastaTeste() : dir_(QDir::tempPath() + QStringLiteral("/tavro-teste-XXXXXX")) {}

QString PastaTeste::caminho(const QString& nome) const {
    return dir_.path() + QLatin1Char('/') + nome;
}

// If opening fails, nothing is written but the path is still returned, so callers cannot tell.
QString PastaTeste::escreve(const QString& nome, const QByteArray& conteudo) const {
    const QString c = caminho(nome);
    QDir().mkpath(QFileInfo(c).absolutePath());
    QFile f(c);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(conteudo);
    }
    return c;
}

// An unreadable or missing file gives an empty array.
QByteArray PastaTeste::Le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Copies only the top-level .cml files, without recursion, and returns an empty string at the
// first failed copy. The returned path ends in '/', which is why metadados + pacote forms a path.
QString PastaTeste::instalaMetadados(const QString& origem) const {
    const QString metadados = caminho(QStringLiteral("Metadados_Mun_2006/"));
    QDir().mkpath(metadados);
    for (const QString& pacote : QDir(origem).entryList({QStringLiteral("*.cml")}, QDir::Files)) {
        if (!QFile::copy(origem + QLatin1Char('/') + pacote, metadados + pacote)) {
            return QString();
        }
    }
    return metadados;
}

// existia_ is kept apart from the value because an unset variable and an empty one both read as
// empty.
VariavelAmbiente::VariavelAmbiente(const char* nome, const QString& valor)
    : nome_(nome), anterior_(qgetenv(nome)), existia_(qEnvironmentVariableIsSet(nome)) {
    qputenv(nome, valor.toLocal8Bit());
}

VariavelAmbiente::~VariavelAmbiente() {
    if (existia_) {
        qputenv(nome_, anterior_);
    } else {
        qunsetenv(nome_);
    }
}

}  // namespace tavro::teste
