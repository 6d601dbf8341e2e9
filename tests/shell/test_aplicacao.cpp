// The application object under its own event loop: this test program makes AplicacaoTavro its
// application, as the window program does, instead of the plain one of the shared test main.

#include "base/ConvencoesLocais.h"
#include "base/Excecao.h"
#include "base/Log.h"
#include "shell/ui/AplicacaoTavro.h"

#include "support/InteracaoRoteirizada.h"

#include <QAction>
#include <QDir>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace tavro;
using teste::InteracaoRoteirizada;

// An action that raises (a shortcut, as the user presses it) and a timer that raises stop there;
// the loop goes on, the next action still runs and the program ends with its own exit code.
TEST(AplicacaoTavro, ExcecaoDeUmaAcaoNaoEncerraOPrograma) {
    InteracaoRoteirizada interacao;
    interacao.esperaMensagem(Icone::Erro, QStringLiteral("Falha na ação."))
        .esperaMensagem(Icone::Erro, QStringLiteral("Falha no temporizador."));

    QMainWindow janela;
    auto* falha = janela.addAction(QStringLiteral("Falha"));
    falha->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
    QObject::connect(falha, &QAction::triggered,
                     [] { throw Excecao(QStringLiteral("Falha na ação.")); });
    int executadas = 0;
    auto* segue = janela.addAction(QStringLiteral("Segue"));
    segue->setShortcut(QKeySequence(QStringLiteral("Ctrl+G")));
    QObject::connect(segue, &QAction::triggered, [&] { ++executadas; });
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));

    QTimer::singleShot(0, &janela, [&] {
        QTest::keyClick(&janela, Qt::Key_F, Qt::ControlModifier);
        QTest::keyClick(&janela, Qt::Key_G, Qt::ControlModifier);
        QTimer::singleShot(0, &janela,
                           [] { throw Excecao(QStringLiteral("Falha no temporizador.")); });
        QTimer::singleShot(10, &janela, [] { QCoreApplication::exit(7); });
    });
    EXPECT_EQ(QCoreApplication::exec(), 7);
    EXPECT_EQ(executadas, 1);
    EXPECT_FALSE(interacao.pendente());
}

int main(int argc, char** argv) {
    AplicacaoTavro app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    DefineConvencoes(ConvencoesLocais::Brasileiras());
    QTemporaryDir logs(QDir::tempPath() + QStringLiteral("/tavro-log-XXXXXX"));
    DefineArquivoLog(logs.path() + QStringLiteral("/teste_log.csv"));
    return RUN_ALL_TESTS();
}
