// stats and topten: the sum statistics and the top-ten ranking of a portfolio.
#include "cli/ChartExport.h"
#include "cli/Command.h"
#include "cli/Console.h"
#include "cli/IrrOutput.h"
#include "cli/TextTable.h"

#include "core/AppState.h"
#include "core/analysis/AnalysisDefinition.h"
#include "core/analysis/PortfolioIrr.h"
#include "core/analysis/SumStatistics.h"
#include "core/analysis/TopTen.h"


#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace nuvex::cli {

namespace {

// The chart kinds topten can export. chartExportArgs parses against this list and
// chartExportOptions builds the help from it, so the accepted values and the help text always
// match.
const QStringList TopTenCharts {QStringLiteral("pie"), QStringLiteral("bar")};

// Indented JSON of the object, decoded from UTF-8 so that writeOut gets a QString.
QString jsonText(const QJsonObject& o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Indented));
}

// An analysis date option, or none when not given; false when given but no date.
bool dateOption(Context& c, const CommandArgs& a, const char* option, std::optional<QDate>& out)
{
    // An absent option leaves out untouched and counts as success. A given option goes through
    // dateArg, and out is left empty when the text is no date, so the caller can stop with exit
    // status 1.
    const auto v = a.value(option);
    if (!v)
        return true;
    out = c.dateArg(QString::fromLatin1(option), *v);
    return out.has_value();
}

// The end date is set before the file is opened, and the start is then forced to the earliest
// date, so the statistics cover everything up to --until. A bad date, a failed open or a failed
// computation gives status 1.
int cmdStats(Context& c, const CommandArgs& a)
{
    std::optional<QDate> until;
    if (!dateOption(c, a, "--until", until))
        return 1;
    if (until)
        c.s.analysis.until = *until;
    if (!c.openPortfolio(a.positional[0]))
        return 1;
    c.s.analysis.from = earliestDate();

    // Only the JSON carries the rate; the text report does not pay for it.
    const bool json = a.has("--json");
    PortfolioIrr irr;
    // pv4 calls this with the running sums. In JSON mode each card is fed to the rate with the
    // statistics' end date and that card's value, which fills irr by the time pv4 returns.
    const SumStatistics st = pv4(c.s, [&](const SumStatistics& sums) {
        if (json)
            irr.addCard(c.s.card, sums.until, sums.cardValue);
    });
    // A failed run ends with status 1 before anything is written.
    if (st.failed)
        return 1;
    const SumStatisticsTexts t = sumStatisticsTexts(c.s, st);
    const SumStatisticsLabels l = sumStatisticsLabels();

    // The JSON carries the raw numbers at the top level and the same values as displayed texts
    // under "texts", so a reader can take either. Counts are handed over as qint64.
    if (json) {
        QJsonObject texts {
            {QStringLiteral("until"), t.until},
            {QStringLiteral("incompleteCount"), t.incompleteCount},
            {QStringLiteral("sharesSum"), t.sharesSum},
            {QStringLiteral("carryOverSum"), t.carryOverSum},
            {QStringLiteral("purchasesSum"), t.purchasesSum},
            {QStringLiteral("salesSum"), t.salesSum},
            {QStringLiteral("divFeeSum"), t.divFeeSum},
            {QStringLiteral("investmentTotal"), t.investmentTotal},
            {QStringLiteral("totalValue"), t.totalValue},
            {QStringLiteral("completeCount"), t.completeCount},
            {QStringLiteral("completeBalanceSum"), t.completeBalanceSum},
        };
        // "irr" and "irrReason" are both taken from the same irr.rate() result, alongside how many
        // cards the rate counted and how many it missed.
        const QJsonObject o {
            {QStringLiteral("file"), t.path},
            {QStringLiteral("until"), st.until.toString(Qt::ISODate)},
            {QStringLiteral("cards"), st.anyCard},
            {QStringLiteral("incompleteCount"), qint64(st.incompleteCount)},
            {QStringLiteral("sharesSum"), st.sharesSum},
            {QStringLiteral("carryOverSum"), st.carryOverSum},
            {QStringLiteral("purchasesSum"), st.purchasesSum},
            {QStringLiteral("salesSum"), st.salesSum},
            {QStringLiteral("divFeeSum"), st.divFeeSum},
            {QStringLiteral("investmentTotal"), st.investmentTotal},
            {QStringLiteral("totalValue"), st.totalValue},
            {QStringLiteral("missingCount"), qint64(st.missingCount)},
            {QStringLiteral("completeCount"), qint64(st.completeCount)},
            {QStringLiteral("completeBalanceSum"), st.completeBalanceSum},
            {QStringLiteral("irr"), irrJsonValue(irr.rate())},
            {QStringLiteral("irrReason"), irrReasonJsonValue(irr.rate())},
            {QStringLiteral("irrCards"), qint64(irr.cards())},
            {QStringLiteral("irrMissing"), qint64(irr.missing())},
            {QStringLiteral("texts"), texts},
        };
        writeOut(jsonText(o));
        reportUnmatchedQuotes(c);
        return 0;
    }

    using A = TextTable::Align;
    // Labels on the left, values on the right. The first row pairs the file path with the end date
    // instead of a label and a value.
    TextTable table({A::Left, A::Right});
    table.addRow({t.path, t.until});
    // The incomplete and complete counts carry their mark before the label, so the text report
    // shows the same marks as the labels define.
    table.addRow({l.incompleteMark + QLatin1Char(' ') + l.incompleteCards, t.incompleteCount});
    table.addRow({l.sharesTotal, t.sharesSum});
    table.addRow({l.carryOverSum, t.carryOverSum});
    table.addRow({l.purchasesSum, t.purchasesSum});
    table.addRow({l.salesSum, t.salesSum});
    table.addRow({l.divFeeSum, t.divFeeSum});
    table.addRow({l.investmentTotal, t.investmentTotal});
    table.addRow({l.totalValue, t.totalValue});
    table.addRow({l.completeMark + QLatin1Char(' ') + l.completeCards, t.completeCount});
    table.addRow({l.completeBalanceSum, t.completeBalanceSum});
    writeOut(table.text());
    reportUnmatchedQuotes(c);
    return 0;
}

