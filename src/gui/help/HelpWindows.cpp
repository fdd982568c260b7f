/*
 * Moves a help window so that its outer frame's right edge sits 9600 twips from the left of the
 * chosen screen.
 */
#include "gui/help/HelpWindows.h"

#include "gui/ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace nuvex::gui {

void placeTopRight(QWidget* w, const QWidget* near)
{
    if (w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    // Until the window is visible its frame size is not known, so only the widget width is used;
    // callers place it again after show().
    const int outerWidth = w->isVisible() ? w->frameGeometry().width() : w->width();
    const double leftTwips = 9600.0 - pxToTwips(outerWidth, w->logicalDpiX());
    const QScreen* screen = near ? near->screen() : w->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    w->move(origin + QPoint(twipsX(w, leftTwips), 0));
}

} // namespace nuvex::gui
