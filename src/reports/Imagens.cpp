#include "reports/Imagens.h"

#include <QFile>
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

ImagemCompartilhada DoRecurso(const QString& nome) {
    RegistraImagens();
    QFile arquivo(QStringLiteral(":/relatorios/") + nome + QStringLiteral(".svg"));
    arquivo.open(QIODevice::ReadOnly);
    return ImagemSvg(nome, arquivo.readAll());
}

}  // namespace

ImagemCompartilhada ImagemSvg(const QString& nome, const QByteArray& svg) {
    auto imagem = std::make_shared<Imagem>();
    imagem->nome = nome;
    imagem->svg = std::make_shared<QSvgRenderer>(svg);
    return imagem;
}

ImagemCompartilhada ImagemRaster(const QString& nome, const QImage& raster) {
    auto imagem = std::make_shared<Imagem>();
    imagem->nome = nome;
    imagem->raster = raster;
    return imagem;
}

ImagemCompartilhada LogoTavro() {
    static const ImagemCompartilhada logo = DoRecurso(QStringLiteral("logo"));
    return logo;
}

ImagemCompartilhada IconeErro() {
    static const ImagemCompartilhada icone = DoRecurso(QStringLiteral("erro"));
    return icone;
}

ImagemCompartilhada IconeAviso() {
    static const ImagemCompartilhada icone = DoRecurso(QStringLiteral("aviso"));
    return icone;
}

}  // namespace tavro
