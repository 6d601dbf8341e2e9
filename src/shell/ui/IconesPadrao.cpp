#include "shell/ui/IconesPadrao.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

#include <array>
#include <optional>

namespace tavro {

namespace {

// What the style uses for each icon: the name in the icon theme and the base name of its own
// pictures (<base>-16.png, -32.png, -128.png among the toolkit's resources).
struct Figura {
    QStyle::StandardPixmap figura;
    const char* nomeTema;
    const char* base;
};

constexpr Figura Figuras[] = {
    {QStyle::SP_FileIcon, "text-x-generic", "file"},
    {QStyle::SP_DialogOpenButton, "folder-open", "standardbutton-open"},
    {QStyle::SP_DialogSaveButton, "document-save", "standardbutton-save"},
    {QStyle::SP_DialogApplyButton, "dialog-ok-apply", "standardbutton-apply"},
    {QStyle::SP_DialogHelpButton, "help-contents", "standardbutton-help"},
    {QStyle::SP_DialogCloseButton, "window-close", "standardbutton-close"},
    {QStyle::SP_ArrowUp, "go-up", "up"},
    {QStyle::SP_ArrowLeft, "go-previous", "left"},
    {QStyle::SP_ArrowRight, "go-next", "right"},
};

constexpr std::array<int, 3> Lados = {16, 32, 128};

// Holds the pictures' files; makes the icon of the small ones, or of all, when first drawn.
// Both are the icons the style would make from those files, and for a size that fits the small
// ones the style's icon picks the same picture, so each draws what the style's icon draws.
class MotorFiguras : public QIconEngine {
public:
    explicit MotorFiguras(QString base) : base_(std::move(base)) {}

    QPixmap pixmap(const QSize& tamanho, QIcon::Mode modo, QIcon::State estado) override {
        // In device pixels: the inner icon must not scale it again.
        return icone(tamanho).pixmap(tamanho, 1.0, modo, estado);
    }

    QSize actualSize(const QSize& tamanho, QIcon::Mode modo, QIcon::State estado) override {
        // Only made on screens of ratio 1 (IconePadrao): the inner icon does not scale it.
        return icone(tamanho).actualSize(tamanho, modo, estado);
    }

    void paint(QPainter* pintor, const QRect& retangulo, QIcon::Mode modo,
               QIcon::State estado) override {
        const QPaintDevice* dispositivo = pintor->device();
        const qreal razao =
            dispositivo != nullptr ? dispositivo->devicePixelRatio() : qApp->devicePixelRatio();
        pintor->drawPixmap(retangulo, pixmap(retangulo.size() * razao, modo, estado));
    }

    QList<QSize> availableSizes(QIcon::Mode modo, QIcon::State estado) override {
        QList<QSize> tamanhos;
        if (modo == QIcon::Normal && estado == QIcon::Off) {
            for (const int lado : Lados) {
                tamanhos.append(QSize(lado, lado));
            }
        }
        return tamanhos;
    }

    QString key() const override { return QStringLiteral("tavro-figuras-padrao"); }
    QIconEngine* clone() const override { return new MotorFiguras(base_); }
    bool isNull() override { return false; }

private:
    QString arquivo(int lado) const {
        return QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png")
            .arg(base_)
            .arg(lado);
    }

    // The small pictures stand for the icon only when each is of the size it is given as
    // (the icon of a picture of another size draws a larger one instead).
    bool pequenasValem() {
        if (!pequenasValem_.has_value()) {
            pequenasValem_ = true;
            for (const int lado : Lados) {
                if (lado <= Lados[1] && QImageReader(arquivo(lado)).size() != QSize(lado, lado)) {
                    pequenasValem_ = false;
                }
            }
        }
        return *pequenasValem_;
    }

    const QIcon& icone(const QSize& tamanho) {
        const int pequeno = Lados[1];
        const bool cabe =
            tamanho.width() * tamanho.height() <= pequeno * pequeno && pequenasValem();
        QIcon& icone = cabe ? pequenas_ : todas_;
        if (icone.isNull()) {
            for (const int lado : Lados) {
                if (cabe && lado > pequeno) {
                    break;
                }
                icone.addFile(arquivo(lado), QSize(lado, lado));
            }
        }
        return icone;
    }

    QString base_;
    std::optional<bool> pequenasValem_;
    QIcon pequenas_;
    QIcon todas_;
};

}  // namespace

QIcon IconePadrao(const QStyle& estilo, QStyle::StandardPixmap figura) {
    // Back and forward point the way the text runs.
    const bool direita = QGuiApplication::isRightToLeft();
    if (figura == QStyle::SP_ArrowBack) {
        figura = direita ? QStyle::SP_ArrowRight : QStyle::SP_ArrowLeft;
    } else if (figura == QStyle::SP_ArrowForward) {
        figura = direita ? QStyle::SP_ArrowLeft : QStyle::SP_ArrowRight;
    }
    // On a screen of a higher ratio the icons are asked for sizes the inner icons would scale
    // again: the style's own.
    if (qApp->devicePixelRatio() > 1.0) {
        return estilo.standardIcon(figura);
    }
    for (const Figura& f : Figuras) {
        if (f.figura != figura) {
            continue;
        }
        if (QGuiApplication::desktopSettingsAware() && !QIcon::themeName().isEmpty()) {
            QIcon tema = QIcon::fromTheme(QString::fromLatin1(f.nomeTema));
            if (!tema.isNull()) {
                return tema;
            }
        }
        return QIcon(new MotorFiguras(QString::fromLatin1(f.base)));
    }
    return estilo.standardIcon(figura);
}

}  // namespace tavro
