#include "cli/ComandosManual.h"

#include "base/Plataforma.h"
#include "manual/Manual.h"

#include <QDir>

namespace tavro::cli {

int ExecutaManual(const QStringList& argumentos, Contexto& contexto) {
    // The chapters travel inside the executable (a Qt resource), so the manual can be rebuilt
    // wherever the program is; --fonte lays out a folder instead, to see a chapter being
    // written without rebuilding the program.
    QString fonte = QStringLiteral(":/manual");
    QString saida;
    for (qsizetype i = 0; i < argumentos.size(); ++i) {
        if (argumentos[i] == QLatin1String("--fonte") && i + 1 < argumentos.size()) {
            fonte = argumentos[++i];
        } else if (saida.isEmpty() && !argumentos[i].startsWith(QLatin1String("--"))) {
            saida = argumentos[i];
        } else {
            contexto.erros << "Uso: tavro-cli manual SAIDA.pdf [--fonte PASTA]\n";
            return SaidaUsoIncorreto;
        }
    }
    if (saida.isEmpty()) {
        contexto.erros << "Uso: tavro-cli manual SAIDA.pdf [--fonte PASTA]\n";
        return SaidaUsoIncorreto;
    }
    const ManualGerado manual = GravaManual(fonte, saida, VersaoPrograma(false));
    int capitulos = 0;
    for (const EntradaSumario& e : manual.sumario) {
        capitulos += e.nivel == 1 ? 1 : 0;
    }
    contexto.saida << "Manual gravado em " << QDir::toNativeSeparators(saida) << ": " << capitulos
                   << " capítulos, " << manual.paginas << " páginas.\n";
    return SaidaSucesso;
}

}  // namespace tavro::cli
