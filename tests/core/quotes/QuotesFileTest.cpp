// The quotes file: its name, how a line is read and written, and the table read once per change.
#include "core/quotes/QuotesFile.h"
#include "core/format/Cp1252.h"
#include "core/portfolio/NuvexError.h"
#include "support/CoreFixture.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace nuvex;

namespace {

// Replaces the file's content with the given bytes; the QFile closes when it leaves scope, so the
// bytes are on disk before the caller reads them. A failed open ends only this helper, not the
// calling test.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A line of the file: the title padded to 26, then the raw price and rate fields.
QByteArray quotesLine(const char* title, const char* price, const char* rate = "")
{
    QByteArray l(title);
    // Pads the title to 26 bytes so the price field starts right after the title column. For
    // example, "A" gets 25 blanks.
    l.append(26 - l.size(), ' ');
    // Price and rate go in unchanged, so callers pass them already in their 11-character widths.
    return l + price + rate;
}

QByteArray cp1252Of(const QString& text)
{
    return cp1252::encode(text);
}

} // namespace

// Each row expects that a dot within the name's last four characters ends the stem before ".txt"
// is added. A dot further back, as in "mydepot.nvx5", or one in a directory leaves the whole name
// and only appends ".txt".
TEST(QuotesFileName, OnlyADotOfTheFileNameCounts)
{
    const struct {
        const char* portfolio;
        const char* quotes;
    } rows[] = {
        {"/data/DEPOT.nvx", "/data/DEPOT.txt"},
        {"/data/DATA", "/data/DATA.txt"},
        {"/data/a.b", "/data/a.txt"}, // short extension
        {"/data/depot.2", "/data/depot.txt"},
        {"/data/x.nv", "/data/x.txt"},
        {"/data/depot.", "/data/depot.txt"},
        {"/data/my.depot.nvx", "/data/my.depot.txt"}, // only the last four characters
        {"/data/mydepot.nvx5", "/data/mydepot.nvx5.txt"},
        {"/home/me.x/DEPOT", "/home/me.x/DEPOT.txt"}, // a dot in the directory stays
        {"/home/a.b/c", "/home/a.b/c.txt"},
        {"/srv/v1.2/P", "/srv/v1.2/P.txt"},
        {"relative.nvx", "relative.txt"},
    };
    // Streams the portfolio path so a failing row names itself.
    for (const auto& r : rows)
        EXPECT_EQ(quotesFileName(QString::fromUtf8(r.portfolio)), QString::fromUtf8(r.quotes)) << r.portfolio;
}

