/*
 * Opens PDF documents through an entry function resolved from a library beside the executable. The
 * lookup happens once per run, and its outcome, found or null, serves every later call.
 */
#include "reports/ui/ModuloPdf.h"

#include "base/Log.h"

#include <QCoreApplication>
#include <QLibrary>

namespace tavro {

namespace {

FuncaoAbreDocumentoPdf CarregaModulo() {
    QLibrary modulo(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                    QStringLiteral(TAVRO_MODULO_PDF));
    auto abre =
        reinterpret_cast<FuncaoAbreDocumentoPdf>(modulo.resolve(NomeFuncaoAbreDocumentoPdf));
    if (abre == nullptr) {
        GravaLog(QStringLiteral("Não foi possível carregar o leitor de PDF: ") +
                 modulo.errorString());
    }
    // Qt's QLibrary destructor does not unload the library, so the resolved pointer stays usable
    // after this object goes.
    return abre;
}

}  // namespace

std::unique_ptr<DocumentoPdf> AbreDocumentoPdf(const QByteArray& bytes) {
    // A function-local static is initialised once, so a failed load is logged only on the first
    // call.
    static const FuncaoAbreDocumentoPdf abre = CarregaModulo();
    if (abre == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<DocumentoPdf>(abre(bytes));
}

}  // namespace tavro
