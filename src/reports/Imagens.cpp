#include "reports/Imagens.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

// The pictures are compiled into this static library; its resources must be registered by hand.
static void RegistraImagens() {
    static const bool registradas = [] {
        Q_INIT_RESOURCE(imagens_relatorios);
        return true;
    }();
    (void)registradas;
}

namespace tavro {

namespace {

ImagemCompartilhada DoRecurso(const QString& nome, int pixels) {
    RegistraImagens();
    QFile arquivo(QStringLiteral(":/relatorios/") + nome + QStringLiteral(".svg"));
    arquivo.open(QIODevice::ReadOnly);
    return ImagemSvg(nome, arquivo.readAll(), pixels);
}

}  // namespace

ImagemCompartilhada ImagemSvg(const QString& nome, const QByteArray& svg, int pixels) {
    // Drawn once into a picture: a PDF then holds it once however many pages show it, where
    // drawing the vectors, text included, on every page made a report's PDF twice as slow to
    // write.
    QSvgRenderer desenho(svg);
    QSizeF tamanho = desenho.defaultSize();
    if (tamanho.isEmpty()) {
        tamanho = QSizeF(100, 100);
    }
    tamanho.scale(pixels, pixels, Qt::KeepAspectRatio);
    QImage raster(tamanho.toSize(), QImage::Format_ARGB32_Premultiplied);
    raster.fill(Qt::transparent);
    QPainter painter(&raster);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    desenho.render(&painter);
    painter.end();
    return ImagemRaster(nome, raster);
}

ImagemCompartilhada ImagemRaster(const QString& nome, const QImage& raster) {
    auto imagem = std::make_shared<Imagem>();
    imagem->nome = nome;
    imagem->raster = raster;
    return imagem;
}

ImagemCompartilhada LogoTavro() {
    static const ImagemCompartilhada logo = DoRecurso(QStringLiteral("logo"), 480);
    return logo;
}

ImagemCompartilhada IconeErro() {
    static const ImagemCompartilhada icone = DoRecurso(QStringLiteral("erro"), 96);
    return icone;
}

ImagemCompartilhada IconeAviso() {
    static const ImagemCompartilhada icone = DoRecurso(QStringLiteral("aviso"), 96);
    return icone;
}

}  // namespace tavro
