#pragma once
// The encoding of XML files that reach the program from outside. The program writes UTF-8;
// older tools of this field wrote Windows-1252, sometimes declared as ISO-8859-1 or
// Windows-1252 and sometimes not declared at all (which an XML reader takes as UTF-8). Read as
// UTF-8, their accented letters would become replacement characters and be saved so.
//
// A document whose bytes are not valid in its declared encoding (UTF-8 when none is declared)
// is decoded as Windows-1252, which holds every Latin-1 letter; so is one declared as Latin-1
// or Windows-1252, whose bytes 0x80-0x9F those tools meant as Windows-1252 characters. A
// document with a UTF-16 or UTF-32 byte order mark, or declaring another encoding, is left to
// the XML reader.

#include <QByteArray>

namespace tavro {

struct XmlEmUtf8 {
    QByteArray bytes;           // the document, UTF-8, declaring UTF-8 when it declares anything
    bool recodificado = false;  // it was decoded as Windows-1252
};

XmlEmUtf8 ConverteXmlParaUtf8(const QByteArray& documento);

// Whether `bytes` is well-formed UTF-8 (no overlong forms, no surrogates, nothing above
// U+10FFFF).
bool Utf8Valido(const QByteArray& bytes);

}  // namespace tavro
