// tavro-cli: the program's command-line companion over the same core.

#include "base/ConvencoesLocais.h"
#include "base/Excecao.h"
#include "base/InteracaoUsuario.h"
#include "base/Limpeza.h"
#include "base/Log.h"
#include "base/Plataforma.h"
#include "cli/Comando.h"

#include <QGuiApplication>

#include <cstdio>
#include <memory>

using namespace tavro;
using namespace tavro::cli;

namespace {

void Ajuda(QTextStream& s) {
    s << "Uso: tavro-cli COMANDO [ARGUMENTOS...]\n"
         "     tavro-cli --help | --version\n\n"
         "Ferramenta de linha de comando do TAVRO Municipal.\n";
    if (!Comandos().empty()) {
        // The synopses are too long to share a line with their summaries in 80 columns: each
        // summary goes on the line below its synopsis, indented, as man pages do.
        s << "\nComandos:\n";
        for (const Comando& c : Comandos()) {
            s << "  " << QString::fromUtf8(c.nome) << ' ' << QString::fromUtf8(c.argumentos)
              << "\n      " << QString::fromUtf8(c.resumo) << "\n";
        }
    }
    s << "\nCódigos de saída: 0 sucesso; 1 uso incorreto; 2 a operação falhou;\n"
         "                  3 a verificação encontrou pendências, ou avisos não aceitos\n"
         "                    ao transmitir.\n";
}

}  // namespace

int main(int argc, char* argv[]) {
    // Reports and the manual need fonts, hence a GUI application for them; the command line
    // never shows a window, so it runs without a display (and without the runtime folder a
    // desktop session would give, which is no concern of a command).
    std::unique_ptr<QCoreApplication> app;
    if (argc > 1 && (qstrcmp(argv[1], "relatorio") == 0 || qstrcmp(argv[1], "manual") == 0)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static const QtMessageHandler anterior = qInstallMessageHandler(nullptr);
        qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext& c, const QString& m) {
            if (!m.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR"))) {
                anterior(tipo, c, m);
            }
        });
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    AjustaLocaleDoPrograma();
    QCoreApplication::setApplicationName(QStringLiteral("tavro-cli"));
    // An interrupted command (Ctrl+C, a kill, a closed pipe) leaves no temporary file behind.
    InstalaLimpezaEmSinais();
    QTextStream saida(stdout);
    QTextStream erros(stderr);
    InteracaoConsole interacao;
    DefineInteracao(&interacao);

    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        Ajuda(erros);
        return SaidaUsoIncorreto;
    }
    const QString primeiro = args.first();
    if (primeiro == QLatin1String("--help") || primeiro == QLatin1String("-h") ||
        primeiro == QLatin1String("ajuda")) {
        Ajuda(saida);
        return SaidaSucesso;
    }
    if (primeiro == QLatin1String("--version")) {
        saida << "tavro-cli " << VersaoPrograma(true) << '\n';
        return SaidaSucesso;
    }
    for (const Comando& c : Comandos()) {
        if (primeiro != QLatin1String(c.nome)) {
            continue;
        }
        const QStringList resto = args.mid(1);
        if (resto.size() < c.minimoArgumentos ||
            (c.maximoArgumentos >= 0 && resto.size() > c.maximoArgumentos)) {
            erros << "Uso: tavro-cli " << c.nome << ' ' << QString::fromUtf8(c.argumentos) << '\n';
            return SaidaUsoIncorreto;
        }
        Contexto contexto{saida, erros};
        try {
            return c.executa(resto, contexto);
        } catch (const ExcecaoComCodigo& e) {
            erros << QuebrasDeLinha(e.mensagem()) << " (código " << e.codigo() << ")\n";
        } catch (const std::exception& e) {
            erros << QuebrasDeLinha(MensagemDe(e)) << '\n';
        }
        return SaidaFalha;
    }
    erros << "Comando desconhecido: " << primeiro << "\n\n";
    Ajuda(erros);
    return SaidaUsoIncorreto;
}
