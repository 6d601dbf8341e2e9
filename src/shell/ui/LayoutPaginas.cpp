/*
 * Builds the pages' fields: each function creates a widget with `pai` as its Qt parent, which then
 * owns and deletes it, applies the one setting every page shares for that kind of field, and
 * returns it for the caller's layout.
 */
#include "shell/ui/LayoutPaginas.h"

#include "controls/NumberEdit.h"

#include <QLabel>
#include <QLineEdit>

namespace tavro {

QLineEdit* CampoTexto(QWidget* pai, int maximo) {
    auto* campo = new QLineEdit(pai);
    campo->setMaxLength(maximo);
    return campo;
}

TNumberEdit* CampoValor(QWidget* pai) {
    auto* campo = new TNumberEdit(pai);
    campo->SetMask(QStringLiteral("#,##0.00"));
    campo->setMinimumWidth(160);
    return campo;
}

QLabel* RotuloQuebravel(const QString& texto, QWidget* pai) {
    auto* rotulo = new QLabel(texto, pai);
    rotulo->setWordWrap(true);
    return rotulo;
}

}  // namespace tavro
