/*
 * Builds the critiques dialog from a finished Verificacao. Each group gets a tab holding a scroll
 * area, whose content widget stacks one TfrmTelaCritica per shown critique; the frames go into
 * telas_ and the scroll areas into rolagens_, both indexed by group. Tab index equals group index
 * even for hidden tabs, and temAbasVisiveis, mudaAba and the accessors rely on this. Each frame's
 * seleciona signal reaches selecionada, which stores the critique and accepts. OK is wired to
 * reject, so only a title click closes the dialog with Accepted.
 */
#include "verification/ui/JanelaCriticas.h"

#include "verification/Verificacao.h"
#include "verification/ui/TelaCritica.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tavro {

namespace {

// Builds a read-only, unfocusable, right-aligned field 60 px wide, with black text on yellow,
// showing the count.
QLineEdit* CampoTotal(QWidget* pai, const char* nome, int valor) {
    auto* campo = new QLineEdit(QString::number(valor), pai);
    campo->setObjectName(QString::fromLatin1(nome));
    campo->setReadOnly(true);
    campo->setFocusPolicy(Qt::NoFocus);
    campo->setAlignment(Qt::AlignRight);
    campo->setFixedWidth(60);
    QPalette p = campo->palette();
    p.setColor(QPalette::Base, QColor(Qt::yellow));
    p.setColor(QPalette::Text, QColor(Qt::black));
    campo->setPalette(p);
    return campo;
}

// Uses a 20×20 pixmap of the standard icon from the parent's style.
QLabel* Imagem(QWidget* pai, QStyle::StandardPixmap figura) {
    auto* imagem = new QLabel(pai);
    imagem->setPixmap(pai->style()->standardIcon(figura).pixmap(20, 20));
    return imagem;
}

}  // namespace