// The price is read from the 11 characters after the 26-character title, and the rate from the
// next 11. "-.--", a missing number, a zero or blank rate and a value out of double range fall
// back to price 0 and factor 1. Blanks inside a number are skipped, while a comma, letters or a
// bare "E+" end it.
TEST(QuotesLineReading, PriceAndExchangeFactorFromTheirColumns)
{
    const struct {
        const char* name;
        QByteArray line;
        double price;
        double factor;
    } rows[] = {
        {"plain", quotesLine("A", "       45.3"), 45.3, 1},
        {"unknown price", quotesLine("A", "       -.--"), 0, 1},
        {"blanks inside a number", quotesLine("A", "    1 250.5"), 1250.5, 1},
        {"comma ends the number", quotesLine("A", "      12,50"), 12, 1},
        {"text after the number", quotesLine("A", "  45.3EUR  "), 45.3, 1},
        {"exponent", quotesLine("A", "     1E+07 "), 1e7, 1},
        {"no number", quotesLine("A", "    n/a    "), 0, 1},
        {"rate", quotesLine("A", "         20", "        1.5"), 20, 1.5},
        {"negative rate counts as positive", quotesLine("A", "         20", "       -1.5"), 20, 1.5},
        {"blank rate", quotesLine("A", "         20", "           "), 20, 1},
        {"zero rate", quotesLine("A", "         20", "          0"), 20, 1},
        {"rate unknown", quotesLine("A", "         20", "       -.--"), 20, 1},
        {"rate then remark", quotesLine("A", "         20", "          2  7 : 3"), 20, 2},
        {"field is eleven wide", quotesLine("A", "         2", "0"), 20, 1},
        {"short line", QByteArray("A                          4"), 4, 1},
        {"CR before the line feed", quotesLine("A", "         20", "          3\r"), 20, 3},
        {"plus sign", quotesLine("A", "      +12.5"), 12.5, 1},
        {"exponent without digits ends the number", quotesLine("A", "      1.5E+x"), 1.5, 1},
        {"too large for a double", quotesLine("A", "     1E+999"), 0, 1},
        {"below the smallest double", quotesLine("A", "    1E-999"), 0, 1},
        {"a subnormal double", quotesLine("A", "    1E-320"), 1e-320, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // "field is eleven wide" shows the split between the arguments does not matter: "
        // 2" plus "0" forms the price field "         20", leaving the rate empty.
        const Quote q = parseQuotesLine(r.line);
        EXPECT_DOUBLE_EQ(q.price, r.price);
        EXPECT_DOUBLE_EQ(q.factor, r.factor);
    }
    // Today's quote is price times factor: 20 × 1.5 = 30.
    EXPECT_DOUBLE_EQ((Quote {20, 1.5}).todaysQuote(), 30);
}

// Each row expects at most seven significant digits and a leading blank for a non-negative value.
// A leading zero before the point is dropped, and exponent form is used from 1E+07 up and below
// .0001. For example, 1234.5678 becomes " 1234.568" and 12345678 becomes " 1.234568E+07".
TEST(QuotesLineWriting, NumbersInTheirShortTextForm)
{
    const struct {
        float v;
        const char* text;
    } rows[] = {
        {45.3f, " 45.3"},
        {1234.5f, " 1234.5"},
        {20, " 20"},
        {0.5f, " .5"},
        {-1.25f, "-1.25"},
        {0.0001f, " .0001"},
        {0.00001f, " 1E-05"},
        {1234.5678f, " 1234.568"},
        {9999999, " 9999999"},
        {10000000, " 1E+07"},
        {12345678, " 1.234568E+07"},
        {1.0f / 3.0f, " .3333333"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(quotesNumberText(r.v), QByteArray(r.text)) << r.text;
}

// The title is padded to 26, and the price is right-aligned in 11 columns, "-.--" when 0. The rate
// column is 11 blanks when the factor is 1, and a remark is appended as given. For "Nordwerk AG"
// that is 15 blanks of padding plus 6 before " 45.3".
TEST(QuotesLineWriting, FixedColumnsWithUnknownPriceAndBlankRate)
{
    EXPECT_EQ(formatQuotesLine(QStringLiteral("Nordwerk AG"), 45.3, 1),
        QByteArray("Nordwerk AG                      45.3           "));
    EXPECT_EQ(formatQuotesLine(QStringLiteral("Nordwerk AG"), 0, 1),
        QByteArray("Nordwerk AG                      -.--           "));
    EXPECT_EQ(
        formatQuotesLine(QStringLiteral("Nordwerk AG               "), 20, 1.5, QStringLiteral("  4 : 1")),
        QByteArray("Nordwerk AG                        20        1.5  4 : 1"));
    // Titles and remarks go out in Windows-1252, one byte per character.
    EXPECT_EQ(formatQuotesLine(QString::fromUtf8("Öl & Gas €"), 1, 1),
        QByteArray("\xD6l & Gas \x80                          1           "));
    // A price whose text is wider than its column stops the run instead of shifting the columns.
    for (double tooWide : {12345678.0, -1234567.0 * 10, 1e300}) {
        // Each too-wide value has 13 characters in its text form (" 1.234568E+07",
        // "-1.234567E+07"), more than the 11-wide column. So the writer must throw NuvexError with
        // Overflow rather than return a line.
        try {
            formatQuotesLine(QStringLiteral("X"), tooWide, 1);
            // Reached only when no exception was thrown.
            ADD_FAILURE() << tooWide << " was written";
        } catch (const NuvexError& e) {
            EXPECT_EQ(e.number(), NuvexError::Overflow);
        }
    }
    // The rate column has the same width limit, so a nine-digit rate throws as well.
    EXPECT_THROW(formatQuotesLine(QStringLiteral("X"), 1, 123456789), NuvexError);
}

// Written then read back, each price must survive at float precision. The comparison casts to
// float because the writer keeps about seven significant digits; 2.5 is exact both ways.
TEST(QuotesLineWriting, WrittenLinesReadBack)
{
    for (float price : {45.3f, 0.5f, 1234.568f, 9999999.0f, 0.0001f, 1e7f}) {
        const QByteArray line = formatQuotesLine(QStringLiteral("T"), price, 2.5);
        const Quote q = parseQuotesLine(line);
        EXPECT_EQ(float(q.price), price) << line.constData();
        EXPECT_EQ(q.factor, 2.5);
    }
}

// Fixture supplying path() for scratch files and the state used by lookupQuote.
class QuotesTableTest : public test::CoreFixture { };

TEST_F(QuotesTableTest, FirstLineWithTheExactTitleWins)
{
    const QString file = path(QStringLiteral("q.txt"));
    // The file mixes CR LF and LF line ends, has two header lines, and repeats "Nordwerk AG" three
    // times. It also holds a Windows-1252 title and an unpadded line that starts with a known
    // title, and its last line has no line end.
    writeBytes(file,
        "***header\r\n|-CARD-TITLE-\r\n" + quotesLine("Nordwerk AG", "       45.3") + "\r\n"
            + quotesLine("NORDWERK AG", "       99") + "\r\n" + quotesLine("Nordwerk AG", "       11")
            + "\r\n" + quotesLine("Bank", "       -.--", "        1.5") + "\n"
            + quotesLine("\xD6lwerk", "  7") + "\r\n" + "Nordwerk AG 12\r\n"
            + quotesLine("Last", "          8"));
    const QuotesTable t = QuotesTable::read(file);
    ASSERT_TRUE(t.exists());
    // Pads the title to 26 characters so it matches the title column exactly; returns nullopt when
    // no line matches.
    const auto price = [&](const char* title) -> std::optional<double> {
        const auto q = t.lookup(QString::fromLatin1(title).leftJustified(26));
        return q ? std::optional<double>(q->price) : std::nullopt;
    };
    // The first of the three "Nordwerk AG" lines wins (45.3), not the later 11 or the unpadded
    // "Nordwerk AG 12".
    EXPECT_EQ(price("Nordwerk AG"), 45.3);
    EXPECT_EQ(price("NORDWERK AG"), 99);
    EXPECT_EQ(price("nordwerk ag"), std::nullopt); // case counts
    EXPECT_EQ(price(" Nordwerk AG"), std::nullopt);
    EXPECT_EQ(price("Bank"), 0);
    // An unpadded QString key is found too, so lookup pads short keys itself; with "-.--", the
    // price stays 0 while the rate column still gives 1.5.
    EXPECT_EQ(t.lookup(QStringLiteral("Bank"))->factor, 1.5);
    // The single byte in the file is read as Windows-1252, so the Unicode title "Ölwerk" finds it.
    EXPECT_EQ(t.lookup(QString::fromUtf8("Ölwerk"))->price, 7);
    EXPECT_EQ(price("Last"), 8);
    EXPECT_EQ(price("***header"), std::nullopt);

    // A missing file gives a table that reports no file and answers every look-up with nothing,
    // rather than failing.
    EXPECT_FALSE(QuotesTable::read(path(QStringLiteral("missing.txt"))).exists());
    EXPECT_FALSE(QuotesTable::read(path(QStringLiteral("missing.txt"))).lookup(QStringLiteral("Bank")));
}

// A large file: every title is found, the first of two equal titles wins, other titles are not.
TEST_F(QuotesTableTest, EveryTitleOfALargeFileIsFound)
{
    QByteArray bytes = "***header\r\n|-CARD-TITLE-\r\n";
    // Titles are "Security 0" to "Security 19999", each with its number as price, right-aligned in
    // 11.
    for (int k = 0; k < 20000; ++k)
        bytes += quotesLine(QStringLiteral("Security %1").arg(k).toLatin1().constData(),
                     QByteArray::number(k).rightJustified(11).constData())
            + "\r\n";
    // A second "Security 7" with price -1 comes last; the check below still expects 7, so the
    // first line keeps winning.
    bytes += quotesLine("Security 7", "         -1") + "\r\n";
    const QuotesTable t = QuotesTable::fromBytes(bytes);
    for (int k = 0; k < 20000; ++k) {
        const auto q = t.lookup(QStringLiteral("Security %1").arg(k));
        // ASSERT stops at the first missing title, so one fault does not flood the output with
        // 20000 failures.
        ASSERT_TRUE(q) << k;
        ASSERT_EQ(q->price, k);
    }
    EXPECT_FALSE(t.lookup(QStringLiteral("Security 20000")));
    // lookupBytes takes the raw 26-byte key without padding. The unpadded "Security 1" is a prefix
    // of titles such as "Security 10" yet matches none of them.
    EXPECT_FALSE(t.lookupBytes("Security 1"));
    // A copied table must answer like the original.
    const QuotesTable copy = t;
    EXPECT_EQ(copy.lookup(QStringLiteral("Security 19999"))->price, 19999);
}

// A walk that keeps a hint finds what a look-up without one finds, whatever the order of the
// file, equal titles, short lines or a key that runs across a line end.
TEST_F(QuotesTableTest, HintedLookupsAgreeWithPlainOnes)
{
    const QByteArray a = quotesLine("A", "          1"), b = quotesLine("B", "          2"),
                     b2 = quotesLine("B", "         22"), c = quotesLine("C", "          3");
    // A 26-byte key ("Bank\n" plus 21 x's) that occurs in the "key across a line end" file only by
    // running over the line end after "Bank".
    const QByteArray acrossLineEnd = QByteArray("Bank\n") + QByteArray(21, 'x');
    struct Case {
        const char* name;
        QByteArray file;
        QList<QByteArray> keys;
    };
    const Case cases[] = {
        { "in order", a + "\r\n" + b + "\r\n" + c, { "A", "B", "C", "A", "C" } },
        { "reversed", c + "\r\n" + b + "\r\n" + a + "\r\n", { "A", "B", "C" } },
        { "equal titles one after the other", a + "\r\n" + b + "\r\n" + b2 + "\r\n" + c,
            { "A", "B", "B", "C", "B" } },
        { "short lines between", a + "\r\nshort\r\n" + b + "\n\n" + c, { "A", "B", "C" } },
        { "key across a line end", quotesLine("Z", "          9") + "\nBank\n" + QByteArray(30, 'x'),
            { "Z", acrossLineEnd, "Z" } },
    };
    for (const Case& k : cases) {
        const QuotesTable t = QuotesTable::fromBytes(k.file);
        QuotesHint hint;
        for (const QByteArray& key : k.keys) {
            // Pads short keys to the 26-byte title width; the line-end key is already 26 bytes and
            // stays as it is.
            const QByteArray key26 = key.size() < 26 ? key + QByteArray(26 - key.size(), ' ') : key;
            const auto plain = t.lookupBytes(key26);
            // One hint is kept across all keys of a case, so each look-up starts from where the
            // previous one left off. The key lists go back and forth ("A", "C", "A") to test this.
            const auto hinted = t.lookupBytes(key26, &hint);
            ASSERT_EQ(bool(hinted), bool(plain)) << k.name << ": " << key.constData();
            if (plain) {
                EXPECT_EQ(hinted->price, plain->price) << k.name << ": " << key.constData();
            }
        }
    }
}

// With the portfolio at depot.nvx, look-ups use depot.txt beside it, following quotesFileName.
// Each step checks that the table is re-read after the file appears, changes or disappears.
TEST_F(QuotesTableTest, LookupFollowsTheOpenPortfolioAndChangesOfItsFile)
{
    state.portfolio.filePath = path(QStringLiteral("depot.nvx"));
    const QString file = path(QStringLiteral("depot.txt"));
    const QString title = QStringLiteral("Nordwerk AG").leftJustified(26);
    EXPECT_FALSE(lookupQuote(state, title));

    writeBytes(file, quotesLine("Nordwerk AG", "       45.3") + "\r\n");
    ASSERT_TRUE(lookupQuote(state, title));
    EXPECT_EQ(lookupQuote(state, title)->price, 45.3);

    writeBytes(file, quotesLine("Nordwerk AG", "      145.3", "          2") + "\r\n");
    // 145.3 × 2 = 290.6, proving the new line, not the cached 45.3, is used.
    EXPECT_EQ(lookupQuote(state, title)->todaysQuote(), 290.6);

    // Rewritten in place at once with the same size: still read again.
    writeBytes(file, quotesLine("Nordwerk AG", "      145.4", "          2") + "\r\n");
    // The new line has the same length as the old one, so a change check based only on size would
    // miss it; 145.4 × 2 = 290.8.
    EXPECT_EQ(lookupQuote(state, title)->todaysQuote(), 290.8);

    QFile::remove(file);
    EXPECT_FALSE(lookupQuote(state, title));
}

// Linux editors save UTF-8: a title with umlauts is found whatever the file's encoding, and the
// price and rate columns count characters, not bytes.
TEST_F(QuotesTableTest, BothEncodingsFindTitlesWithUmlauts)
{
    const QString umlauts = QString::fromUtf8("Müller Öl & Gaß AG");
    // The line in characters: title padded to 26, price, exchange rate.
    const QString line = umlauts.leftJustified(26) + QStringLiteral("       45.3        1.5");
    const QString plain = QStringLiteral("Nordwerk AG").leftJustified(26) + QStringLiteral("         12");
    const QByteArray header = "***Temporary Nuvex file\r\n|-CARD-TITLE-------------||-PRICE---|[-EXCHG-R-]\r\n";
    const struct {
        const char* name;
        QByteArray file;
        bool umlautsFound;
    } rows[] = {
        {"UTF-8", header + line.toUtf8() + "\r\n" + plain.toUtf8() + "\r\n", true},
        {"UTF-8 with byte-order mark", "\xEF\xBB\xBF" + line.toUtf8() + "\n" + plain.toUtf8() + "\n", true},
        {"UTF-8, lines ended by LF", header + line.toUtf8() + "\n" + plain.toUtf8(), true},
        {"Windows-1252", header + cp1252Of(line) + "\r\n" + cp1252Of(plain) + "\r\n", true},
        // Not valid UTF-8 as a whole: Windows-1252, so the UTF-8 line is no card's.
        {"mixed", header + cp1252Of(plain) + " \xE4\r\n" + line.toUtf8() + "\r\n", false},
        {"invalid UTF-8", header + line.toUtf8() + "\r\n" + cp1252Of(plain) + "\xC3\r\n", false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const QuotesTable t = QuotesTable::fromBytes(r.file);
        const auto q = t.lookup(umlauts.leftJustified(26));
        ASSERT_EQ(bool(q), r.umlautsFound);
        if (q) {
            EXPECT_EQ(q->price, 45.3);
            EXPECT_EQ(q->factor, 1.5);
        }
        // The ASCII title is found in every encoding, including the two read as Windows-1252.
        ASSERT_TRUE(t.lookup(QStringLiteral("Nordwerk AG")));
        EXPECT_EQ(t.lookup(QStringLiteral("Nordwerk AG"))->price, 12);
    }
    // A character Windows-1252 lacks stands for '?', as a title typed with it is stored.
    const QuotesTable greek
        = QuotesTable::fromBytes(QString::fromUtf8("Alpha \u03B1 Fonds").leftJustified(26).toUtf8() + "  7\r\n");
    ASSERT_TRUE(greek.lookup(QStringLiteral("Alpha ? Fonds")));
    EXPECT_EQ(greek.lookup(QStringLiteral("Alpha ? Fonds"))->price, 7);
}

// Each row expects a quote line to carry a number or "-.--" in the price column right after the
// 26-character title, even a short one like "  7". Text, a blank price with a rate set, an empty
// price, unpadded lines and the header lines do not count.
TEST(QuotesLineKinds, AQuoteLineHasAPriceOrUnknownInItsColumn)
{
    const struct {
        QByteArray line;
        bool quote;
    } rows[] = {
        {quotesLine("A", "       45.3"), true},
        {quotesLine("A", "       -.--"), true},
        {quotesLine("A", "        -.5"), true},
        {quotesLine("A", "    1 250.5\r"), true},
        {quotesLine("A", "  7"), true},
        {quotesLine("A", "       n/a"), false},
        {quotesLine("A", "           ", "        1.5"), false},
        {quotesLine("A", ""), false},
        {"Nordwerk AG 45.30", false},
        {"***Temporary Nuvex file of specified stock quotes.  Decimal symbol always '.'!", false},
        {"|-CARD-TITLE-------------||-PRICE---|[-EXCHG-R-]", false},
        {"***Tempor\xE4re Nuvex Tageskursdatei.  Dezimalzeichen immer '.'!", false},
    };
    // Streams the line so a failing row names itself.
    for (const auto& r : rows)
        EXPECT_EQ(isQuoteLine(r.line), r.quote) << r.line.constData();
}

TEST_F(QuotesTableTest, LinesOfNoCardAreCountedAndTheFirstNamed)
{
    // The two header lines, the free note and the empty line are not quote lines, so they are not
    // counted below.
    QByteArray file = "***Temporary Nuvex file of specified stock quotes.\r\n"
                      "|-CARD-TITLE-------------||-PRICE---|[-EXCHG-R-]\r\n"
                      "a note of my own\r\n\r\n";
    file += quotesLine("Nordwerk AG", "       45.3") + "\r\n";
    file += quotesLine("nordwerk ag", "       45.3") + "\r\n"; // case counts
    file += quotesLine("Nordwerk AG", "       46") + "\r\n"; // a second line of a card
    file += quotesLine("Gone", "       -.--") + "\r\n";
    for (int k = 1; k <= 5; ++k)
        file += quotesLine(QByteArray("Old ").append(QByteArray::number(k)).constData(), "  1") + "\r\n";
    const QuotesTable t = QuotesTable::fromBytes(file);
    // Card titles are handed over as one byte string of 26-byte blocks.
    const QByteArray titles = QByteArray("Zeta").leftJustified(26) + QByteArray("Nordwerk AG").leftJustified(26);
    const UnmatchedLines u = t.unmatched(titles);
    // The 7 are "nordwerk ag", "Gone" and "Old 1" to "Old 5". The second "Nordwerk AG" line
    // matches a card and is not counted.
    EXPECT_EQ(u.count, 7);
    // Only the first five unmatched titles are named; the rest show up in the text as "and 2
    // more".
    EXPECT_EQ(u.first, QStringList({QStringLiteral("nordwerk ag"), QStringLiteral("Gone"), QStringLiteral("Old 1"),
                           QStringLiteral("Old 2"), QStringLiteral("Old 3")}));
    EXPECT_EQ(unmatchedLinesText(u),
        QStringLiteral("7 lines of the 'Today's Quotes' file match no card title (their first 26 characters "
                       "must equal the title exactly): \"nordwerk ag\", \"Gone\", \"Old 1\", \"Old 2\", \"Old 3\" and 2 more."));

    const UnmatchedLines one = QuotesTable::fromBytes(quotesLine("Gone", "  1")).unmatched(titles);
    // A single line switches the text to the singular and drops the "more" part.
    EXPECT_EQ(unmatchedLinesText(one),
        QStringLiteral("1 line of the 'Today's Quotes' file matches no card title (its first 26 characters "
                       "must equal the title exactly): \"Gone\"."));
    const QByteArray withGone = titles + QByteArray("Gone").leftJustified(26);
    // Adding "Gone" as a 26-byte block removes it from the count: 7 − 1 = 6.
    EXPECT_EQ(t.unmatched(withGone).count, 6);
    // An empty table has no unmatched lines, and the text for none is empty.
    EXPECT_EQ(unmatchedLinesText(QuotesTable().unmatched(titles)), QString());
}
