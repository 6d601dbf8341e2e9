/*
 * Parses a capture script into command and argument steps and replays them on the main window from
 * single-shot timers. LePassosCaptura splits the text on ";" or newline, drops blank and "#" lines
 * and refuses unknown commands. IniciaCaptura creates a Roteiro, which is deleted when the window
 * is destroyed, and schedules the first step after 500 ms. Each call of proximo schedules the
 * following step before running the current one, so steps keep firing inside the modal loops a
 * step opens. A std::exception from a step is printed to stderr and ends the loop with code 1;
 * running out of steps ends it with 0.
 */
#include "shell/ui/Captura.h"

#include "base/Excecao.h"
#include "model/Arvore.h"
#include "model/Nodo.h"
#include "shell/ui/PaginaDadosGerais.h"
#include "shell/ui/Principal.h"
#include "shell/ui/VisaoArvore.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace tavro {

namespace {

constexpr int PausaEntrePassos = 400;  // ms: time for a window to appear and paint

// The commands LePassosCaptura accepts. "espera" has no branch in executa: its whole effect is the
// longer pause chosen in proximo.
const QStringList Comandos = {
    QStringLiteral("nodo"),   QStringLiteral("acao"),      QStringLiteral("abertura"),
    QStringLiteral("clique"), QStringLiteral("tecla"),     QStringLiteral("texto"),
    QStringLiteral("uf"),     QStringLiteral("municipio"), QStringLiteral("dicas"),
    QStringLiteral("espera"), QStringLiteral("foto"),      QStringLiteral("menu")};

// The window a step works on: the modal one on top, else the main window.
QWidget* JanelaDeCima(TfrmTavro& janela) {
    QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr ? modal : &janela;
}

// Tries the application's focus widget first, then the focus widget of the window on top, then
// that window itself, so a key always has a receiver.
QWidget* ComFoco(TfrmTavro& janela) {
    if (QWidget* foco = QApplication::focusWidget()) {
        return foco;
    }
    QWidget* cima = JanelaDeCima(janela);
    return cima->focusWidget() != nullptr ? cima->focusWidget() : cima;
}

void EnviaTecla(QWidget* alvo, int tecla, Qt::KeyboardModifiers modificadores,
                const QString& texto) {
    // The press may close or delete the target (Return on a dialog's button), so the release is
    // sent only if the widget still exists.
    QPointer<QWidget> destino(alvo);
    QKeyEvent aperta(QEvent::KeyPress, tecla, modificadores, texto);
    QApplication::sendEvent(destino, &aperta);
    if (destino) {
        QKeyEvent solta(QEvent::KeyRelease, tecla, modificadores, texto);
        QApplication::sendEvent(destino, &solta);
    }
}

// Looks through visible top-level windows in the order topLevelWidgets gives them; a window with
// the name wins over its children, otherwise the first visible descendant with the name is
// returned, or null if there is none.
QWidget* WidgetVisivel(const QString& nome) {
    for (QWidget* topo : QApplication::topLevelWidgets()) {
        if (!topo->isVisible()) {
            continue;
        }
        if (topo->objectName() == nome) {
            return topo;
        }
        for (QWidget* w : topo->findChildren<QWidget*>(nome)) {
            if (w->isVisible()) {
                return w;
            }
        }
    }
    return nullptr;
}

// Matches the object name or the caption with every "&" removed, so "&Cancelar" is found as
// "Cancelar"; hidden buttons are skipped and the first match wins.
QAbstractButton* Botao(QWidget* janela, const QString& nome) {
    for (QAbstractButton* b : janela->findChildren<QAbstractButton*>()) {
        QString texto = b->text();
        texto.remove(QLatin1Char('&'));
        if (b->isVisible() && (b->objectName() == nome || texto == nome)) {
            return b;
        }
    }
    return nullptr;
}

// findText matches the whole text, case-sensitively by default. Emitting activated after
// setCurrentIndex makes the handlers meant for the user's own choice run as well.
void EscolheNaLista(QComboBox* lista, const QString& texto) {
    const int i = lista->findText(texto);
    if (i < 0) {
        throw Excecao(QStringLiteral("\"%1\" não está na lista.").arg(texto));
    }
    lista->setCurrentIndex(i);
    Q_EMIT lista->activated(i);
}

class Roteiro {
public:
    Roteiro(TfrmTavro& janela, std::vector<PassoCaptura> passos)
        : janela_(janela), passos_(std::move(passos)) {}

