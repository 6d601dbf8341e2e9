#pragma once
// Where the main window opens and how big, and what of it is remembered between runs: its
// size, position, whether it was maximised and the width of the folder tree, kept in the
// settings file (section "Janela").
//
// Without a remembered geometry the window takes the screen's usable area up to a comfortable
// size (a 1366 x 768 screen shows the tree and, with the account names, three amount columns
// of a spreadsheet), centred; on a screen smaller than that layout needs it opens maximised. A
// remembered geometry is used as long as it still lies on the screen (mostly): a screen that
// changed puts the window back to the default instead of out of sight, and on a screen too
// small for it the window is brought inside and opens maximised.

#include <QRect>
#include <QString>

#include <optional>

namespace tavro {

struct GeometriaJanela {
    QRect retangulo;  // the window's area without its frame (the normal one when maximised)
    bool maximizada = false;
    int larguraArvore = 265;

    bool operator==(const GeometriaJanela&) const = default;
};

// The tree's width when none is remembered.
inline constexpr int LarguraArvorePadrao = 265;
// Below this usable area the layout does not fit: the window opens maximised.
inline constexpr int LarguraNecessaria = 1280;
inline constexpr int AlturaNecessaria = 680;
// No bigger than this by default: on a large screen the window does not fill everything.
inline constexpr int LarguraPreferida = 1600;
inline constexpr int AlturaPreferida = 960;

// The remembered geometry, when the file holds a complete and plausible one.
std::optional<GeometriaJanela> LeGeometriaJanela(const QString& arquivoIni);
void GravaGeometriaJanela(const QString& arquivoIni, const GeometriaJanela& geometria);

// The geometry to open with, on a screen whose usable area is `areaDisponivel`.
GeometriaJanela GeometriaInicial(const std::optional<GeometriaJanela>& salva,
                                 const QRect& areaDisponivel);

}  // namespace tavro
