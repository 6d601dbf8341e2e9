#pragma once
// A temporary folder for one test, removed afterwards, with small file helpers.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace tavro::teste {

class PastaTeste {
public:
    PastaTeste();
    // Path inside the folder; "" gives the folder itself, ending in "/".
    QString caminho(const QString& nome = QString()) const;
    QString escreve(const QString& nome, const QByteArray& conteudo) const;
    static QByteArray Le(const QString& caminho);
    // A program folder for the command line: the metadata packages (*.cml) of `origem` copied
    // into "Metadados_Mun_2006/". Returns that folder, or "" when a package could not be copied.
    QString instalaMetadados(const QString& origem) const;

private:
    QTemporaryDir dir_;
};

// Sets an environment variable for the lifetime of the object.
class VariavelAmbiente {
public:
    VariavelAmbiente(const char* nome, const QString& valor);
    ~VariavelAmbiente();

private:
    const char* nome_;
    QByteArray anterior_;
    bool existia_;
};

}  // namespace tavro::teste
