// Cards in and out as text: copy, paste, export; and the currency conversion of a whole file.
#include "cli/Command.h"
#include "cli/Console.h"
#include "cli/CardJson.h"
#include "cli/Json.h"

#include "core/portfolio/CardMath.h"
#include "core/card/CardText.h"
#include "core/portfolio/CardFile.h"
#include "core/portfolio/FileOps.h"
#include "core/tools/Conversion.h"

#include <QFile>
#include <QFileInfo>

namespace nuvex::cli {

namespace {

int cmdCopy(Context& c, const CommandArgs& a)
{
    // cardSegment sets cardStart, which readCard then loads into c.s.card; it needs the portfolio
    // open first.
    if (!c.openPortfolio(a.positional[0]) || !c.cardSegment(a.positional[1]))
        return 1;
    readCard(c.s);
    // The totals are computed before copyKeyData builds the text from the card state.
    computeTotals(c.s);
    writeOut(copyKeyData(c.s));
    return 0;
}

int cmdPaste(Context& c, const CommandArgs& a)
{
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly)) {
        fail(tx("standard input") + QLatin1Char('\n') + tx("cannot be read: ") + in.errorString());
        return 1;
    }
    // A card text is small; a source without end (a device) stops here.
    constexpr qint64 MaxCardText = qint64(16) << 20;
    // Asking for one byte more than the limit tells a text of exactly 16 MiB (16777216 bytes) from
    // a longer one.
    const QByteArray bytes = in.read(MaxCardText + 1);
    if (bytes.size() > MaxCardText) {
        fail(tx("standard input") + QLatin1Char('\n') + tx("cannot be read: ") + tx("more than %1 MiB").arg(MaxCardText >> 20));
        return 1;
    }
    const QString text = QString::fromUtf8(bytes);
    // Standard input is read whole before the write lock is taken, so the file is never held
    // locked while waiting for input.
    if (!c.openPortfolio(a.positional[0], Context::Access::Write))
        return 1;
    // The check comes after opening so that the message goes through the dialogs like the core's
    // own messages.
    if (text.isEmpty()) {
        c.dialogs.message(tx("Clipboard contains no text information !"), Icon::Exclamation);
        return 1;
    }
    // A card cut short by an incompatibility is not stored: the text needs mending first.
    if (!pasteCardText(c.s, text))
        return 1;
    // The segment is printed only once speichern has succeeded; a failed save ends with exit code
    // 1 and prints nothing.
    if (!speichern(c.s))
        return 1;
    // The segment number comes from cardStart as it stands after the paste and the save.
    writeOut(QString::number(c.segmentNumber(c.s.card.cardStart)) + QLatin1Char('\n'));
    return 0;
}

int cmdConvert(Context& c, const CommandArgs& a)
{
    // The file is not opened through the Context: convertAmounts gets the absolute path and the
    // factor as text, and only the Converted result gives exit code 0.
    const QString file = QFileInfo(a.positional[0]).absoluteFilePath();
    return convertAmounts(c.s, file, a.positional[1]) == ConversionResult::Converted ? 0 : 1;
}

