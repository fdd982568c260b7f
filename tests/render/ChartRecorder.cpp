#include "ChartRecorder.h"

#include <QPainter>
#include <QTextItem>

#include <gtest/gtest.h>

#include <cmath>

namespace nuvex::test {

int TextRecorder::metric(PaintDeviceMetric m) const
{
    switch (m) {
    case PdmWidth: return render::ChartWidth;
    case PdmHeight: return render::ChartHeight;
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
    return 0;
}

void TextRecorder::Engine::updateState(const QPaintEngineState& s)
{
    if (s.state() & QPaintEngine::DirtyTransform)
        m_transform = s.transform();
    if (s.state() & QPaintEngine::DirtyPen)
        m_colour = s.pen().color();
}

void TextRecorder::Engine::drawTextItem(const QPointF& p, const QTextItem& item)
{
    const QFontMetricsF fm(item.font());
    const QPointF at = m_transform.map(p);
    Text t;
    t.text = item.text();
    t.left = at.x();
    t.top = at.y() - fm.ascent();
    t.right = at.x() + fm.horizontalAdvance(t.text);
    t.middle = t.top + fm.height() / 2;
    t.bold = item.font().bold();
    t.colour = m_colour;
    texts << t;
}

TextRecorder::Text TextRecorder::only(const QString& text) const
{
    QList<Text> found;
    for (const Text& t : texts())
        if (t.text == text)
            found << t;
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
    return m_image.pixel(int(x / 5), int(y / 5)) | 0xff000000;
}

bool ChartPixels::anyInCircle(double x, double y, double r, QRgb c) const
{
    for (int py = int((y - r) / 5); py <= int((y + r) / 5); ++py)
        for (int px = int((x - r) / 5); px <= int((x + r) / 5); ++px)
            if (std::hypot(px * 5.0 - x, py * 5.0 - y) <= r && m_image.valid(px, py)
                && (m_image.pixel(px, py) | 0xff000000) == c)
                return true;
    return false;
}

} // namespace nuvex::test
