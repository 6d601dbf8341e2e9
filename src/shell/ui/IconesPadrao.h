#pragma once
// The style's standard icons for the tool bar and menus, drawn exactly as the style draws them,
// but cheaper to make. The style decodes every picture of an icon (16, 32 and 128 pixels) the
// moment it makes one, although the window draws only the small ones; here each picture is read
// the first time a size that needs it is drawn. An icon the icon theme provides is the theme's,
// as with the style.
//
// Only the icons the main window shows are made this way; any other comes from the style.

#include <QIcon>
#include <QStyle>

namespace tavro {

QIcon IconePadrao(const QStyle& estilo, QStyle::StandardPixmap figura);

}  // namespace tavro
