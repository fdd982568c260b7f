/*
 * Checks where recorded texts were drawn. Blank texts are dropped first; each remaining text's
 * rectangle must lie inside the device bounds and must not overlap any later text or any recorded
 * box. Every breach becomes a line that names the texts with their rectangles to one decimal. The
 * overlap and containment tests allow a tolerance proportional to the rectangles' sizes, so shared
 * edges and rounding from the transform pass.
 */
#include "TextLayout.h"

namespace nuvex::test {

namespace {

// Rectangles that only touch do not overlap; rounding in the transform is no overlap either.
constexpr double Slack = 1e-6;

bool overlap(const QRectF& a, const QRectF& b)
{
    const QRectF i = a.intersected(b);
    // Both the width and the height of the intersection must pass the tolerance. For two 1000-wide
    // boxes sharing an edge, the width is 0, which is below 0.002, so they do not overlap.
    return i.width() > Slack * (a.width() + b.width()) && i.height() > Slack * (a.height() + b.height());
}

bool inside(const QRectF& inner, const QRectF& outer)
{
    const double e = Slack * (outer.width() + outer.height());
    return inner.left() >= outer.left() - e && inner.top() >= outer.top() - e
        && inner.right() <= outer.right() + e && inner.bottom() <= outer.bottom() + e;
}

QString describe(const TextRecorder::Text& t)
{
    const QRectF r = t.rect();
    return QStringLiteral("\"%1\" (%2, %3 - %4, %5)")
        .arg(t.text)
        .arg(r.left(), 0, 'f', 1)
        .arg(r.top(), 0, 'f', 1)
        .arg(r.right(), 0, 'f', 1)
        .arg(r.bottom(), 0, 'f', 1);
}

} // namespace

QStringList textLayoutFaults(const TextRecorder& rec)
{
    QList<TextRecorder::Text> texts;
    for (const TextRecorder::Text& t : rec.texts())
        if (!t.text.trimmed().isEmpty())
            texts << t;
    QStringList faults;
    // Each pair is compared once, with j starting after i, so an overlap is reported a single time
    // with the earlier text named first.
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QRectF r = texts[i].rect();
        if (!inside(r, rec.bounds()))
            faults << describe(texts[i]) + QStringLiteral(" leaves the picture");
        for (qsizetype j = i + 1; j < texts.size(); ++j)
            if (overlap(r, texts[j].rect()))
                faults << describe(texts[i]) + QStringLiteral(" overlaps ") + describe(texts[j]);
        for (const QRectF& box : rec.boxes())
            if (overlap(r, box))
                faults << describe(texts[i])
                        + QStringLiteral(" covers the box at %1, %2")
                              .arg(box.left(), 0, 'f', 1)
                              .arg(box.top(), 0, 'f', 1);
    }
    return faults;
}

} // namespace nuvex::test
