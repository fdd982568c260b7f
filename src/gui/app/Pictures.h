#pragma once

#include <QPixmap>

namespace nuvex::gui {

enum class Picture { List, Card, Quotes, Sum, Pie, Bars, Curve };

// The small pictures of the shell: the main window's button icons (active in colour, inactive in
// grey) and the title window's pictures.
QPixmap shellPicture(Picture kind, int sizePx, bool active = true);

// The designed look of a background image when no background bitmap is present.
QPixmap panelBackground(const QSize& size);

} // namespace nuvex::gui
