/*
 * Holds the fixed predefined analyses of both modes and the texts of the definition and result
 * windows, each translated through tx when it is asked for. applyPredefinedAnalysis copies a list
 * entry's mask and name into AnalysisSettings and derives its from date from the until date
 * already there, so until must be set before it is called. periodRefusal is the check that decides
 * whether a period can be analysed at all.
 */
#include "core/analysis/AnalysisDefinition.h"

#include "core/AppState.h"
#include "core/format/Formats.h"
#include "core/text/Texts.h"

#include <array>

namespace nuvex {

namespace {
// Entries are in the order shown, sorted by their English text; the fields are key, English text,
// mask, fromYearBeforeUntil and fromBoxEnabled.
constexpr std::array<PredefinedAnalysis, 3> TopTenList {{
    {"dividends", "Dividends", 0x640, false, true},
    {"earnings", "Earnings", 0x5DB, false, false},
    {"investment", "Investment", 0x2DB, false, true},
}};

// The only time development entry, and the only entry whose from date is derived from the until
// date.
constexpr std::array<PredefinedAnalysis, 1> TimeDevelopmentList {{
    {"year", "1 Year Development", 0xA7F, true, false},
}};
} // namespace

QString PredefinedAnalysis::name() const
{
    // The window's name tells these apart from the same words elsewhere ("Earnings").
    const QLatin1String k(key);
    // Any key other than the three top-ten ones, the time development entry's included, gets the
    // last text.
    if (k == QLatin1String("dividends"))
        return tx("Dividends", "frmGrDef");
    if (k == QLatin1String("earnings"))
        return tx("Earnings", "frmGrDef");
    if (k == QLatin1String("investment"))
        return tx("Investment", "frmGrDef");
    return tx("1 Year Development", "frmGrDef");
}

QDate yearBefore(const QDate& until)
{
    // A fixed 365 days, not one calendar year, so across a leap day the result lands one day after
    // the same calendar date a year earlier.
    return until.addDays(-365);
}

QString periodRefusal(const AnalysisSettings& settings, const Formats& formats)
{
    // Equal dates are accepted and give a one-day period; only a from date strictly after the
    // until date is refused.
    if (settings.from <= settings.until)
        return {};
    return tx(
        "The period runs from %1 until %2: its from date lies after its until date, so no line can fall "
        "into it. Enter a from date on or before the until date.")
        .arg(formats.dateText(settings.from), formats.dateText(settings.until));
}

QDate PredefinedAnalysis::fromDate(const QDate& until) const
{
    return fromYearBeforeUntil ? yearBefore(until) : earliestDate();
}

std::span<const PredefinedAnalysis> predefinedAnalyses(bool timeDevelopment)
{
    // The flag picks which static array the span views; both stay valid for the whole program.
    if (timeDevelopment)
        return TimeDevelopmentList;
    return TopTenList;
}

const PredefinedAnalysis* findPredefinedAnalysis(QStringView key)
{
    // Top ten is searched first, then time development; keys compare without case, so "DIVIDENDS"
    // finds the dividends entry, and the returned pointer points into a static array.
    for (const bool mode : {false, true})
        for (const PredefinedAnalysis& p : predefinedAnalyses(mode))
            if (key.compare(QLatin1String(p.key), Qt::CaseInsensitive) == 0)
                return &p;
    return nullptr;
}

void applyPredefinedAnalysis(AnalysisSettings& settings, const PredefinedAnalysis& entry)
{
    // The until date is only read, to derive from; fromBoxEnabled is not copied into the settings.
    settings.mask = entry.mask;
    settings.from = entry.fromDate(settings.until);
    settings.name = entry.name();
}

QString customAnalysisName()
{
    return tx("(Custom)");
}

QString resultWindowCaption(bool timeDevelopment, const QString& path)
{
    // For example, a time development run on path P gives "Nuvex-Time Development - P".
    return (timeDevelopment ? tx("Nuvex-Time Development - ") : tx("Nuvex-Analysis - ")) + path;
}

DefinitionWindowTexts definitionWindowTexts(bool timeDevelopment)
{
    DefinitionWindowTexts t;
    t.analysisType = tx("Analysis Type");
    t.predefined = tx(" &Predefined:");
    t.custom = tx(" C&ustom:");
    t.customName = customAnalysisName();
    t.definitionPrefix = tx("Analysis Definition - ");
    t.periodFrom = tx("Analyse portfolio from");
    t.periodTo = tx("to", "frmGrDef");
    t.ok = tx("&OK");
    t.cancel = tx("&Cancel");
    t.help = tx("&Help");
    // Every box starts visible; the top-ten branch then hides ctr2 and ctr5, whose texts are empty
    // there.
    t.checkBoxVisible.fill(true);
    if (timeDevelopment) {
        t.caption = tx("Nuvex-Definition: Time Development Analysis");
        // The empty labels at positions 2 and 4 leave those rows without a label in this mode.
        t.rowLabel = {tx("EARNINGS (total from complete cards)"), tx("EXPENSE (incomplete cards)"), QString(),
            tx("DIVIDENDS+RECEIPTS (incompl. cards)"), QString()};
        t.checkBox = {tx("positive"), tx("negative lines"), tx("purchases (-)"), tx("subtract sales (+)"),
            tx("fees (-)"), tx("neg. carry-overs (-)"), tx("dividends (+)"), tx("subtract fees (-)"),
            tx("sales (+)"), tx("pos. carry-overs (+)")};
        // Time development hides the ranking choice and disables the from box, matching its from
        // date taken from the until date.
        t.rankingVisible = false;
        t.fromBoxEnabled = false;
    } else {
        t.caption = tx("Nuvex-Definition: Top Ten Analysis");
        t.rowLabel = {tx("Profit/loss from 'carry-over' lines:"), tx("Total payments for purchases:"),
            tx("Total receipts from sales:"), tx("Dividends/fees:"), tx("Analyze")};
        t.checkBox = {tx("positive"), tx("negative lines"), QString(), QString(), QString(), QString(),
            tx("positive"), tx("negative lines"), tx("complete cards"), tx("incomplete cards")};
        t.checkBoxVisible[2] = false;
        t.checkBoxVisible[5] = false;
    }
    // Set in both modes, even where the ranking is hidden, so the window always has texts to
    // place.
    t.rankingLabel = tx("Ranking order:");
    t.highestFirst = tx("highest (positive) first");
    t.smallestFirst = tx("smallest (negative) first");
    return t;
}

} // namespace nuvex
