#pragma once
// Opens a PDF through the renderer module (reports/pdf), loading the module beside the
// executable the first time. The module stays loaded for the rest of the run.

#include "reports/pdf/DocumentoPdf.h"

#include <QByteArray>

#include <memory>

namespace tavro {

// Null when the module cannot be loaded (logged once) or the bytes are not a PDF it can read.
// `bytes` must outlive the document.
std::unique_ptr<DocumentoPdf> AbreDocumentoPdf(const QByteArray& bytes);

}  // namespace tavro
