// Program entry of the window program.

#include "base/Ambiente.h"
#include "base/ConvencoesLocais.h"
#include "base/Excecao.h"
#include "base/InteracaoUsuario.h"
#include "base/Limpeza.h"
#include "base/Log.h"
#include "base/TraducaoQt.h"
#include "declaration/SessaoDeclaracao.h"
#include "shell/inicio/CarregaMetadados.h"
#include "shell/ui/AplicacaoTavro.h"
#include "shell/ui/Captura.h"
#include "shell/ui/InteracaoGui.h"
#include "shell/ui/PrimeiraPintura.h"
#include "shell/ui/Principal.h"

#include <QTimer>

#include <cstdio>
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
    AplicacaoTavro app(argc, argv);
    AjustaLocaleDoPrograma();
    InstalaTraducaoQt(app);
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
        PrimeiraPintura::InstalaSePedido(janela.get());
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
    // Pictures of the program (shell/ui/Captura.h): TAVRO_CAPTURA_ROTEIRO runs a capture script;
    // TAVRO_CAPTURA=<file.png> alone saves the main window once it is on screen (after selecting
    // tree node TAVRO_CAPTURA_NODO). Either skips the opening screen and switches the filling
    // hints off, so that no notice stands in front of the picture.
    const QString captura = qEnvironmentVariable("TAVRO_CAPTURA");
    const QString roteiro = qEnvironmentVariable("TAVRO_CAPTURA_ROTEIRO");
    const bool capturando = !captura.isEmpty() || !roteiro.isEmpty();
    if (automatico) {
        QTimer::singleShot(0, j, &QWidget::close);
    } else if (!abre.isEmpty()) {
        QTimer::singleShot(0, j, [j, abre] { j->AbreArquivo(abre); });
    } else if (!capturando && !qEnvironmentVariableIsSet("TAVRO_MEDE_PINTURA")) {
        QTimer::singleShot(0, j, &TfrmTavro::TelaInicial);
    }
    if (capturando && !automatico) {
        j->defineDicasLigadas(false);
        std::vector<PassoCaptura> passos;
        try {
            passos = LePassosCaptura(roteiro);
        } catch (const Excecao& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
        if (roteiro.isEmpty()) {
            const int nodo = qEnvironmentVariableIntValue("TAVRO_CAPTURA_NODO");
            if (nodo > 0) {
                passos.push_back({QStringLiteral("nodo"), QString::number(nodo)});
            }
            passos.push_back({QStringLiteral("foto"), captura});
        }
        IniciaCaptura(*j, std::move(passos));
    }
    const int codigo = QApplication::exec();
    interacao.defineJanela(nullptr);
    janela.reset();
    return codigo;
}
