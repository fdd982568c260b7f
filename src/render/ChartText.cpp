/*
 * Helpers that shrink chart text to fit its room, cut it with a mark when even the smallest size
 * is too wide, and keep stacked labels from overlapping. fitText chains the two steps:
 * largestFittingFont chooses the size, then cutToWidth trims what is still too wide at that size.
 * textInLine draws the result so that its vertical middle matches a full-size line. spreadLabels
 * is separate: it moves vertical label middles apart.
 */
#include "render/ChartText.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace nuvex::render::detail {

QFont largestFittingFont(bool bold, const std::function<bool(const QFont&)>& fits)
{
    QFont f = chartFont(bold);
    // fitsAt leaves f at the size it last tried, so every return must set the size it means.
    const auto fitsAt = [&](int size) {
        f.setPixelSize(size);
        return fits(f);
    };
    // Texts widen with the font size, so the largest fitting size is found by halving.
    int fitting = int(std::ceil(chartFont().pixelSize() * SmallestTextScale));
    int tooLarge = chartFont().pixelSize();
    // If the full size fits, f is already at it. If the smallest fails, f is already at the
    // smallest.
    if (fitsAt(tooLarge) || !fitsAt(fitting))
        return f;
    // Here fitting always fits and tooLarge never does. With a 10-pixel chart font the search runs
    // between 7 and 10.
    while (tooLarge - fitting > 1) {
        const int size = (fitting + tooLarge) / 2;
        (fitsAt(size) ? fitting : tooLarge) = size;
    }
    // The last size tried may have failed, so set the known fitting one again.
    f.setPixelSize(fitting);
    return f;
}

QString cutToWidth(const QFont& f, const QString& text, double room, const QString& mark)
{
    const QFontMetricsF fm(f);
    if (fm.horizontalAdvance(text) <= room)
        return text;
    for (qsizetype n = text.size() - 1; n > 0; --n) {
        // Cuts that end in a blank are skipped, so the mark never follows a space.
        if (text[n - 1] == QLatin1Char(' '))
            continue;
        const QString cut = text.left(n) + mark;
        if (fm.horizontalAdvance(cut) <= room)
            return cut;
    }
    // A cut keeps at least one character. If none fits, try the mark alone, else return nothing.
    return fm.horizontalAdvance(mark) <= room ? mark : QString();
}

FittedText fitText(const QString& text, double room, bool bold, const QString& mark)
{
    const QFont f
        = largestFittingFont(bold, [&](const QFont& font) { return textWidth(font, text) <= room; });
    return {cutToWidth(f, text, room, mark), f};
}

void textInLine(QPainter& p, double x, double y, const FittedText& t)
{
    const QFont kept = p.font();
    // This keeps the line's middle. A full height of 20 and a fitted height of 16 shift the text
    // down by 2.
    const double shift = (textHeight(chartFont(t.font.bold())) - textHeight(t.font)) / 2;
    p.setFont(t.font);
    textAt(p, x, y + shift, t.text);
    p.setFont(kept);
}

void textInLineEndingAt(QPainter& p, double x, double y, const FittedText& t)
{
    textInLine(p, x - textWidth(t.font, t.text), y, t);
}

QList<double> spreadLabels(const QList<double>& wanted, double height, double top, double bottom)
{
    // Indexes are sorted by wanted middle. stable_sort keeps equal wishes in list order.
    std::vector<qsizetype> order(std::size_t(wanted.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(
        order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return wanted[a] < wanted[b]; });

    // Runs of labels stacked edge to edge; a run sits where its labels' wishes average out.
    struct Run {
        std::size_t first;
        std::size_t count;
        double sum; // sum of the wanted middles, less each label's offset in the run
        double middle; // of its first label
    };
    const auto place = [&](Run& r) {
        const double last = bottom - height / 2 - double(r.count - 1) * height;
        r.middle = std::max(top + height / 2, std::min(r.sum / double(r.count), last));
    };
    std::vector<Run> runs;
    for (std::size_t j = 0; j < order.size(); ++j) {
        Run run {j, 1, wanted[order[j]], 0};
        place(run);
        // If the previous run reaches past this run's start, the two runs merge and are placed
        // again. The merge can repeat back down the stack.
        while (!runs.empty() && runs.back().middle + double(runs.back().count) * height > run.middle) {
            Run joined = runs.back();
            runs.pop_back();
            // Each label of the later run moves down by joined.count places. For wishes 100 and
            // 105 at height 10, the sum is 195 and the middle becomes 97.5, giving 97.5 and 107.5.
            joined.sum += run.sum - double(run.count * joined.count) * height;
            joined.count += run.count;
            place(joined);
            run = joined;
        }
        runs.push_back(run);
    }
    QList<double> middles(wanted.size());
    for (const Run& r : runs)
        for (std::size_t i = 0; i < r.count; ++i)
            middles[order[r.first + i]] = r.middle + double(i) * height;
    return middles;
}

} // namespace nuvex::render::detail
