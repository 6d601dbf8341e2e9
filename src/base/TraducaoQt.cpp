#include "base/TraducaoQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>

namespace tavro {

bool InstalaTraducaoQt(QCoreApplication& app) {
    const QString nome = QStringLiteral("qtbase_pt_BR");
    const QString pastas[] = {
        QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
        QLibraryInfo::path(QLibraryInfo::TranslationsPath),
    };
    for (const QString& pasta : pastas) {
        // Owned by the application: a translator must live as long as the texts it serves.
        auto* tradutor = new QTranslator(&app);
        if (tradutor->load(nome, pasta) && QCoreApplication::installTranslator(tradutor)) {
            return true;
        }
        delete tradutor;
    }
    return false;
}

}  // namespace tavro
