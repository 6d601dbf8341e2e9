#pragma once
// Runs one of the program's executables as a user or a script would, and collects what it did.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace tavro::teste {

struct ResultadoProcesso {
    int codigo;  // -1 when the process crashed or did not end
    QString saida;
    QString erros;
};

ResultadoProcesso ExecutaProcesso(
    const QString& programa, const QStringList& args,
    const QProcessEnvironment& ambiente = QProcessEnvironment::systemEnvironment());

}  // namespace tavro::teste
