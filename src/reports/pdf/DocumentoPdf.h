#pragma once
// A PDF document read from memory and drawn page by page: what the preview needs of a PDF
// renderer. The renderer lives in a module of its own (tavro_reports_pdf), loaded the first time
// a PDF is opened, so that the program does not load the renderer and everything it links at
// every start. The module exports one C function of type FuncaoAbreDocumentoPdf, named
// NomeFuncaoAbreDocumentoPdf; this header is all the two sides share.
//
// The bytes given to the function must outlive the document (the renderer reads them in place).

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>

namespace tavro {

class DocumentoPdf {
public:
    virtual ~DocumentoPdf() = default;
    virtual int paginas() const = 0;
    // The page's size in points (1/72 inch); empty for a page that cannot be read.
    virtual QSizeF tamanhoPontos(int indice) const = 0;
    // The page drawn at `dpi` dots per inch, anti-aliased; null for a page that cannot be read.
    virtual QImage imagem(int indice, double dpi) const = 0;
    // The document's "Title", empty when it has none.
    virtual QString titulo() const = 0;
};

// Null when the bytes are not a PDF the renderer can read, or it is locked or has no page.
using FuncaoAbreDocumentoPdf = DocumentoPdf* (*)(const QByteArray& bytes);
inline constexpr const char* NomeFuncaoAbreDocumentoPdf = "tavro_abre_documento_pdf";

}  // namespace tavro