// A mask given as a decimal number or in hex with "0x".
std::optional<std::uint16_t> maskArg(const QString& text)
{
    // Blanks around the text are ignored, and a leading "0x" or "0X" reads the rest as hex. For
    // example, "0x1F" gives 31, while "65536", "-5" and a bare "0x" (nothing to parse) all give
    // nullopt.
    const QString t = text.trimmed();
    bool ok = false;
    const qlonglong v = t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? t.mid(2).toLongLong(&ok, 16)
                                                                               : t.toLongLong(&ok, 10);
    if (!ok || v < 0 || v > 0xFFFF)
        return std::nullopt;
    return std::uint16_t(v);
}

// Options are checked first, then c.s.analysis is filled from a predefined analysis or a raw mask
// and the period is checked. Only after that is the file opened, ranked, charted if asked, and
// printed as JSON or as a table.
int cmdTopten(Context& c, const CommandArgs& a)
{
    const auto analysis = a.value("--analysis");
    const auto maskText = a.value("--mask");
    // Exactly one of the two must be given, so giving both or neither is a usage error.
    if (analysis.has_value() == maskText.has_value())
        throw UsageError {tx("give either --analysis or --mask")};
    // --name only names a --mask analysis; a predefined one keeps its own name.
    if (analysis && a.value("--name"))
        throw UsageError {tx("--name goes with --mask")};
    // Chart options are parsed before any file is touched, so a chart-option mistake is reported
    // first.
    const ChartExport chart = chartExportArgs(a, TopTenCharts);

    AnalysisSettings& set = c.s.analysis;
    std::optional<QDate> from, until;
    // --until takes effect at once. --from is held back until the chosen analysis has set its own
    // start, so that it can then override that start.
    if (!dateOption(c, a, "--from", from) || !dateOption(c, a, "--until", until))
        return 1;
    if (until)
        set.until = *until;

    if (analysis) {
        const PredefinedAnalysis* p = findPredefinedAnalysis(*analysis);
        if (!p)
            throw UsageError {
                tx("--analysis takes dividends, earnings or investment, not %1").arg(*analysis)};
        // The ranking refuses time development analyses. It also refuses --from for an analysis
        // whose from box is off, and the message gives the same mask in hex via arg(p->mask, 0,
        // 16), for example 0x1a for mask 26.
        if (p->isTimeDevelopment())
            throw UsageError {tx("%1 is a time development analysis").arg(*analysis)};
        if (from && !p->fromBoxEnabled)
            throw UsageError {tx("%1 analyses the whole history; for a period use --mask 0x%2")
                                  .arg(p->name())
                                  .arg(p->mask, 0, 16)};
        applyPredefinedAnalysis(set, *p);
    } else {
        const auto m = maskArg(*maskText);
        if (!m)
            throw UsageError {tx("--mask: \"%1\" is no mask (0 to 65535, or 0x0 to 0xFFFF)").arg(*maskText)};
        // The time development bit is refused here just as a predefined time development analysis
        // is above.
        if (*m & AnalysisBit::TimeDevelopment)
            throw UsageError {tx("--mask: bit 11 selects the time development analysis")};
        set.mask = *m;
        // A raw mask starts at the earliest date and is named by --name or, if that is absent, by
        // the default custom name.
        set.from = earliestDate();
        set.name = a.value("--name").value_or(customAnalysisName());
    }
    if (from)
        set.from = *from;
    // A non-empty refusal text means the period cannot be used. It is reported and the command
    // ends with 1 before the portfolio is opened.
    if (const QString refusal = periodRefusal(set, c.s.formats); !refusal.isEmpty()) {
        fail(refusal);
        return 1;
    }

    // chartFilesAllowed needs the opened portfolio's path, so it is only checked after a
    // successful open.
    if (!c.openPortfolio(a.positional[0]) || !chartFilesAllowed(chart, c.s.portfolio.filePath))
        return 1;
    const TopTenResult r = topten(c.s);
    if (r.failed)
        return 1;
    const TopTenTexts t = topTenTexts(c.s, r);
    // Charts are written before any report is printed, so a failed chart write gives status 1 with
    // no report at all.
    if (chart.wanted()) {
        if (!writeChartFiles(chart, r, t))
            return 1;
    }

    if (a.has("--json")) {
        QJsonArray slots;
        // Slots run from 1 to TopTenSlots. Index 0 of value, valueText and shareText belongs to
        // the pie's REST, which goes under "rest" and not into this list.
        for (int i = 1; i <= TopTenSlots; ++i) {
            const auto k = std::size_t(i);
            slots.append(QJsonObject {
                {QStringLiteral("slot"), i},
                {QStringLiteral("value"), r.value[k]},
                {QStringLiteral("title"), withoutTrailingBlanks(r.title[k])},
                {QStringLiteral("share"), r.share(i)},
                {QStringLiteral("valueText"), t.valueText[k]},
                {QStringLiteral("shareText"), t.shareText[k]},
            });
        }
        const QJsonObject o {
            {QStringLiteral("file"), c.s.portfolio.filePath},
            {QStringLiteral("name"), r.name},
            {QStringLiteral("heading"), t.heading},
            {QStringLiteral("mask"), int(r.mask)},
            {QStringLiteral("highestFirst"), r.highestFirst()},
            {QStringLiteral("from"), r.from <= earliestDate() ? QJsonValue() : r.from.toString(Qt::ISODate)},
            {QStringLiteral("until"), r.until.toString(Qt::ISODate)},
            {QStringLiteral("period"), t.period},
            {QStringLiteral("pieSumLine"), t.pieSumLine},
            {QStringLiteral("barSumLine"), t.barSumLine},
            {QStringLiteral("rankedSum"), r.rankedSum},
            {QStringLiteral("grandSum"), r.grandSum},
            {QStringLiteral("slots"), slots},
            {QStringLiteral("rest"),
                QJsonObject {
                    {QStringLiteral("value"), r.restValue()},
                    {QStringLiteral("count"), qint64(r.restCount)},
                    {QStringLiteral("share"), r.share(0)},
                    {QStringLiteral("label"), t.pieRestLabel},
                    {QStringLiteral("valueText"), t.valueText[0]},
                    {QStringLiteral("shareText"), t.shareText[0]},
                }},
            {QStringLiteral("other"),
                QJsonObject {
                    {QStringLiteral("sum"), r.otherSum},
                    {QStringLiteral("count"), qint64(r.otherCount)},
                    {QStringLiteral("label"), t.barRestLabel},
                    {QStringLiteral("sumText"), t.otherSumText},
                }},
        };
        writeOut(jsonText(o));
        reportUnmatchedQuotes(c);
        return 0;
    }

    QString out = t.heading + QLatin1Char('\n') + t.period + QLatin1Char('\n') + t.pieSumLine
        + QLatin1Char('\n') + t.barSumLine + QStringLiteral("\n\n");
    using A = TextTable::Align;
    TextTable table({A::Right, A::Right, A::Right, A::Left});
    // The table leaves out slots whose value is 0, whereas the JSON lists every slot.
    for (int i = 1; i <= TopTenSlots; ++i) {
        const auto k = std::size_t(i);
        if (r.value[k] != 0)
            table.addRow(
                {QString::number(i), t.valueText[k], t.shareText[k], withoutTrailingBlanks(r.title[k])});
    }
    // The pie's REST (ranked sign) and the bar's REST (everything outside the slots).
    if (r.restCount > 0)
        table.addRow({QString(), t.valueText[0], t.shareText[0], t.pieRestLabel});
    // The bar's other sum has no share, so its share column stays empty.
    if (r.otherCount > 0)
        table.addRow({QString(), t.otherSumText, QString(), t.barRestLabel});
    out += table.text();
    writeOut(out);
    return 0;
}

} // namespace

