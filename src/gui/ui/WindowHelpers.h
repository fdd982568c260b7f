#pragma once

#include <QColor>
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QString>

#include <functional>

class QFont;
class QLabel;
class QPrinter;
class QWidget;

namespace nuvex::gui {

// Where a window of the given outer size (twips) goes: centred on a 9600 x 7200-twip area
// (640 x 480 pixels at 96 dpi) at the top left of the screen, whatever the screen size.
QPointF placementTwips(double widthTwips, double heightTwips);
// Where the top left corner of the frame of window w, of outer size `outer` (pixels), goes on its
// screen: placementTwips, but never above or left of the screen's free area, so that the caption
// and the close box can always be reached.
QPoint placedFrameTopLeft(QSize outer, const QWidget* w);
// Moves the window's frame there, unless the window is minimised or maximised. A window not framed
// yet is placed again once the window manager has framed it.
void placeWindow(QWidget* w);

// The optional background bitmap: "backgrnd.bmp" in dir (the program's directory by default).
QString backgroundPath(const QString& dir);
// Gives the image the background bitmap, cut from its top left corner to the image's size.
// Without a readable file the image stays as designed; returns whether a bitmap was set.
bool showBackground(QLabel* image, const QString& dir = {});

// The font the window layouts are made for (8 point "Arial"; fontconfig finds a metric twin).
QFont shellFont();

// Shows the window a function window was opened from again, and runs onClosed once the event
// loop is back (with the caller, or the application when the caller is gone).
void returnToCaller(QWidget* caller, const std::function<void()>& onClosed);

// DIR/FILE for a screenshot, the folder made; empty, with the refusal on standard error, when a
// portfolio is in that place.
QString screenshotFile(const QString& dir, const QString& fileName);
// Saves a picture of the window as DIR/NAME.png after pending events have drawn it (screenshots).
void saveWindowPicture(QWidget* w, const QString& dir, const QString& name);
// Sets the printer up for a print-out into DIR/NAME.pdf (screenshots); false when refused.
bool printToScreenshotPdf(QPrinter& printer, const QString& dir, const QString& name);
// The colours of the shell.
inline const QColor Yellow(255, 255, 0);
inline const QColor White(255, 255, 255);
inline const QColor Blue(0, 0, 255);
inline const QColor Red(255, 0, 0);

// Background (QPalette::Base) of an input field, and the text colour of a label or field.
void setFieldColour(QWidget* w, const QColor& background);
void setTextColour(QWidget* w, const QColor& text);
// Yellow while the widget has the focus, white otherwise: the shell's sign of where typing goes.
void colourWhileFocused(QWidget* w);

} // namespace nuvex::gui
