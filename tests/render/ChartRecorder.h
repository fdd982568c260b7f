#pragma once

#include "render/ChartArea.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPointF>
#include <QString>
#include <QTransform>

namespace nuvex::test {

// The texts a painter draws, with their place: a paint device of the picture box's size in twips
// (or of a pixel size, for a chart drawn as a window or an export draws it) whose engine keeps every
// text item and every outlined filled box (legend squares, bars) and ignores the other shapes
// (those are checked on pixels).
class TextRecorder : public QPaintDevice {
public:
    struct Text {
        QString text;
        double left = 0;
        double top = 0; // baseline - ascent
        double right = 0;
        double middle = 0; // vertical centre of the line
        bool bold = false;
        QColor colour;
        QFont font;
        QRectF rect() const { return QRectF(QPointF(left, top), QPointF(right, 2 * middle - top)); }
    };

    // The picture box in twips.
    TextRecorder() = default;
    // A device of this many pixels.
    explicit TextRecorder(const QSize& pixels)
        : m_size(pixels)
    {
    }
    QPaintEngine* paintEngine() const override { return &m_engine; }
    const QList<Text>& texts() const { return m_engine.texts; }
    const QList<QRectF>& boxes() const { return m_engine.boxes; }
    QRectF bounds() const { return QRectF(QPointF(0, 0), QSizeF(m_size)); }
    // The one text with this content; fails the test when there is none or more than one.
    Text only(const QString& text) const;
    bool has(const QString& text) const;
    QStringList all() const;

protected:
    int metric(PaintDeviceMetric m) const override;

private:
    class Engine : public QPaintEngine {
    public:
        Engine()
            : QPaintEngine(QPaintEngine::AllFeatures)
        {
        }
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& s) override;
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }
        void drawPath(const QPainterPath&) override { }
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override { }
        void drawRects(const QRectF* rects, int count) override;
        void drawRects(const QRect* rects, int count) override;
        void drawTextItem(const QPointF& p, const QTextItem& item) override;
        Type type() const override { return QPaintEngine::User; }

        QList<Text> texts;
        QList<QRectF> boxes;

    private:
        QTransform m_transform;
        QColor m_colour;
        bool m_outlined = false;
        bool m_filled = false;
    };
    QSize m_size {render::ChartWidth, render::ChartHeight};
    mutable Engine m_engine;
};

// Pixels of a chart drawn at a fifth of its twips (1707 x 843), read back by twips.
class ChartPixels {
public:
    explicit ChartPixels(const render::ChartPaint& paint);
    QRgb at(double x, double y) const;
    // Whether any pixel of colour c lies inside the circle around (x, y) with radius r (twips).
    bool anyInCircle(double x, double y, double r, QRgb c) const;
    const QImage& image() const { return m_image; }

private:
    QImage m_image;
};

} // namespace nuvex::test