// Both entries take the portfolio file as their first positional argument, which their handlers
// read as a.positional[0].
QList<CommandInfo> analysisCommands()
{
    const QString until = QStringLiteral("--until");
    return {
        {"stats", QStringLiteral("FILE"),
            tx("the sum statistics as the window shows them; the JSON adds the internal rate of return of the "
               "shares held"),
            QStringLiteral("stats demo.nvx --until 2023-12-31 --json"),
            {{until, QStringLiteral("DATE"), tx("lines up to this date (default today)")}, jsonOption()}, cmdStats,
            1},
        {"topten", QStringLiteral("FILE"), tx("the top-ten ranking: heading, period, sums, 15 slots, REST and other sums"),
            QStringLiteral("topten demo.nvx --analysis dividends --png top.png"),
            OptionTable {{QStringLiteral("--analysis"), QStringLiteral("dividends|earnings|investment"),
                             tx("a predefined analysis (or --mask)"),
                             {QStringLiteral("dividends"), QStringLiteral("earnings"), QStringLiteral("investment")}},
                {QStringLiteral("--mask"), QStringLiteral("M"),
                    tx("what is summed: the analysis definition mask, decimal or 0x hex (or --analysis)")},
                {QStringLiteral("--name"), QStringLiteral("NAME"), tx("the name of a --mask analysis")},
                {QStringLiteral("--from"), QStringLiteral("DATE"), tx("start of the period")},
                {until, QStringLiteral("DATE"), tx("end of the period (default today)")}, jsonOption()}
                + chartExportOptions(TopTenCharts),
            cmdTopten, 1},
    };
}

} // namespace nuvex::cli