// A field of a comma-separated line, quoted where the reader would otherwise change it.
QString csvField(const QString& text)
{
    // Quoted where CsvReader would change the text: a leading '#' makes a comment line, leading or
    // trailing blanks are trimmed, and a comma, a quote or a line break would split it. For
    // example, say "hi" becomes "say ""hi""".
    bool quote = text.startsWith(QLatin1Char('#')) || text != text.trimmed();
    for (const QChar ch : text)
        quote = quote || ch == QLatin1Char(',') || ch == QLatin1Char('"') || ch == QLatin1Char('\n')
            || ch == QLatin1Char('\r');
    if (!quote)
        return text;
    QString q = text;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString csvLine(const QStringList& fields)
{
    QStringList out;
    for (const QString& f : fields)
        out << csvField(f);
    return out.join(QLatin1Char(',')) + QLatin1Char('\n');
}

QString isoDate(const CardLine& l)
{
    // A day, month and year that make no valid date, such as all zeros, give "?".
    const QDate d(l.year, l.month, l.day);
    return d.isValid() ? d.toString(Qt::ISODate) : QStringLiteral("?");
}

// Rows that `import` reads back (title,type,date,quantity,amount,comment); the totals of each
// card follow its rows as a "#totals" line, which `import` skips.
void exportCsv(Context& c)
{
    // The second header line begins with '#', so the reader passes over it as a comment, as it
    // does each "#totals" row.
    QString out = QStringLiteral("title,type,date,quantity,amount,comment\n"
                                 "#totals,title,sharesTotal,avgPrice,cardBalance,purchasesTotal,salesTotal,"
                                 "divFeeTotal,carryOverTotal,yieldPa\n");
    writeOut(out);
    walkCards(c.s, [&] {
        // readCard loads the card at the cardStart that walkCards stands on; computeTotals then
        // fills the totals fields printed below.
        readCard(c.s);
        computeTotals(c.s);
        const CurrentCard& card = c.s.card;
        const QString title = withoutTrailingBlanks(card.cardTitle);
        QString text;
        // The card's lines run from index 1 to zend inclusive.
        for (int i = 1; i <= card.zend; ++i) {
            const CardLine& l = card.line[i];
            // A carry-over line keeps only its amount; date and quantity stay empty.
            const bool carry = l.type == LineType::CarryOver;
            text += csvLine({title, QString(QLatin1Char(typeCode(l.type))), carry ? QString() : isoDate(l),
                carry ? QString() : c.number(l.qty), c.number(l.amount), l.comment});
        }
        // One physical line, whatever the title holds.
        QString flatTitle = title;
        // The reader passes over a '#' line up to the first line break without regard to quotes,
        // so a break in a quoted title would turn the rest into a data row.
        flatTitle.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        text += QStringLiteral("#totals,")
            + csvLine({flatTitle, c.number(card.sharesTotal), c.number(card.avgPrice),
                c.number(card.cardBalance), c.number(card.purchasesTotal), c.number(card.salesTotal),
                c.number(card.divFeeTotal), c.number(card.carryOverTotal), c.number(card.yieldPa)});
        // Each card is written as soon as it is done, so the output grows card by card; a failed
        // write throws OutputError out of the walk.
        writeOut(text);
    });
}

void exportJson(Context& c)
{
    // Unlike the CSV, the JSON document is built whole in memory and written once at the end.
    JsonWriter j;
    j.beginObject();
    j.field("file", c.s.portfolio.filePath);
    j.field("version", c.s.portfolio.fileVersion);
    j.key("cards");
    j.beginArray();
    walkCards(c.s, [&] {
        readCard(c.s);
        computeTotals(c.s);
        writeCardJson(j, c.s.card, c.s.portfolio.segmentSize, true);
    });
    j.endArray();
    j.endObject();
    writeOut(j.text());
}

int cmdExport(Context& c, const CommandArgs& a)
{
    const bool csv = a.has("--csv");
    // Equal flags mean both or neither were given; either way this is a usage error (exit code 2).
    if (csv == a.has("--json"))
        throw UsageError {tx("give one of --csv and --json")};
    if (!c.openPortfolio(a.positional[0]))
        return 1;
    csv ? exportCsv(c) : exportJson(c);
    return 0;
}

} // namespace

QList<CommandInfo> exchangeCommands()
{
    // The last number is how many positional arguments a command needs; maxPositional keeps its
    // default, so none more are taken.
    return {
        {"copy", QStringLiteral("FILE SEGMENT"), tx("a card as clipboard text (CR LF)"),
            QStringLiteral("copy demo.nvx 1 > card.txt"), {}, cmdCopy, 2},
        {"paste", QStringLiteral("FILE < TEXT"), tx("a new card from clipboard text; prints its segment"),
            QStringLiteral("paste demo.nvx < card.txt"), {}, cmdPaste, 1},
        {"convert", QStringLiteral("FILE FACTOR"),
            tx("multiply every amount by FACTOR, keeping a backup whose name ends in ~"),
            QStringLiteral("convert demo.nvx 0.5"), {}, cmdConvert, 2},
        {"export", QStringLiteral("FILE --csv|--json"),
            tx("every card with its lines and totals (the CSV reads back with import)"),
            QStringLiteral("export demo.nvx --csv > cards.csv"),
            {{QStringLiteral("--csv"), {}, tx("comma-separated rows")}, jsonOption(tx("a JSON document"))},
            cmdExport, 1},
    };
}

} // namespace nuvex::cli
