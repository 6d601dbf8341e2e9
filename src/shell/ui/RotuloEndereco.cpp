/*
 * Shows one web address as a rich-text link and opens it itself on click instead of leaving that
 * to QLabel, so the label can repaint the link in the visited colour afterwards.
 */
#include "shell/ui/RotuloEndereco.h"

#include "shell/ui/AberturaExterna.h"

namespace tavro {

RotuloEndereco::RotuloEndereco(const QString& endereco, QWidget* parent)
    : QLabel(parent), endereco_(endereco) {
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::TextBrowserInteraction);
    // QLabel must not open the link on its own: the linkActivated handler opens it, marks it
    // visited and redraws it.
    setOpenExternalLinks(false);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QLabel::linkActivated, this, [this](const QString& link) {
        AbreEnderecoNoNavegador(link);
        visitado_ = true;
        mostra();
    });
    mostra();
}

void RotuloEndereco::mostra() {
    // The address is HTML-escaped before it goes into the markup, and the same escaped text serves
    // as both href and visible text.
    const QString cor = visitado_ ? QStringLiteral("#800080") : QStringLiteral("#0000ee");
    setText(QStringLiteral("<a href=\"%1\" style=\"color:%2\">%1</a>")
                .arg(endereco_.toHtmlEscaped(), cor));
}

}  // namespace tavro
