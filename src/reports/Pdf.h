#pragma once
// The page model as a PDF document: A4 pages in the report's orientation, DejaVu Sans embedded
// (so the document looks the same on every machine), the report's title in its properties.

#include "reports/ModeloPaginas.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

namespace tavro {

// The program's name in the documents it writes (their "Creator").
inline const QString CriadorPdf = QStringLiteral("TAVRO Municipal");

void EscrevePdf(const ModeloPaginas& modelo, QIODevice& destino);
QByteArray PdfEmMemoria(const ModeloPaginas& modelo);
// Writes the file atomically; raises Excecao with a message for the user when it cannot be
// written (a file already there is then left as it was).
void GravaPdf(const ModeloPaginas& modelo, const QString& caminho);
// The same for a document written by `escreve` (a PDF opened earlier is saved again this way).
void GravaDocumento(const QString& caminho, const std::function<void(QIODevice&)>& escreve);

}  // namespace tavro
