#include "shell/ui/Principal.h"

#include "shell/Log.h"

#include <QCloseEvent>
#include <QLabel>

namespace tavro {

TfrmTavro::TfrmTavro(const Ambiente& ambiente, QWidget* parent)
    : QMainWindow(parent), ambiente_(ambiente) {
    setWindowTitle(QStringLiteral("TAVRO Municipal"));
    auto* rotulo = new QLabel(QStringLiteral("TAVRO Municipal"), this);
    rotulo->setAlignment(Qt::AlignCenter);
    setCentralWidget(rotulo);
    resize(1024, 720);
}

void TfrmTavro::closeEvent(QCloseEvent* evento) {
    GravaLog(LinhaFimExecucao);
    evento->accept();
}

}  // namespace tavro
