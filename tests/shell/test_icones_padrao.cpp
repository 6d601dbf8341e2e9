// The main window's standard icons draw exactly what the style's own icons draw, at every size,
// mode and pixel ratio, and come from the icon theme whenever the style's would.

#include "shell/ui/IconesPadrao.h"

#include "support/PastaTeste.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace tavro;
using namespace tavro::teste;

namespace {

// The standard pixmaps under test; each one is compared with QStyle::standardIcon for the same
// value.
const QStyle::StandardPixmap Figuras[] = {
    QStyle::SP_FileIcon,          QStyle::SP_DialogOpenButton, QStyle::SP_DialogSaveButton,
    QStyle::SP_DialogApplyButton, QStyle::SP_ArrowUp,          QStyle::SP_DialogHelpButton,
    QStyle::SP_DialogCloseButton, QStyle::SP_ArrowBack,        QStyle::SP_ArrowForward,
    QStyle::SP_MessageBoxWarning,
};

// Draws through QIcon::paint, not pixmap(), into a transparent image of tamanho × razao device
// pixels tagged with that ratio, so the comparison also covers the painting path. For example,
// 24x40 at ratio 2 gives a 48x80 image.
QImage Pintado(const QIcon& icone, const QSize& tamanho, qreal razao, QIcon::Mode modo) {
    QImage imagem(tamanho * razao, QImage::Format_ARGB32_Premultiplied);
    imagem.setDevicePixelRatio(razao);
    imagem.fill(Qt::transparent);
    QPainter pintor(&imagem);
    icone.paint(&pintor, QRect(QPoint(0, 0), tamanho), Qt::AlignCenter, modo);
    return imagem;
}

}  // namespace

// For each figure, compares the offered sizes, actualSize, and the pixels from pixmap() and
// paint() across ten sizes, four modes and ratios 1 and 2. The sizes include odd ones such as
// 33x33 and the non-square 24x40.
TEST(IconesPadrao, DesenhamOQueOEstiloDesenha) {
    QStyle* estilo = QApplication::style();
    const QSize tamanhos[] = {{16, 16}, {20, 20}, {22, 22},   {24, 24},   {32, 32},
                              {33, 33}, {48, 48}, {128, 128}, {200, 200}, {24, 40}};
    for (const QStyle::StandardPixmap figura : Figuras) {
        // The same sizes asked of one icon for its whole life (as the window does), and each
        // size first of a fresh pair: what an icon draws may depend on what it drew before.
        const QIcon nosso = IconePadrao(*estilo, figura);
        const QIcon doEstilo = estilo->standardIcon(figura);
        EXPECT_FALSE(nosso.isNull()) << figura;
        // Both icons must offer the same sizes for the default mode and state, before any drawing
        // has been asked of them.
        EXPECT_EQ(nosso.availableSizes(), doEstilo.availableSizes()) << figura;
        for (const QSize& tamanho : tamanhos) {
            const QIcon sozinho = IconePadrao(*estilo, figura);
            const QIcon sozinhoDoEstilo = estilo->standardIcon(figura);
            for (const QIcon::Mode modo :
                 {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
                SCOPED_TRACE(testing::Message() << figura << " " << tamanho.width() << "x"
                                                << tamanho.height() << " modo " << modo);
                // actualSize is asked of the long-lived pair only, at every size and mode, as the
                // window would ask it.
                EXPECT_EQ(nosso.actualSize(tamanho, modo), doEstilo.actualSize(tamanho, modo));
                for (const qreal razao : {1.0, 2.0}) {
                    EXPECT_EQ(sozinho.pixmap(tamanho, razao, modo).toImage(),
                              sozinhoDoEstilo.pixmap(tamanho, razao, modo).toImage())
                        << razao;
                    EXPECT_EQ(nosso.pixmap(tamanho, razao, modo).toImage(),
                              doEstilo.pixmap(tamanho, razao, modo).toImage())
                        << razao;
                    EXPECT_EQ(Pintado(nosso, tamanho, razao, modo),
                              Pintado(doEstilo, tamanho, razao, modo))
                        << razao;
                }
            }
        }
    }
}

// Builds a minimal icon theme in a temporary folder: an index.theme with one fixed 16-pixel
// directory, and a red 16x16 PNG under every listed name.
TEST(IconesPadrao, DoTemaQuandoOTemaOsTem) {
    // A theme that has every name the style may ask for: both take the same theme icon.
    PastaTeste pasta;
    QDir().mkpath(pasta.caminho(QStringLiteral("teste/16x16/actions")));
    pasta.escreve(QStringLiteral("teste/index.theme"),
                  "[Icon Theme]\nName=teste\nDirectories=16x16/actions\n\n"
                  "[16x16/actions]\nSize=16\nType=Fixed\n");
    QImage figura(16, 16, QImage::Format_ARGB32);
    figura.fill(Qt::red);
    for (const char* nome :
         {"text-x-generic", "folder-open", "document-open", "document-save", "dialog-ok-apply",
          "dialog-ok", "go-up", "help-contents", "help-about", "window-close", "dialog-close",
          "go-previous", "go-next", "go-back", "go-forward", "dialog-warning"}) {
        // A failed save returns before the theme settings are changed, so nothing needs restoring
        // at that point.
        ASSERT_TRUE(figura.save(
            pasta.caminho(QStringLiteral("teste/16x16/actions/%1.png").arg(QLatin1String(nome)))));
    }
    // QIcon's theme search paths and theme name are process-wide, so both are saved here and put
    // back at the end.
    const QStringList caminhos = QIcon::themeSearchPaths();
    const QString tema = QIcon::themeName();
    QIcon::setThemeSearchPaths({pasta.caminho()});
    QIcon::setThemeName(QStringLiteral("teste"));
    QStyle* estilo = QApplication::style();
    for (const QStyle::StandardPixmap figura : Figuras) {
        const QIcon doEstilo = estilo->standardIcon(figura);
        // An empty name would mean the style's icon did not come from the theme, and the
        // comparison below would then prove nothing.
        EXPECT_FALSE(doEstilo.name().isEmpty()) << figura;
        EXPECT_EQ(IconePadrao(*estilo, figura).name(), doEstilo.name()) << figura;
    }
    QIcon::setThemeName(tema);
    QIcon::setThemeSearchPaths(caminhos);
}
