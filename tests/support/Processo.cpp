/*
 * Starts the program with the given environment, waits up to 60 seconds for it to end, and returns
 * its exit code with what it wrote to standard output and error, decoded as UTF-8.
 */
#include "support/Processo.h"

#include <QProcess>

namespace tavro::teste {

ResultadoProcesso ExecutaProcesso(const QString& programa, const QStringList& args,
                                  const QProcessEnvironment& ambiente) {
    QProcess p;
    p.setProcessEnvironment(ambiente);
    p.start(programa, args);
    const bool terminou = p.waitForFinished(60000);
    return {terminou && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

}  // namespace tavro::teste
