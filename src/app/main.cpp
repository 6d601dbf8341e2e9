// Program entry of the window program.

#include "base/Ambiente.h"
#include "base/Excecao.h"
#include "base/InteracaoUsuario.h"
#include "base/Limpeza.h"
#include "base/Log.h"
#include "declaration/SessaoDeclaracao.h"
#include "shell/inicio/CarregaMetadados.h"
#include "shell/ui/InteracaoGui.h"
#include "shell/ui/Principal.h"
#include "shell/ui/VisaoArvore.h"

#include <QApplication>
#include <QTimer>

#include <memory>

using namespace tavro;

namespace {

// Removes the work folder however the run ends.
struct GuardaAmbiente {
    Ambiente ambiente;
    ~GuardaAmbiente() { EncerraAmbiente(ambiente); }
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The name alone: a display name would be appended to the main window's caption.
    QApplication::setApplicationName(QStringLiteral("TAVRO"));
    // Ended by a signal, the run still removes its work folder of decrypted tables.
    InstalaLimpezaEmSinais();
    InicializaLog();
    // TAVRO_AUTOMATICO lets scripts and tests run the program unattended: boxes go to standard
    // error with their default answers and the window closes as soon as it is shown.
    const bool automatico = qEnvironmentVariableIsSet("TAVRO_AUTOMATICO");
    InteracaoGui interacao;
    InteracaoConsole console;
    if (automatico) {
        DefineInteracao(&console);
    } else {
        DefineInteracao(&interacao);
    }

    GravaLog(LinhaInicioExecucao);

    GuardaAmbiente guarda;
    Metadados metadados;
    std::unique_ptr<SessaoDeclaracao> sessao;
    std::unique_ptr<TfrmTavro> janela;
    try {
        ResizeFile(ArquivoLog(), 256);
        guarda.ambiente = PreparaAmbiente(QApplication::arguments().mid(1));
        CarregaMetadados(guarda.ambiente, metadados);
        sessao = std::make_unique<SessaoDeclaracao>(metadados);
        janela = std::make_unique<TfrmTavro>(guarda.ambiente, *sessao);
        interacao.defineJanela(janela.get());
        interacao.defineTitulo(janela->tituloAplicacao());
        janela->show();
    } catch (const EParadaInicio& parada) {
        InformaParada(parada);
        return 1;
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Falha na inicializacao do programa. ") + NomeClasseDe(e) +
                 QStringLiteral(": ") + MensagemDe(e));
        return 1;
    }

    TfrmTavro* j = janela.get();
    // TAVRO_ABRE=<declaration file> opens that file instead of showing the opening screen.
    const QString abre = qEnvironmentVariable("TAVRO_ABRE");
    // TAVRO_CAPTURA=<file.png> saves a picture of the main window once it is on screen and
    // closes it: a way to look at the layout on a machine without a display (under xvfb-run).
    // TAVRO_CAPTURA_NODO=<position> selects that tree node first.
    const QString captura = qEnvironmentVariable("TAVRO_CAPTURA");
    if (automatico) {
        QTimer::singleShot(0, j, &QWidget::close);
    } else if (!abre.isEmpty()) {
        QTimer::singleShot(0, j, [j, abre] { j->AbreArquivo(abre); });
    } else if (captura.isEmpty()) {
        QTimer::singleShot(0, j, &TfrmTavro::TelaInicial);
    }
    if (!captura.isEmpty()) {
        j->defineDicasLigadas(false);  // no notice may stand in front of the picture
        const int nodo = qEnvironmentVariableIntValue("TAVRO_CAPTURA_NODO");
        QTimer::singleShot(500, j, [j, captura, nodo] {
            if (nodo > 0) {
                j->trvArvore()->selecionaPosicao(nodo);
            }
            QTimer::singleShot(300, j, [j, captura] {
                j->grab().save(captura);
                j->close();
            });
        });
    }
    const int codigo = QApplication::exec();
    interacao.defineJanela(nullptr);
    janela.reset();
    return codigo;
}
