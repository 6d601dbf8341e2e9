#pragma once
// Texts as single bytes in the Windows-1252 code page, the form keys and encrypted texts were
// always made from. A character the code page lacks becomes "?".

#include <QByteArray>
#include <QString>

namespace tavro {

QByteArray ParaWindows1252(const QString& texto);
QString DeWindows1252(const QByteArray& bytes);

}  // namespace tavro
