#pragma once

#include "gui/ui/QtDialogs.h"

#include <QFrame>
#include <QRect>

class QLabel;
class QWidget;

namespace nuvex {
struct AppState;
}

namespace nuvex::gui {

class ProgressBox;

// What the analysis windows share: their decoration.

// A plain line or box drawn on the window; not clickable.
QFrame* decorationFrame(QWidget* parent, const char* name, QFrame::Shape shape, const QRect& r);

// The decorative frame shape: printed as a rectangle when it is printed at all.
QFrame* decorationShape(QWidget* parent, const char* name, const QRect& r);

// A click beside an option's or check box's caption is no click on it: the control ends with its
// caption.
void fitToCaption(QWidget* control);

// The window's background image, behind every other control: the shared background picture, or
// without one the designed panel (`panel`) or nothing (the window's own colour shows).
QLabel* backgroundImage(QWidget* client, bool panel = true);

} // namespace nuvex::gui
