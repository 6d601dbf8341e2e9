// The PDF renderer module: DocumentoPdf drawn by Poppler.

#include "reports/pdf/DocumentoPdf.h"

#include <QtGlobal>

#include <poppler-qt6.h>

#include <memory>

namespace tavro {

namespace {

class DocumentoPoppler : public DocumentoPdf {
public:
    // The hints are set once and apply to every later render.
    explicit DocumentoPoppler(std::unique_ptr<Poppler::Document> documento)
        : documento_(std::move(documento)) {
        documento_->setRenderHint(Poppler::Document::Antialiasing);
        documento_->setRenderHint(Poppler::Document::TextAntialiasing);
    }

    int paginas() const override { return documento_->numPages(); }

    QSizeF tamanhoPontos(int indice) const override {
        // Each call fetches a fresh page object, released on return. An unreadable or out-of-range
        // page gives null, hence an empty size.
        const std::unique_ptr<Poppler::Page> pagina = documento_->page(indice);
        return pagina ? pagina->pageSizeF() : QSizeF();
    }

    QImage imagem(int indice, double dpi) const override {
        const std::unique_ptr<Poppler::Page> pagina = documento_->page(indice);
        return pagina ? pagina->renderToImage(dpi, dpi) : QImage();
    }

    QString titulo() const override { return documento_->info(QStringLiteral("Title")); }

private:
    std::unique_ptr<Poppler::Document> documento_;
};

}  // namespace

}  // namespace tavro

// Exported with C linkage so the loader can look it up by NomeFuncaoAbreDocumentoPdf. The object
// comes from new, and the caller must delete it.
extern "C" Q_DECL_EXPORT tavro::DocumentoPdf* tavro_abre_documento_pdf(const QByteArray& bytes) {
    std::unique_ptr<Poppler::Document> documento = Poppler::Document::loadFromData(bytes);
    // Parse failures, locked documents and documents without pages all return null.
    if (!documento || documento->isLocked() || documento->numPages() < 1) {
        return nullptr;
    }
    return new tavro::DocumentoPoppler(std::move(documento));
}
