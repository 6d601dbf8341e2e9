/*
 * Builds one critique's frame: a bold wrapping title, two status icons of which at most one is
 * shown, and a read-only memo holding the message after QuebrasDeLinha. For a clickable critique
 * the frame installs itself as an event filter on the title label; eventFilter highlights on hover
 * and emits seleciona on a left-button release. resizeEvent calls ajustaAltura only when the width
 * changes. ajustaAltura fixes the memo's height to the wrapped text, and the frame's fixed
 * vertical size policy makes the layout respect that height.
 */
#include "verification/ui/TelaCritica.h"

#include "base/InteracaoUsuario.h"
#include "verification/Critica.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>

namespace tavro {

namespace {

QLabel* Imagem(QWidget* pai, QStyle::StandardPixmap figura, const QString& dica) {
    auto* imagem = new QLabel(pai);
    imagem->setPixmap(pai->style()->standardIcon(figura).pixmap(20, 20));
    imagem->setToolTip(dica);
    // Starts hidden; the constructor shows at most the one matching the status.
    imagem->hide();
    return imagem;
}

}  // namespace

TfrmTelaCritica::TfrmTelaCritica(const TCritica& critica, QWidget* parent)
    : QGroupBox(parent), critica_(critica) {
    lblTitulo = new QLabel(critica.tituloCompleto(), this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont negrito = lblTitulo->font();
    negrito.setBold(true);
    lblTitulo->setFont(negrito);
    lblTitulo->setWordWrap(true);
    imgPendente = Imagem(this, QStyle::SP_MessageBoxCritical, QStringLiteral("Pendente"));
    imgPendente->setObjectName(QStringLiteral("imgPendente"));
    imgAviso = Imagem(this, QStyle::SP_MessageBoxWarning, QStringLiteral("Aviso"));
    imgAviso->setObjectName(QStringLiteral("imgAviso"));
    // Any status other than stPendente or stAviso shows neither icon.
    imgPendente->setVisible(critica.status() == stPendente);
    imgAviso->setVisible(critica.status() == stAviso);

    memTexto = new QPlainTextEdit(this);
    memTexto->setObjectName(QStringLiteral("memTexto"));
    memTexto->setReadOnly(true);
    memTexto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memTexto->setPlainText(QuebrasDeLinha(critica.mensagem()));

    auto* topo = new QHBoxLayout();
    topo->addWidget(imgPendente);
    topo->addWidget(imgAviso);
    topo->addWidget(lblTitulo, 1);
    auto* caixa = new QVBoxLayout(this);
    caixa->setContentsMargins(6, 4, 6, 6);
    caixa->addLayout(topo);
    caixa->addWidget(memTexto);

    // critica_ is already bound in the initializer list, so clicavel works inside the constructor.
    if (clicavel()) {
        lblTitulo->setToolTip(DicaTituloCritica);
        lblTitulo->setCursor(Qt::PointingHandCursor);
        lblTitulo->installEventFilter(this);
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

bool TfrmTelaCritica::clicavel() const {
    return critica_.temDadoRelacionado();
}

void TfrmTelaCritica::destaca(bool sobre) {
    QFont fonte = lblTitulo->font();
    fonte.setUnderline(sobre);
    lblTitulo->setFont(fonte);
    QPalette p = lblTitulo->palette();
    p.setColor(QPalette::WindowText,
               sobre ? QColor(Qt::blue) : palette().color(QPalette::WindowText));
    lblTitulo->setPalette(p);
}

bool TfrmTelaCritica::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == lblTitulo) {
        switch (evento->type()) {
            case QEvent::Enter:
                destaca(true);
                break;
            case QEvent::Leave:
                destaca(false);
                break;
            case QEvent::MouseButtonRelease:
                if (static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
                    // Returning true consumes the release; other buttons and other events go to
                    // the base class.
                    Q_EMIT seleciona(&critica_);
                    return true;
                }
                break;
            default:
                break;
        }
    }
    return QGroupBox::eventFilter(objeto, evento);
}

void TfrmTelaCritica::resizeEvent(QResizeEvent* evento) {
    QGroupBox::resizeEvent(evento);
    // larguraAjustada_ starts at -1, so the first resize always adjusts. A change of height alone,
    // as caused by setFixedHeight, does not run the adjustment again.
    if (width() != larguraAjustada_) {
        larguraAjustada_ = width();
        ajustaAltura();
    }
}

void TfrmTelaCritica::ajustaAltura() {
    // The memo is as tall as its text at this width, so the whole message reads without
    // scrolling; the window scrolls when the findings do not fit.
    const QFontMetrics medidas(memTexto->font());
    const int margemDocumento = static_cast<int>(std::ceil(memTexto->document()->documentMargin()));
    // 12 is the layout's 6 + 6 side margins. Frames, document margins and the always-on scroll bar
    // are also subtracted, with a floor of 40 px.
    const int larguraTexto =
        std::max(40, width() - 12 - 2 * memTexto->frameWidth() - 2 * margemDocumento -
                         memTexto->verticalScrollBar()->sizeHint().width());
    // The 1 << 20 height is a large bound so the measured text is never clipped vertically.
    const QRect area = medidas.boundingRect(QRect(0, 0, larguraTexto, 1 << 20), Qt::TextWordWrap,
                                            memTexto->toPlainText());
    // At least two lines: room for the scroll bar's arrows.
    const int linhas =
        std::max(2, (area.height() + medidas.lineSpacing() - 1) / medidas.lineSpacing());
    // For 3 lines at 16 px, this is 48 px plus twice the document margin, twice the frame width
    // and 2.
    memTexto->setFixedHeight(linhas * medidas.lineSpacing() + 2 * margemDocumento +
                             2 * memTexto->frameWidth() + 2);
}

}  // namespace tavro
