#pragma once
// Texts as single bytes in the Windows-1252 code page: the form keys and encrypted texts were
// always made from, and the one older tools of this field write their files in. A character
// the code page lacks becomes "?".

#include <QByteArray>
#include <QString>

namespace tavro {

QByteArray ParaWindows1252(const QString& texto);
QString DeWindows1252(const QByteArray& bytes);

}  // namespace tavro
