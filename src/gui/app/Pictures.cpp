/*
 * Paints small icons and a gradient backdrop as pixmaps. shellPicture draws each Picture kind in a
 * 32 by 32 unit space scaled to the requested pixel size, on a transparent background. The
 * inactive form turns every fill colour into a light grey from a weighted brightness and draws
 * outlines in mid grey. panelBackground fills a diagonal blue-grey gradient of any size.
 */
#include "gui/app/Pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace nuvex::gui {

QPixmap shellPicture(Picture kind, int sizePx, bool active)
{
    QPixmap pm(sizePx, sizePx);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Coordinates from 0 to 32 map onto sizePx; with sizePx 16 every coordinate is halved.
    p.scale(sizePx / 32.0, sizePx / 32.0);
    const auto c = [active](int r, int g, int b) {
        if (active)
            return QColor(r, g, b);
        // Brightness uses weights 11, 16 and 5 out of 32. Red (255,0,0) gives 2805/32 = 87, and
        // 160 + 87/4 = 181. White gives 255 and 223, so inactive fills stay between 160 and 223.
        const int grey = (r * 11 + g * 16 + b * 5) / 32;
        return QColor(160 + grey / 4, 160 + grey / 4, 160 + grey / 4);
    };
    // Outlines are drawn in this ink unless a case sets its own pen.
    const QColor ink = active ? QColor(0, 0, 0) : QColor(128, 128, 128);
    p.setPen(QPen(ink, 1.2));
    switch (kind) {
    case Picture::List:
        p.setBrush(c(255, 255, 255));
        p.drawRect(QRectF(4, 3, 24, 26));
        for (int i = 0; i < 5; ++i) {
            // The first row is coloured and the rest use the ink, so the first row stands out as a
            // heading.
            p.setPen(QPen(i == 0 ? c(0, 0, 160) : ink, 1.5));
            p.drawLine(QPointF(8, 8 + i * 4.5), QPointF(24, 8 + i * 4.5));
        }
        break;
    case Picture::Card:
        p.setBrush(c(255, 255, 200));
        p.drawRect(QRectF(3, 6, 26, 20));
        p.setBrush(c(0, 128, 0));
        p.drawEllipse(QPointF(23, 10), 3.5, 3.5);
        p.drawLine(QPointF(6, 12), QPointF(18, 12));
        p.drawLine(QPointF(6, 17), QPointF(26, 17));
        p.drawLine(QPointF(6, 21), QPointF(26, 21));
        break;
    case Picture::Quotes:
        p.setBrush(c(255, 255, 255));
        p.drawRect(QRectF(5, 3, 22, 26));
        p.setPen(QPen(c(0, 0, 160), 1.5));
        for (int i = 0; i < 4; ++i) {
            p.drawLine(QPointF(8, 9 + i * 5), QPointF(16, 9 + i * 5));
            p.drawLine(QPointF(19, 9 + i * 5), QPointF(24, 9 + i * 5));
        }
        break;
    case Picture::Sum: {
        p.setPen(QPen(c(128, 0, 0), 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        QPainterPath sigma;
        sigma.moveTo(25, 6);
        sigma.lineTo(7, 6);
        sigma.lineTo(17, 16);
        sigma.lineTo(7, 26);
        sigma.lineTo(25, 26);
        p.drawPath(sigma);
        break;
    }
    case Picture::Pie:
        p.setBrush(c(255, 0, 0));
        // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock. The
        // slices of 140, 90 and 130 degrees start at twelve o'clock and add up to a full circle.
        p.drawPie(QRectF(3, 3, 26, 26), 90 * 16, 140 * 16);
        p.setBrush(c(0, 0, 255));
        p.drawPie(QRectF(3, 3, 26, 26), 230 * 16, 90 * 16);
        p.setBrush(c(255, 255, 0));
        p.drawPie(QRectF(3, 3, 26, 26), 320 * 16, 130 * 16);
        break;
    case Picture::Bars:
        p.setBrush(c(0, 128, 0));
        // All three bars end at y 28 and differ only in height.
        p.drawRect(QRectF(4, 16, 6, 12));
        p.setBrush(c(0, 0, 255));
        p.drawRect(QRectF(13, 6, 6, 22));
        p.setBrush(c(255, 0, 0));
        p.drawRect(QRectF(22, 11, 6, 17));
        break;
    case Picture::Curve: {
        p.drawLine(QPointF(4, 4), QPointF(4, 28));
        p.drawLine(QPointF(4, 28), QPointF(29, 28));
        p.setPen(QPen(c(255, 0, 0), 2));
        QPainterPath curve;
        curve.moveTo(5, 22);
        curve.cubicTo(11, 8, 16, 26, 21, 14);
        curve.quadTo(24, 8, 28, 7);
        p.drawPath(curve);
        break;
    }
    }
    return pm;
}

QPixmap panelBackground(const QSize& size)
{
    // expandedTo keeps the pixmap at least 1 by 1, so an empty size still yields a drawable
    // pixmap.
    QPixmap pm(size.expandedTo(QSize(1, 1)));
    QPainter p(&pm);
    // The gradient runs from the top-left to the bottom-right corner.
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor(226, 234, 246));
    g.setColorAt(1, QColor(190, 206, 230));
    p.fillRect(pm.rect(), g);
    return pm;
}

} // namespace nuvex::gui
