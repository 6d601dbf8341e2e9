#pragma once
// Texts as single bytes in the Windows-1252 code page: the form keys and encrypted texts were
// always made from, and the one older tools of this field write their files in. A character
// the code page lacks becomes "?".

#include <QByteArray>
#include <QString>

namespace tavro {

QByteArray ParaWindows1252(const QString& texto);
QString DeWindows1252(const QByteArray& bytes);

// The same conversion into storage of the caller's, which has room for texto.size() bytes (a
// character never takes more than one): what writers of whole files append piece by piece.
// Returns the number of bytes written.
qsizetype EscreveWindows1252(QStringView texto, char* destino);
// The text of `n` bytes of Windows-1252.
QString DeWindows1252(const char* bytes, qsizetype n);

}  // namespace tavro