    void agenda(int pausa) {
        // The window is the timer's context: once it is destroyed the pending step is dropped, so
        // proximo never runs on the deleted Roteiro.
        QTimer::singleShot(pausa, &janela_, [this] { proximo(); });
    }

private:
    void proximo() {
        if (atual_ >= passos_.size()) {
            QApplication::exit(0);
            return;
        }
        // Without a window manager nobody gives the focus back to the window under a box that
        // closed; keys and focus changes need an active window.
        if (QApplication::activeWindow() == nullptr && ativacoes_ < 5) {
            ++ativacoes_;
            JanelaDeCima(janela_)->activateWindow();
            agenda(100);
            return;
        }
        ativacoes_ = 0;
        // The index moves on before the step runs, so a nested proximo, fired while this step's
        // modal window is open, takes the step after it.
        const PassoCaptura passo = passos_[atual_++];
        // The next step is due before this one runs: a step that opens a modal window returns
        // only when it closes, and the script must go on inside it.
        const bool espera = passo.comando == QLatin1String("espera");
        // A non-numeric wait gives 0, so the next step is due at once.
        agenda(espera ? passo.argumento.toInt() : PausaEntrePassos);
        try {
            executa(passo);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "captura: passo \"%s %s\": %s\n", qPrintable(passo.comando),
                         qPrintable(passo.argumento), e.what());
            // Only asks the event loop to end with code 1; no later step is scheduled here,
            // although the one already due may still fire before the loop ends.
            QApplication::exit(1);
        }
    }

