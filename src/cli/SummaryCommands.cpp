// The portfolio summary as text: what its "Clipboard Copy" puts on the clipboard.
#include "cli/Command.h"
#include "cli/Console.h"

#include "core/format/Formats.h"
#include "core/summary/Summary.h"

namespace nuvex::cli {

namespace {

// "K1" or "K1,K2", each kind 0..7.
std::optional<std::array<int, 3>> parseFlexi(const QString& text)
{
    // "1,5" gives {1, 5, 2} and "4" gives {4, 0, 1}: the third element counts the kinds given, and
    // an unset second kind stays 0. "1,2,3" has three parts and is refused. An empty text splits
    // into one empty part, which fails toInt and is refused as well.
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() > 2)
        return std::nullopt;
    std::array<int, 3> out {0, 0, int(parts.size())};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        const int k = parts[i].trimmed().toInt(&ok);
        // FlexiKindCount is an exclusive bound, so with kinds 0..7 the value 8 is refused.
        if (!ok || k < 0 || k >= FlexiKindCount)
            return std::nullopt;
        out[std::size_t(i)] = k;
    }
    return out;
}

int cmdSummary(Context& c, const CommandArgs& a)
{
    SummarySettings& o = c.s.summary;
    // Each run starts from default settings with the one-column font size, so nothing left in
    // c.s.summary from earlier work changes this output; options below only override it.
    o = SummarySettings {};
    applySummaryFontSize(o, SummarySettings::OneColumnSize);
    if (const auto v = a.value("--flexi")) {
        const auto flexi = parseFlexi(*v);
        if (!flexi)
            throw UsageError {tx("--flexi takes one or two kinds from 0 to 7, such as 4 or 1,5")};
        // Two kinds show the second flexi column.
        applySummaryFontSize(
            o, (*flexi)[2] == 2 ? SummarySettings::TwoColumnSize : SummarySettings::OneColumnSize);
        o.flexiChoice = {(*flexi)[0], (*flexi)[1]};
    }
    if (const auto v = a.value("--filter")) {
        bool ok = false;
        const int mask = v->toInt(&ok);
        // Anything but 1, 2 or 3 is a usage error, including text that toInt cannot read.
        if (!ok || mask < 1 || mask > 3)
            throw UsageError {tx("--filter takes 1, 2 or 3")};
        o.filterMask = mask;
    }
    // Read as the window reads its sort column field.
    if (const auto v = a.value("--sort"))
        o.sortColumn = normaliseSortColumn(*v, o.twoColumns(), c.s.formats);

    // The currency symbol is looked up only when the formats have none, and before the portfolio
    // is opened.
    if (c.s.formats.currencySymbol().isEmpty())
        detectCurrencySymbol(c.s.formats, c.dialogs);
    if (!c.openPortfolio(a.positional[0]))
        return 1;
    const SummaryList list = pv1(c.s);
    // A failed list has already been reported; only the exit status is left to set.
    if (list.failed)
        return 1;

    // The clipboard text line by line, written in pieces through one buffer: a big list is never
    // held twice, and little fresh memory is touched.
    constexpr qsizetype Piece = 1 << 14;
    // Once the buffer passes Piece (16384) characters it is written and emptied. The extra 256
    // reserved characters let the row that crosses the limit usually fit without the buffer
    // growing.
    const QString eol = a.has("--crlf") ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString out;
    out.reserve(Piece + 256);
    // Info line, header line, then an empty line before the first row.
    out += list.infoLine + eol + list.headerLine + eol + eol;
    for (const SummaryRow& r : list.rows) {
        out += r.text + eol;
        if (out.size() > Piece) {
            writeOut(out);
            out.truncate(0); // keeps the buffer
        }
    }
    // An empty line separates the rows from the totals line; everything left in the buffer goes
    // out in the last write.
    out += eol + summaryTotalsLine(list) + eol;
    if (a.has("--info"))
        out += summaryFileInfo(c.s, list, list.selectedRow) + eol;
    if (a.has("--quotes-date"))
        out += quotesFileNote(c.s).mid(2) + eol; // without the leading ", "
    writeOut(out);
    // Unmatched quotes are reported only when a shown flexi kind needs quotes; the second kind
    // counts only when two columns are shown.
    if (flexiNeedsQuotes(o.flexiChoice[0]) || (o.twoColumns() && flexiNeedsQuotes(o.flexiChoice[1])))
        reportUnmatchedQuotes(c);
    return 0;
}

} // namespace

QList<CommandInfo> summaryCommands()
{
    return {
        {"summary", QStringLiteral("FILE"), tx("the portfolio summary as its \"Clipboard Copy\" gives it"),
            QStringLiteral("summary demo.nvx --flexi 4,7 --sort 28"),
            {{QStringLiteral("--flexi"), QStringLiteral("K1[,K2]"),
                 tx("flexi kinds: 0 none, 1 LastPurchase, 2 Last Entry, 3 Investment, 4 Tdy'sQuote, "
                    "5 Tdy'sValue, 6 ValueDiff, 7 ValueDiff% (two kinds show two columns)")},
                {QStringLiteral("--filter"), QStringLiteral("1|2|3"), tx("1 incomplete, 2 complete, 3 all cards"),
                    {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}},
                {QStringLiteral("--sort"), QStringLiteral("C"),
                    tx("the sort column as typed into the window (1-26, 28, 34, 46, 59)")},
                {QStringLiteral("--quotes-date"), {}, tx("add the quotes file's date line")},
                {QStringLiteral("--info"), {}, tx("add the list/file information line")},
                {QStringLiteral("--crlf"), {}, tx("end lines with CR LF")}},
            cmdSummary, 1},
    };
}

} // namespace nuvex::cli
