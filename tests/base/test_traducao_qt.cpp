#include "base/TraducaoQt.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace tavro;

// The texts Qt draws itself in the standard pieces the program shows: the buttons of a box, the
// file dialog (opening, incorporating, exporting), the context menu of a field.
TEST(TraducaoQt, TextosPadraoDoQtEmPortugues) {
    ASSERT_TRUE(InstalaTraducaoQt(*QCoreApplication::instance()))
        << "falta a tradução do Qt (pacote qt6-translations-l10n)";
    struct Caso {
        const char* contexto;
        const char* ingles;
    };
    const Caso casos[] = {
        {"QPlatformTheme", "Cancel"},
        {"QFileDialog", "Look in:"},
        {"QFileDialog", "File &name:"},
        {"QFileDialog", "Files of type:"},
        {"QWidgetTextControl", "&Copy"},
        {"QLineEdit", "&Paste"},
        {"QWizard", "&Next"},
    };
    for (const Caso& c : casos) {
        const QString traduzido = QCoreApplication::translate(c.contexto, c.ingles);
        EXPECT_FALSE(traduzido.isEmpty()) << c.contexto << " " << c.ingles;
        EXPECT_NE(traduzido, QString::fromLatin1(c.ingles)) << c.contexto << " " << c.ingles;
    }
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
}
