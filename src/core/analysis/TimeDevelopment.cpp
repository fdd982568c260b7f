/*
 * Computes the time development: sums of expense, earnings and dividends-plus-receipts over all
 * cards at TdevSampleCount sample dates, then the year's figures, the diagram axis and the text
 * list. tdev starts the result with tdevStart and fills the raw samples in one card walk. It then
 * replays each sample through addSample, which adds list rows and extremes, before finish derives
 * the axis, the yield and the footer. tdevOfSamples runs the same steps on samples it is given.
 * lineText lays each list line into fixed character columns.
 */
#include "core/analysis/TimeDevelopment.h"

#include "core/AppState.h"
#include "core/portfolio/CardMath.h"
#include "core/portfolio/CardFile.h"
#include "core/portfolio/NuvexError.h"
#include "core/text/Texts.h"

#include <algorithm>
#include <cmath>

namespace nuvex {

void addCardToSample(std::uint16_t mask, const CurrentCard& c, TdevSample& sample)
{
    // Cards with a negative share total add nothing to any sample.
    if (c.sharesTotal < 0)
        return;
    const auto on = [mask](TdevBit b) { return (mask & b) != 0; };
    // Complete cards feed only earnings; the mask chooses positive and negative balances
    // separately.
    if (c.isComplete()) {
        if (on(TdevEarningsPositive) && c.cardBalance > 0)
            sample.earnings += c.cardBalance;
        if (on(TdevEarningsNegative) && c.cardBalance < 0)
            sample.earnings += c.cardBalance;
        return;
    }
    // For incomplete cards each set bit adds its total to expense with the sign flipped, or to div
    // unchanged; fees and sales can feed both.
    if (on(TdevExpensePurchases))
        sample.expense -= c.purchasesTotal;
    if (on(TdevExpenseSales))
        sample.expense -= c.salesTotal;
    if (on(TdevExpenseFees))
        sample.expense -= c.feesTotal;
    if (on(TdevExpenseNegCarryOver))
        sample.expense -= c.negCarryOver;
    if (on(TdevDivDividends))
        sample.div += c.dividendsTotal;
    if (on(TdevDivFees))
        sample.div += c.feesTotal;
    if (on(TdevDivSales))
        sample.div += c.salesTotal;
    if (on(TdevDivPosCarryOver))
        sample.div += c.posCarryOver;
}

std::array<QDate, TdevSampleCount> tdevSampleDates(const QDate& until)
{
    std::array<QDate, TdevSampleCount> d;
    // The 1st of the month after the until month, one year earlier.
    const QDate first = QDate(until.year(), until.month(), 1).addMonths(1).addYears(-1);
    for (int k = 0; k < TdevSampleCount - 1; ++k)
        d[std::size_t(k)] = first.addMonths(k);
    d[TdevSampleCount - 1] = until;
    return d;
}

TdevAxis tdevAxis(double maximum, double minimum)
{
    // Values that cannot be drawn must not stall the scaling below.
    if (!std::isfinite(maximum) || maximum < 0)
        maximum = 0;
    if (!std::isfinite(minimum) || minimum > 0)
        minimum = 0;
    double t = maximum;
    int n = 0;
    // n counts the divisions until t is at most 10; a maximum of 4350 gives t = 4.35 and n = 3.
    while (t > 10) {
        t /= 10;
        ++n;
    }
    double b = minimum;
    int p = 0;
    while (std::fabs(b) > 10) {
        b /= 10;
        ++p;
    }
    // Whole numbers without the noise of the divisions.
    const auto whole = [](double v) { return std::floor(v + 0.5); };
    TdevAxis a;
    // For 4350, top = 1000 * floor(5.35) = 5000; a minimum of -230 gives b = -2.3, p = 2 and
    // bottom = 100 * floor(-2.3) = -300; step = 10^3 = 1000.
    a.top = whole(std::pow(10.0, n) * std::floor(t + 1));
    a.bottom = whole(std::pow(10.0, p) * std::floor(b));
    a.step = whole(std::pow(10.0, std::max(n, p)));
    return a;
}

QList<double> tdevGridValues(const TdevAxis& axis)
{
    QList<double> out;
    // A step that is not positive, NaN included, gives no grid lines.
    if (!(axis.step > 0))
        return out;
    // Truncation rounds toward zero: bottom -300 with step 1000 gives 0, so the example's lines
    // run 0, 1000 and so on up to 5000.
    const auto first = static_cast<long long>(std::trunc(axis.bottom / axis.step));
    const auto last = static_cast<long long>(std::trunc(axis.top / axis.step));
    for (long long j = first; j <= last; ++j)
        out << double(j) * axis.step;
    return out;
}

QString tdevValueLabel(double v)
{
    // No decimals; the leading blank for non-negative values lines them up with negative ones.
    const QString digits = QString::number(v, 'f', 0);
    return v >= 0 ? QLatin1Char(' ') + digits : digits;
}

QString tdevMonthLabel(const QDate& d)
{
    // The month is unpadded and the year has two digits; adding 100 before the second modulo keeps
    // negative years non-negative.
    return QString::number(d.month()) + QLatin1Char('/')
        + QStringLiteral("%1").arg(((d.year() % 100) + 100) % 100, 2, 10, QLatin1Char('0'));
}

double tdevLastX(const QDate& until)
{
    // The last sample's x position: day 31 gives 10 * (11 + 1) = 120, day 1 about 110.3.
    return 10.0 * (11.0 + double(until.day()) / 31.0);
}

std::array<TdevCurve, 3> TdevResult::curves() const
{
    std::array<TdevCurve, 3> c;
    c[0].legend = tx("Expense");
    c[0].colour = 12;
    c[1].legend = tx("Earnings", "tdev") + QStringLiteral(" x10");
    c[1].colour = 9;
    c[2].legend = tx("Div.+Recp.") + QStringLiteral(" x10");
    c[2].colour = 10;
    // Earnings and div are scaled by 10, matching the " x10" legends and the extremes taken in
    // addSample.
    for (std::size_t k = 0; k < samples.size(); ++k) {
        c[0].values[k] = samples[k].expense;
        c[1].values[k] = 10 * samples[k].earnings;
        c[2].values[k] = 10 * samples[k].div;
    }
    return c;
}

namespace {

// Puts the label and the right-aligned values of one list line into character columns.
QString lineText(const TdevListLine& line)
{
    // A blank or text-only line is the label alone.
    if (line.values.isEmpty())
        return line.label;
    int previousEnd = 0;
    int firstStart = -1;
    QString fields;
    for (qsizetype i = 0; i < line.values.size() && i < qsizetype(TdevListColumnEnds.size()); ++i) {
        // Column ends are given in twips; dividing by TdevTwipsPerChar gives the character column
        // where the field ends.
        const int end = TdevListColumnEnds[std::size_t(i)] / TdevTwipsPerChar;
        const int room = end - previousEnd - 1; // one blank keeps it apart from its left neighbour
        QString v = line.values[i];
        // A value that is too long is cut to room - 1 characters plus "#", so its separating blank
        // survives.
        if (v.size() > room)
            v = v.left(room - 1) + QLatin1Char('#');
        // Values are right-aligned so that each one ends exactly at its column end.
        const int start = end - int(v.size());
        if (firstStart < 0)
            firstStart = start;
        // fields starts at column 0, so its leading blanks cover the label's space.
        fields += QString(start - previousEnd, QLatin1Char(' ')) + v;
        previousEnd = end;
    }
    QString label = line.label;
    // The label must end one blank before the first value; a longer one is cut and marked with
    // "#", or becomes just "#" when there is no room.
    const int labelRoom = firstStart - 1;
    if (label.size() > labelRoom)
        label = label.left(std::max(labelRoom - 1, 0)) + QLatin1Char('#');
    // The fields were laid out from column 0; the label takes the blanks in front of them.
    return label + fields.mid(label.size());
}

TdevListLine sampleRow(const Formats& f, const QDate& date, const TdevSample& v)
{
    // Unlike the header row from tdevStart, which passes true, a sample row passes false; its
    // values are the three sums as currency.
    return {QStringLiteral("     - ") + f.dateText(date), false,
        {f.currency(v.expense), f.currency(v.earnings), f.currency(v.div)}};
}

} // namespace

QString tdevListText(const TdevResult& r)
{
    QString out;
    for (const TdevListLine& line : r.list)
        out += lineText(line) + QLatin1Char('\n');
    return out;
}

TdevResult tdevStart(const AppState& s)
{
    TdevResult r;
    r.name = s.analysis.name;
    r.until = s.analysis.until.isValid() ? s.analysis.until : s.today();
    r.dates = tdevSampleDates(r.until);
    // A blank line, then the header with the analysis name in capitals and the three column
    // titles.
    r.list << TdevListLine {};
    r.list << TdevListLine {QStringLiteral("   ") + r.name.toUpper() + QLatin1Char(':'), true,
        {tx("Expense"), tx("Earnings", "tdev"), tx("Div.+Recp.")}};
    return r;
}

namespace {

// Every sample in one walk, all from one state of the file: each card is read once, and again only
// for a sample date its lines change. False when the walk was stopped (the run is then Cancelled).
bool sumSamples(AppState& s, TdevResult& r)
{
    // The lock spans the whole walk, so every sample comes from one state of the file.
    ReadLock lock(s, s.portfolio.filePath);
    const std::uint16_t mask = s.analysis.mask;
    // At least 1, so the progress fraction never divides by zero.
    const double lesatz = std::max(1, s.portfolio.lesatz);
    const UntilDateProbe probe(s, r.dates);
    WholePercentText progressText;
    // Only a stop during this walk counts: a -1 left from an earlier run must not end a run over a
    // file without cards.
    bool stopped = false;
    walkCards(s, [&] {
        {
            BusyPointer busy(*s.dialogs);
            // Bit k set means the card's lines change at sample date k and its totals are read
            // again up to that date; either way the card is added to every sample.
            const std::uint32_t changes = probe.changesOfCard(s);
            for (std::size_t k = 0; k < TdevSampleCount; ++k) {
                if (changes & (1u << k))
                    readCardTotals(s, earliestDate(), r.dates[k], CardText::FiguresOnly);
                addCardToSample(mask, s.card, r.samples[k]);
            }
        }
        const double fraction = double(s.card.cardStart) / lesatz;
        s.dialogs->progress(fraction, progressText.of(s.formats, fraction));
        // Reassigned for every card, so the value after the walk is the one from the last card
        // visited.
        stopped = s.card.cardStart == -1;
    });
    if (stopped)
        r.status = TdevResult::Status::Cancelled;
    return !stopped;
}

// Sample k taken: its list row, its share of the average expense and the diagram's extremes.
void addSample(const Formats& f, TdevResult& r, int k, const TdevSample& sample)
{
    r.samples[std::size_t(k)] = sample;
    // Each sample adds a 1/TdevSampleCount share, so after all of them this is the mean expense.
    r.averageExpense += sample.expense / TdevSampleCount;
    r.list << sampleRow(f, r.dates[std::size_t(k)], sample);
    for (double v : {sample.expense, 10 * sample.earnings, 10 * sample.div}) {
        // Non-finite values are kept out of the extremes, so the axis stays drawable.
        if (!std::isfinite(v))
            continue;
        r.maximum = std::max(r.maximum, v);
        r.minimum = std::min(r.minimum, v);
    }
}

// All samples taken: axis, the figures of the year, the list footer and the diagram's title.
void finish(const Formats& f, TdevResult& r)
{
    r.axis = tdevAxis(r.maximum, r.minimum);
    // The year's figures are the change from the first sample to the last.
    r.earningsOfYear = r.samples.back().earnings - r.samples.front().earnings;
    r.incomeOfYear = r.samples.back().div - r.samples.front().div;
    // Without a positive average expense the yield is TdevNoYield instead of a quotient.
    r.yield = r.averageExpense > 0 ? (r.earningsOfYear + r.incomeOfYear) / r.averageExpense : TdevNoYield;

    const QString yieldText = tx("YIELD p.a.") + QLatin1Char('=') + f.percent(r.yield);
    r.list << TdevListLine {};
    r.list << TdevListLine {QStringLiteral("     ") + tx("Year:"), false,
        {tx("avg.=") + f.currency(r.averageExpense), f.currency(r.earningsOfYear),
            f.currency(r.incomeOfYear)}};
    r.list << TdevListLine {};
    r.list << TdevListLine {QStringLiteral("   ") + yieldText, false, {}};

    // The diagram title repeats the yield text after the name in capitals.
    r.title = r.name.toUpper() + QStringLiteral(" (") + yieldText + QStringLiteral("):");
    r.untilText = QStringLiteral(" - ") + f.dateText(r.until);
}

} // namespace

TdevResult tdevOfSamples(const AppState& s, const std::array<TdevSample, TdevSampleCount>& samples)
{
    TdevResult r = tdevStart(s);
    for (int k = 0; k < TdevSampleCount; ++k)
        addSample(s.formats, r, k, samples[std::size_t(k)]);
    finish(s.formats, r);
    return r;
}

TdevResult tdev(AppState& s)
{
    TdevResult r = tdevStart(s);
    try {
        // Without an open portfolio the samples keep their initial values and are still finished;
        // a stopped walk returns early, marked Cancelled, with no sample rows or axis.
        if (s.portfolio.isOpen() && !sumSamples(s, r))
            return r;
    } catch (const NuvexError& e) {
        // The error is shown here; the result only carries the Failed status.
        s.dialogs->message(errorMessage(tx("Sub_tdev:  Error"), e), Icon::Exclamation);
        r.status = TdevResult::Status::Failed;
        return r;
    }
    // The summed samples are copied out and replayed through addSample, the same path
    // tdevOfSamples takes, which builds the rows, the average and the extremes.
    const std::array<TdevSample, TdevSampleCount> samples = r.samples;
    for (int k = 0; k < TdevSampleCount; ++k)
        addSample(s.formats, r, k, samples[std::size_t(k)]);
    finish(s.formats, r);
    return r;
}

} // namespace nuvex
