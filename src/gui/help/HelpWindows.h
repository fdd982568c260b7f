#pragma once

class QWidget;

namespace nuvex::gui {

// Places a help window at the top right of a 9600-twip-wide area at the top left of the screen
// (of `near` when given), unless it is minimised or maximised.
void placeTopRight(QWidget* w, const QWidget* near = nullptr);

} // namespace nuvex::gui
