#pragma once
// Small builders shared by the main window's pages, so every page makes its fields the same way.

#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace tavro {

class TNumberEdit;

// A single-line text of at most `maximo` characters.
QLineEdit* CampoTexto(QWidget* pai, int maximo);
// An amount shown as "#,##0.00".
TNumberEdit* CampoValor(QWidget* pai);
// A label whose text may be long: it wraps.
QLabel* RotuloQuebravel(const QString& texto, QWidget* pai);

}  // namespace tavro
