// The baseline of the start-up script: a minimal Qt Widgets program (a main window with a menu,
// a label and a status bar) that reports its first paint through the same hook as tavro.

#include "shell/ui/PrimeiraPintura.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow janela;
    janela.setWindowTitle(QStringLiteral("Janela mínima"));
    janela.menuBar()->addMenu(QStringLiteral("&Arquivo"))->addAction(QStringLiteral("&Sair"));
    janela.setCentralWidget(new QLabel(QStringLiteral("Janela mínima")));
    janela.statusBar()->showMessage(QStringLiteral("Pronto"));
    janela.resize(800, 600);
    tavro::PrimeiraPintura::InstalaSePedido(&janela);
    janela.show();
    return QApplication::exec();
}
