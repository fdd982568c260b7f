// The time development of a portfolio over the year up to a date.
#include "cli/ChartExport.h"
#include "cli/Command.h"
#include "cli/Console.h"
#include "cli/TextTable.h"

#include "core/analysis/TimeDevelopment.h"


#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

namespace nuvex::cli {

namespace {

// The chart names this command accepts for its chart export options.
const QStringList TdevCharts {QStringLiteral("diagram"), QStringLiteral("list")};

// A mask given in decimal or as 0x hex, 0 to 0xFFFF.
std::optional<std::uint16_t> maskArg(const QString& text)
{
    // "0x0A7F" and "0X0a7f" are read as hex, "2687" as decimal. "-1" and "65536" fail the range
    // check, and a bare "0x" is refused explicitly.
    const QString t = text.trimmed();
    bool ok = false;
    const bool hex = t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
    const qlonglong v = hex ? t.mid(2).toLongLong(&ok, 16) : t.toLongLong(&ok, 10);
    if (!ok || v < 0 || v > 0xFFFF || (hex && t.size() == 2)) {
        // The problem is reported here; the caller only returns status 1.
        fail(tx("--mask: \"%1\" is no mask (0 to 65535, or 0x0 to 0xFFFF)").arg(text));
        return std::nullopt;
    }
    return std::uint16_t(v);
}

QString isoDate(const QDate& d)
{
    // JSON dates are always ISO (yyyy-MM-dd), unlike the text output, which uses the portfolio's
    // date format.
    return d.toString(Qt::ISODate);
}

void printJson(const TdevResult& r, std::uint16_t mask)
{
    // One object per sample, TdevSampleCount of them, each paired with the date at the same index
    // of r.dates.
    QJsonArray samples;
    for (int k = 0; k < TdevSampleCount; ++k) {
        const TdevSample& v = r.samples[std::size_t(k)];
        samples.append(QJsonObject {{QStringLiteral("date"), isoDate(r.dates[std::size_t(k)])},
            {QStringLiteral("expense"), v.expense}, {QStringLiteral("earnings"), v.earnings},
            {QStringLiteral("divRecp"), v.div}});
    }
    const QJsonObject o {
        {QStringLiteral("name"), r.name},
        {QStringLiteral("mask"), int(mask)},
        {QStringLiteral("until"), isoDate(r.until)},
        {QStringLiteral("samples"), samples},
        {QStringLiteral("averageExpense"), r.averageExpense},
        {QStringLiteral("earningsOfYear"), r.earningsOfYear},
        {QStringLiteral("incomeOfYear"), r.incomeOfYear},
        {QStringLiteral("yield"), r.yield},
        {QStringLiteral("maximum"), r.maximum},
        {QStringLiteral("minimum"), r.minimum},
        {QStringLiteral("axis"),
            QJsonObject {{QStringLiteral("top"), r.axis.top}, {QStringLiteral("bottom"), r.axis.bottom},
                {QStringLiteral("step"), r.axis.step}}},
    };
    // Numbers go out as QJsonValue doubles, since QJsonObject holds no other numeric type.
    writeOut(QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Indented)));
}

void printText(Context& c, const TdevResult& r)
{
    QStringList dates;
    for (const QDate& d : r.dates)
        dates << c.s.formats.dateText(d);
    // The value labels are trimmed so their padding does not push the values out of the labelled
    // column.
    writeOut(tdevListText(r) + QLatin1Char('\n')
        + labelled({{tx("Sample dates:"), dates.join(QStringLiteral(", "))},
            {tx("Axis top:"), tdevValueLabel(r.axis.top).trimmed()},
            {tx("Axis bottom:"), tdevValueLabel(r.axis.bottom).trimmed()},
            {tx("Axis step:"), tdevValueLabel(r.axis.step).trimmed()}}));
}

int cmdTdev(Context& c, const CommandArgs& a)
{
    // Chart options are read before anything is opened, so a bad option costs no portfolio load.
    const ChartExport chart = chartExportArgs(a, TdevCharts);
    std::uint16_t mask = OneYearDevelopmentMask;
    if (auto v = a.value("--mask")) {
        auto m = maskArg(*v);
        if (!m)
            return 1;
        mask = *m;
    }
    // Defaults: the one-year mask and today's date, each replaced only by a valid option; an
    // invalid one ends the run with status 1.
    QDate until = c.s.today();
    if (auto v = a.value("--until")) {
        auto d = c.dateArg(QStringLiteral("--until"), *v);
        if (!d)
            return 1;
        until = *d;
    }
    // Both the portfolio and the chart file check must succeed before any analysis is done.
    if (!c.openPortfolio(a.positional[0]) || !chartFilesAllowed(chart, c.s.portfolio.filePath))
        return 1;
    // The analysis reads its mask, end date and name from c.s, so these must be set before tdev is
    // called. Only the default mask keeps the standard name; any other mask is shown as
    // "(Custom)".
    c.s.analysis.mask = mask;
    c.s.analysis.until = until;
    c.s.analysis.name
        = mask == OneYearDevelopmentMask ? tx("1 Year Development", "frmGrDef") : tx("(Custom)");

    const TdevResult r = tdev(c.s);
    if (!r.finished())
        return 1;
    // Chart files are written before anything is printed; if writing them fails, nothing is
    // printed and the status is 1.
    if (chart.wanted()) {
        if (!writeChartFiles(chart, r))
            return 1;
    }
    // Exactly one of the two outputs is printed: JSON with --json, text otherwise.
    if (a.has("--json"))
        printJson(r, mask);
    else
        printText(c, r);
    return 0;
}

} // namespace

QList<CommandInfo> tdevCommands()
{
    return {
        {"tdev", QStringLiteral("FILE"),
            tx("the one-year time development: list text, sample dates, axis"),
            QStringLiteral("tdev demo.nvx --until 2023-12-31 --svg year.svg"),
            OptionTable {{QStringLiteral("--mask"), QStringLiteral("M"),
                             tx("the analysis definition mask, decimal or 0x hex (default 0xA7F)")},
                {QStringLiteral("--until"), QStringLiteral("DATE"), tx("last day of the year shown (default today)")},
                jsonOption()}
                + chartExportOptions(TdevCharts),
            cmdTdev, 1},
    };
}

} // namespace nuvex::cli