    void executa(const PassoCaptura& p) {
        const QString& c = p.comando;
        const QString& a = p.argumento;
        if (c == QLatin1String("nodo")) {
            janela_.trvArvore()->selecionaPosicao(PosicaoNodo(a));
        } else if (c == QLatin1String("acao")) {
            auto* acao = janela_.findChild<QAction*>(a);
            if (acao == nullptr) {
                throw Excecao(QStringLiteral("a janela não tem a ação."));
            }
            acao->trigger();
        } else if (c == QLatin1String("abertura")) {
            janela_.TelaInicial();
        } else if (c == QLatin1String("clique")) {
            QAbstractButton* b = Botao(JanelaDeCima(janela_), a);
            if (b == nullptr) {
                throw Excecao(QStringLiteral("nenhum botão com esse nome na janela."));
            }
            b->click();
        } else if (c == QLatin1String("tecla")) {
            // Parses names such as "Ctrl+C" or "Down"; only the first key combination of the
            // sequence is sent.
            const QKeySequence seq(a, QKeySequence::PortableText);
            if (seq.isEmpty()) {
                throw Excecao(QStringLiteral("tecla desconhecida."));
            }
            const QKeyCombination k = seq[0];
            // Return and Enter carry the text "\r" as well as the key code, for widgets that read
            // the event's text.
            const bool enter = k.key() == Qt::Key_Return || k.key() == Qt::Key_Enter;
            EnviaTecla(ComFoco(janela_), k.key(), k.keyboardModifiers(),
                       enter ? QStringLiteral("\r") : QString());
        } else if (c == QLatin1String("texto")) {
            // Each character goes as the key of its upper-case form with the character itself as
            // text, so "a" is sent as Qt::Key_A with the text "a".
            for (const QChar ch : a) {
                EnviaTecla(ComFoco(janela_), ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
            }
        } else if (c == QLatin1String("uf")) {
            EscolheNaLista(janela_.paginaDadosGerais()->cbxUF(), a);
        } else if (c == QLatin1String("municipio")) {
            EscolheNaLista(janela_.paginaDadosGerais()->cbxMunicipio(), a);
        } else if (c == QLatin1String("dicas")) {
            // Any argument other than "sim" switches the hints off.
            janela_.defineDicasLigadas(a == QLatin1String("sim"));
        } else if (c == QLatin1String("menu")) {
            auto* menu = janela_.findChild<QMenu*>(a);
            if (menu == nullptr) {
                throw Excecao(QStringLiteral("a janela não tem o menu."));
            }
            // Making the menu's action active on the menu bar opens that menu.
            janela_.menuBar()->setActiveAction(menu->menuAction());
        } else if (c == QLatin1String("foto")) {
            // The first word is the file name; everything after it, trimmed, is the widget name.
            const QString arquivo = a.section(QLatin1Char(' '), 0, 0);
            const QString nome = a.section(QLatin1Char(' '), 1).trimmed();
            QWidget* alvo = nome.isEmpty() ? JanelaDeCima(janela_) : WidgetVisivel(nome);
            if (alvo == nullptr) {
                throw Excecao(QStringLiteral("nenhum elemento visível com esse nome."));
            }
            QPixmap figura = alvo->grab();
            // An open menu is a window of its own: it is drawn where the user sees it.
            QWidget* menu = QApplication::activePopupWidget();
            // Only the whole-window picture gets the overlay; the menu is placed at its screen
            // position translated into the window's coordinates.
            if (nome.isEmpty() && menu != nullptr) {
                QPainter pintor(&figura);
                pintor.drawPixmap(alvo->mapFromGlobal(menu->mapToGlobal(QPoint(0, 0))),
                                  menu->grab());
            }
            // Highest compression: the pictures are kept in the repository.
            if (!figura.save(arquivo, "PNG", 0)) {
                throw Excecao(QStringLiteral("não foi possível gravar a figura."));
            }
        }
    }

    // A position, or the first node whose caption starts with the text (after the node last
    // selected, so that "Receitas" twice walks down the tree).
    int PosicaoNodo(const QString& nodo) {
        // A number is returned as given. Otherwise the search starts at the selected position (0
        // when nothing is selected) and wraps around: with 10 nodes and position 7 selected it
        // checks 7, 8, 9, 0, ..., 6. The caption match is case-sensitive, and an empty tree raises
        // at once.
        bool numero = false;
        const int posicao = nodo.toInt(&numero);
        if (numero) {
            return posicao;
        }
        const TArvore& arvore = janela_.declaracao().arvore();
        const int inicio = std::max(0, janela_.posicaoSelecionada());
        for (int i = 0; i < arvore.quantidade(); ++i) {
            const int p = (inicio + i) % arvore.quantidade();
            if (arvore.nodo(p)->rotulo().startsWith(nodo)) {
                return p;
            }
        }
        throw Excecao(QStringLiteral("a árvore não tem esse nodo."));
    }

    // The window outlives the Roteiro, which is deleted when the window is destroyed.
    TfrmTavro& janela_;
    std::vector<PassoCaptura> passos_;
    // Index of the next step to run; ativacoes_ counts the activation retries made for that step.
    size_t atual_ = 0;
    int ativacoes_ = 0;
};

}  // namespace

// For example "nodo 3; foto a.png" gives {"nodo", "3"} and {"foto", "a.png"}. An argument
// therefore cannot contain ";" or a line break, and "#" marks a comment only at the start of a
// segment.
std::vector<PassoCaptura> LePassosCaptura(const QString& roteiro) {
    std::vector<PassoCaptura> passos;
    static const QRegularExpression separador(QStringLiteral("[;\\n]"));
    for (const QString& linha : roteiro.split(separador)) {
        const QString t = linha.trimmed();
        if (t.isEmpty() || t.startsWith(QLatin1Char('#'))) {
            continue;
        }
        // Extra spaces between the command and the argument disappear when the argument is
        // trimmed: "nodo   3" gives "3".
        PassoCaptura p{t.section(QLatin1Char(' '), 0, 0), t.section(QLatin1Char(' '), 1).trimmed()};
        if (!Comandos.contains(p.comando)) {
            throw Excecao(QStringLiteral("Passo de captura desconhecido: \"%1\".").arg(t));
        }
        passos.push_back(std::move(p));
    }
    return passos;
}

void IniciaCaptura(TfrmTavro& janela, std::vector<PassoCaptura> passos) {
    // Lives as long as the window: the script ends the program.
    auto* roteiro = new Roteiro(janela, std::move(passos));
    // Roteiro is not a QObject, so this lambda is what frees it.
    QObject::connect(&janela, &QObject::destroyed, [roteiro] { delete roteiro; });
    roteiro->agenda(500);
}

}  // namespace tavro
