#pragma once
// Packing of the metadata source kept in the repository into the encrypted packages the
// program loads at start.
//
// Source: <fonte>/<Package>/<Table>.tsv (the readable form of model/TabelaTexto.h).
// Result: <destino>/<Package>.cml, the encrypted zip of <Table>.xml data packets in ISO-8859-1.
// The transmission wizard's notices, <fonte>/Avisos/<Notice>.html (rich text), become
// <destino>/<Notice>.crtf, each the encrypted zip of its one document.
// Packages in <destino> that the source no longer has are removed, so a stale package never
// shadows a table; the user's inhibited-critiques package is not one of them and stays.

#include <QString>
#include <QStringList>

namespace tavro {

// The source folder of the notices.
inline const QString PastaFonteAvisos = QStringLiteral("Avisos");

// Returns the packages written. Raises Excecao (or the zip and encryption exceptions) on failure;
// a package is written whole or not at all.
QStringList EmpacotaMetadados(const QString& fonte, const QString& destino);

}  // namespace tavro
