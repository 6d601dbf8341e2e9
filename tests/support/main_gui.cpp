// GoogleTest main for widget tests: a Qt widget application (offscreen platform), Brazilian number
// conventions, and the log written inside the test's temporary folder so no test touches the build
// tree's log.

#include "base/ConvencoesLocais.h"
#include "base/Log.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    tavro::DefineConvencoes(tavro::ConvencoesLocais::Brasileiras());
    QTemporaryDir logs(QDir::tempPath() + QStringLiteral("/tavro-log-XXXXXX"));
    tavro::DefineArquivoLog(logs.path() + QStringLiteral("/teste_log.csv"));
    return RUN_ALL_TESTS();
}
