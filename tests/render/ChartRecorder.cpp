/*
 * A paint device that records what a chart draws instead of drawing it. Its engine keeps the last
 * transform, pen colour, outline and fill seen in state updates, and uses them to store each
 * outlined and filled rectangle as a box and each text item as a Text with its box in device
 * coordinates, colour and font. only, has and all then look through those texts. ChartPixels
 * renders a chart at a fifth of its twip size and answers colour questions asked in twips by
 * dividing each coordinate by 5.
 */
#include "ChartRecorder.h"

#include <QPainter>
#include <QTextItem>

#include <gtest/gtest.h>

#include <cmath>

namespace nuvex::test {

// Millimetres come from twips: 1440 twips an inch and 25.4 mm an inch give twips * 254 / 14400, so
// 14400 twips report 254 mm. Both dpi values report TwipsPerInch, so fonts are sized as if one
// device unit were one twip.
int TextRecorder::metric(PaintDeviceMetric m) const
{
    switch (m) {
    case PdmWidth: return m_size.width();
    case PdmHeight: return m_size.height();
    case PdmWidthMM: return render::ChartWidth * 254 / 14400;
    case PdmHeightMM: return render::ChartHeight * 254 / 14400;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return render::TwipsPerInch;
    case PdmDepth: return 32;
    case PdmNumColors: return INT_MAX;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    }
    // Any metric not listed above reports 0.
    return 0;
}

void TextRecorder::Engine::updateState(const QPaintEngineState& s)
{
    // Only the parts flagged dirty are read, and the rest keep the values from earlier updates, so
    // a pen change leaves the transform and fill as they were.
    if (s.state() & QPaintEngine::DirtyTransform)
        m_transform = s.transform();
    if (s.state() & QPaintEngine::DirtyPen) {
        m_colour = s.pen().color();
        m_outlined = s.pen().style() != Qt::NoPen;
    }
    if (s.state() & QPaintEngine::DirtyBrush)
        m_filled = s.brush().style() != Qt::NoBrush;
}

void TextRecorder::Engine::drawRects(const QRectF* rects, int count)
{
    // Backgrounds are filled without an outline; legend squares and bars have one.
    if (!m_outlined || !m_filled)
        return;
    for (int i = 0; i < count; ++i)
        boxes << m_transform.mapRect(rects[i].normalized());
}

// Each integer rectangle goes through the floating-point overload, so both overloads filter and
// store boxes the same way.
void TextRecorder::Engine::drawRects(const QRect* rects, int count)
{
    for (int i = 0; i < count; ++i) {
        const QRectF r(rects[i]);
        drawRects(&r, 1);
    }
}

void TextRecorder::Engine::drawTextItem(const QPointF& p, const QTextItem& item)
{
    const QFontMetricsF fm(item.font());
    Text t;
    t.text = item.text();
    // The line's box (advance across, ascent and descent down) as the device shows it.
    const QRectF box
        = m_transform.mapRect(QRectF(p.x(), p.y() - fm.ascent(), fm.horizontalAdvance(t.text), fm.height()));
    t.left = box.left();
    t.top = box.top();
    t.right = box.right();
    t.middle = box.center().y();
    t.bold = item.font().bold();
    t.colour = m_colour;
    t.font = item.font();
    texts << t;
}

TextRecorder::Text TextRecorder::only(const QString& text) const
{
    QList<Text> found;
    for (const Text& t : texts())
        if (t.text == text)
            found << t;
    // Exactly one match is expected. With none or several the failure lists every recorded text,
    // and value(0) returns a default Text when nothing matched.
    EXPECT_EQ(found.size(), 1) << "text \"" << text.toStdString() << "\" in "
                               << all().join(QLatin1Char('|')).toStdString();
    return found.value(0);
}

bool TextRecorder::has(const QString& text) const
{
    return all().contains(text);
}

QStringList TextRecorder::all() const
{
    QStringList out;
    for (const Text& t : texts())
        out << t.text;
    return out;
}

ChartPixels::ChartPixels(const render::ChartPaint& paint)
    : m_image(render::renderChartImage(QSize(render::ChartWidth / 5, render::ChartHeight / 5), paint))
{
}

QRgb ChartPixels::at(double x, double y) const
{
    // Setting the alpha byte makes the colour opaque, so comparisons ignore transparency.
    return m_image.pixel(int(x / 5), int(y / 5)) | 0xff000000;
}

bool ChartPixels::anyInCircle(double x, double y, double r, QRgb c) const
{
    // Scans the image pixels under the circle's bounding square and tests each pixel's top-left
    // corner, in twips, against the radius. For x = y = 100 and r = 10, px and py run from 18 to
    // 22. valid() skips pixels outside the image.
    for (int py = int((y - r) / 5); py <= int((y + r) / 5); ++py)
        for (int px = int((x - r) / 5); px <= int((x + r) / 5); ++px)
            if (std::hypot(px * 5.0 - x, py * 5.0 - y) <= r && m_image.valid(px, py)
                && (m_image.pixel(px, py) | 0xff000000) == c)
                return true;
    return false;
}

} // namespace nuvex::test