TfrmCriticas::TfrmCriticas(const Verificacao& verificacao, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCriticas"));
    setWindowTitle(QStringLiteral("Críticas"));

    pgcCriticas = new QTabWidget(this);
    pgcCriticas->setObjectName(QStringLiteral("pgcCriticas"));
    // Sized up front so that telas_[g] exists even for a group that gets no frame.
    telas_.resize(QuantidadeGrupos);
    for (int g = 0; g < QuantidadeGrupos; ++g) {
        const GrupoCriticas& grupo = GruposCriticas()[static_cast<size_t>(g)];
        auto* rolagem = new QScrollArea();
        rolagem->setObjectName(grupo.rolagem);
        rolagem->setFrameShape(QFrame::NoFrame);
        rolagem->setWidgetResizable(true);
        rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* conteudo = new QWidget();
        conteudo->setObjectName(grupo.aba);
        auto* lista = new QVBoxLayout(conteudo);
        lista->setContentsMargins(4, 4, 4, 4);
        for (const auto& critica : verificacao.lista(g)) {
            // A critique that is not to be shown gets no frame.
            if (!critica->mostrada()) {
                continue;
            }
            auto* tela = new TfrmTelaCritica(*critica, conteudo);
            connect(tela, &TfrmTelaCritica::seleciona, this, &TfrmCriticas::selecionada);
            lista->addWidget(tela);
            telas_[static_cast<size_t>(g)].push_back(tela);
        }
        // The trailing stretch keeps the frames at the top when they do not fill the tab.
        lista->addStretch(1);
        rolagem->setWidget(conteudo);
        rolagens_.push_back(rolagem);
        // Tabs are added in group order into an empty widget, so index g is this group's tab when
        // its visibility is set.
        pgcCriticas->addTab(rolagem, grupo.titulo);
        pgcCriticas->setTabVisible(g, !telas_[static_cast<size_t>(g)].empty());
    }
    // With no visible tab the current index is left as QTabWidget set it; callers can use
    // temAbasVisiveis to avoid showing an empty window.
    for (int g = 0; g < QuantidadeGrupos; ++g) {
        if (pgcCriticas->isTabVisible(g)) {
            pgcCriticas->setCurrentIndex(g);
            break;
        }
    }

    auto* totais = new QWidget(this);
    auto* linhaTotais = new QHBoxLayout(totais);
    linhaTotais->setContentsMargins(0, 0, 0, 0);
    linhaTotais->addWidget(Imagem(totais, QStyle::SP_MessageBoxCritical));
    linhaTotais->addWidget(
        new QLabel(QStringLiteral("Críticas que impedem a transmissão"), totais));
    edtTotalPendente = CampoTotal(totais, "edtTotalPendente", verificacao.totalPendencias());
    linhaTotais->addWidget(edtTotalPendente);
    linhaTotais->addSpacing(24);
    linhaTotais->addWidget(Imagem(totais, QStyle::SP_MessageBoxWarning));
    linhaTotais->addWidget(new QLabel(QStringLiteral("Avisos"), totais));
    edtTotalAviso = CampoTotal(totais, "edtTotalAviso", verificacao.totalAvisos());
    linhaTotais->addWidget(edtTotalAviso);
    linhaTotais->addStretch(1);

    // The stretches on both sides keep the buttons centred whatever the window's width.
    panBotoes = new QWidget(this);
    panBotoes->setObjectName(QStringLiteral("panBotoes"));
    auto* botoes = new QHBoxLayout(panBotoes);
    botoes->setContentsMargins(0, 0, 0, 0);
    btnImprimir = new QPushButton(QStringLiteral("&Imprimir"), panBotoes);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnImprimir->setEnabled(false);
    btnOK = new QPushButton(QStringLiteral("OK"), panBotoes);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    botoes->addStretch(1);
    botoes->addWidget(btnImprimir);
    botoes->addWidget(btnOK);
    botoes->addStretch(1);
    // OK rejects, so exec returns Rejected and criticaSelecionada stays null.
    connect(btnOK, &QPushButton::clicked, this, &QDialog::reject);

    auto* caixa = new QVBoxLayout(this);
    caixa->addWidget(pgcCriticas, 1);
    caixa->addWidget(totais);
    caixa->addWidget(panBotoes);

    auto* proxima = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
    connect(proxima, &QShortcut::activated, this, [this] { mudaAba(true); });
    // Qt may report Shift+Tab as Key_Backtab, so both sequences for "previous" are bound.
    auto* anterior = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), this);
    connect(anterior, &QShortcut::activated, this, [this] { mudaAba(false); });
    auto* anteriorTab = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), this);
    connect(anteriorTab, &QShortcut::activated, this, [this] { mudaAba(false); });

    resize(680, 480);
}

bool TfrmCriticas::temAbasVisiveis() const {
    for (int g = 0; g < pgcCriticas->count(); ++g) {
        if (pgcCriticas->isTabVisible(g)) {
            return true;
        }
    }
    return false;
}

void TfrmCriticas::mudaAba(bool proxima) {
    const int n = pgcCriticas->count();
    // A step of n - 1 equals -1 modulo n while keeping the operands non-negative. For example,
    // with n = 8 at tab 2 going back, the candidates are 1, 0, 7 and so on.
    const int passo = proxima ? 1 : n - 1;
    // The last step, i = n, comes back to the current tab. With n = 0 the loop never runs, so
    // there is no division by zero.
    for (int i = 1, g = pgcCriticas->currentIndex(); i <= n; ++i) {
        const int candidata = (g + i * passo) % n;
        if (pgcCriticas->isTabVisible(candidata)) {
            pgcCriticas->setCurrentIndex(candidata);
            return;
        }
    }
}

const std::vector<TfrmTelaCritica*>& TfrmCriticas::telas(int grupo) const {
    return telas_.at(static_cast<size_t>(grupo));
}

QScrollArea* TfrmCriticas::rolagem(int grupo) const {
    return rolagens_.at(static_cast<size_t>(grupo));
}

void TfrmCriticas::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // Set after the base class has shown the dialog, so the first key press acts on OK rather than
    // on a frame's memo.
    btnOK->setFocus(Qt::OtherFocusReason);
}

void TfrmCriticas::selecionada(const TCritica* critica) {
    // Stored before accept, so the caller can read it once exec returns Accepted.
    selecionada_ = critica;
    accept();
}

}  // namespace tavro
