/*
 * Writes the page model as a PDF through a QPdfWriter, and draws each page with the shared page
 * renderer. The output can go to any QIODevice, to a byte array, or to a file. File output goes
 * through GravaDocumento, which writes into a QSaveFile. The target file is replaced only when
 * commit succeeds; otherwise the function throws Excecao.
 */
#include "reports/Pdf.h"

#include "base/Excecao.h"
#include "reports/Desenho.h"

#include <QBuffer>
#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace tavro {

void EscrevePdf(const ModeloPaginas& modelo, QIODevice& destino) {
    QPdfWriter escritor(&destino);
    // The zero margins keep the model's origin, the page's top-left corner, on the paper's own
    // corner.
    escritor.setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4),
        modelo.orientacao == Orientacao::Paisagem ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(0, 0, 0, 0)));
    escritor.setResolution(1200);
    escritor.setTitle(modelo.titulo);
    escritor.setCreator(CriadorPdf);
    QPainter painter(&escritor);
    for (size_t i = 0; i < modelo.paginas.size(); ++i) {
        // The first page opens when the painter begins on the writer, so a new page is started
        // only from the second page on.
        if (i > 0) {
            escritor.newPage();
        }
        DesenhaPagina(painter, modelo.paginas[i]);
    }
    // Ending the painter finishes the PDF data in destino before the caller uses or closes it.
    painter.end();
}

QByteArray PdfEmMemoria(const ModeloPaginas& modelo) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EscrevePdf(modelo, buffer);
    buffer.close();
    return bytes;
}

void GravaPdf(const ModeloPaginas& modelo, const QString& caminho) {
    GravaDocumento(caminho, [&modelo](QIODevice& destino) { EscrevePdf(modelo, destino); });
}

void GravaDocumento(const QString& caminho, const std::function<void(QIODevice&)>& escreve) {
    QSaveFile arquivo(caminho);
    // If open or commit fails, control falls through to the throw. The errorString then explains
    // the failure, and an existing file stays untouched.
    if (arquivo.open(QIODevice::WriteOnly)) {
        escreve(arquivo);
        if (arquivo.commit()) {
            return;
        }
    }
    throw Excecao(QStringLiteral("Não foi possível gravar o relatório no arquivo %1: %2")
                      .arg(QDir::toNativeSeparators(caminho), arquivo.errorString()));
}

}  // namespace tavro
