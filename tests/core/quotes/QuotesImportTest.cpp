// Import of quotes from a source text: settings, sets of lines, the quote read from the right and
// the exact and best match with their remarks.
#include "core/quotes/QuotesImport.h"
#include "core/quotes/QuotesSource.h"
#include "support/CoreFixture.h"

#include <QFile>

#include <algorithm>

#include <gtest/gtest.h>

using namespace nuvex;

namespace {

// Decodes the literal as UTF-8 and groups its lines into sets of the given size.
QList<SourceSet> setsOf(const char* text, int lines = 1)
{
    return sourceSets(QString::fromUtf8(text), lines);
}

// Exact-match settings taking the key from title positions from to to, normalised as the window
// would.
ImportSettings exact(int from, int to, bool debug = false)
{
    ImportSettings s;
    s.exactFrom = QString::number(from);
    s.exactTo = QString::number(to);
    s.debug = debug;
    s.normalise();
    return s;
}

// Best-match settings comparing the title up to position until.
ImportSettings best(int until = 36, bool debug = false)
{
    ImportSettings s;
    s.exactMatch = false;
    s.untilChar = QString::number(until);
    s.debug = debug;
    s.normalise();
    return s;
}

// A title with a key at positions 20-24, as cards that carry a security number are titled.
QString titleWithKey(const char* name, const char* key)
{
    // Pads the name to 19 characters so the key starts at position 20. For example, "12345" fills
    // positions 20-24, the default exact range.
    return QString::fromLatin1(name).leftJustified(19) + QString::fromLatin1(key);
}

// Settings as typed into the window, before they are normalised.
ImportSettings raw(const char* itn, const char* nol, const char* from, const char* to, const char* clc)
{
    // Fields are set as raw strings, left unnormalised so the test can normalise them.
    ImportSettings s;
    s.trailingNumbers = QString::fromLatin1(itn);
    s.linesPerSet = QString::fromLatin1(nol);
    s.exactFrom = QString::fromLatin1(from);
    s.exactTo = QString::fromLatin1(to);
    s.untilChar = QString::fromLatin1(clc);
    return s;
}

// Fixture supplying path() for scratch files and setLanguage.
class QuotesImport : public test::CoreFixture { };

} // namespace

// Each row expects these rules. Signs and blanks are dropped, and text that is not a number
// becomes 0. Lines per set of 0 becomes 1, and positions are clamped to 1-26 and put in order. The
// until character is rounded up to a multiple of three, then only its last two digits are kept:
// 100 → 102 → "02" and 299 → 300 → "00". Trailing numbers keeps one digit.
TEST(ImportSettingsTest, NormalisedAsTheWindowRewritesThem)
{
    const struct {
        const char* name;
        ImportSettings in;

        const char* itn;
        const char* nol;
        const char* from;
        const char* to;
        const char* clc;
    } rows[] = {
        {"start values", ImportSettings {}, "0", "1", "20", "25", "36"},
        {"signs dropped", raw("-3", "-2", "5", "7", "-12"), "3", "2", "5", "7", "12"},
        {"not numbers", raw("x", "", "a", "", "?"), "0", "1", "1", "1", "0"},
        {"zero lines become one", raw("0", "0", "1", "26", "0"), "0", "1", "1", "26", "0"},
        {"positions clamped", raw("0", "1", "0", "99", "36"), "0", "1", "1", "26", "36"},
        {"positions swapped", raw("0", "1", "25", "20", "36"), "0", "1", "20", "25", "36"},
        {"negative position", raw("0", "1", "-4", "3", "36"), "0", "1", "1", "3", "36"},
        {"groups of three", raw("0", "1", "20", "25", "37"), "0", "1", "20", "25", "39"},
        {"group rounding keeps multiples", raw("0", "1", "20", "25", "3"), "0", "1", "20", "25", "3"},
        {"one character", raw("0", "1", "20", "25", "1"), "0", "1", "20", "25", "3"},
        {"last digits kept", raw("12", "123", "20", "25", "100"), "2", "23", "20", "25", "02"},
        {"last two digits as they stand", raw("0", "105", "20", "25", "299"), "0", "05", "20", "25", "00"},
        {"last two digits zero", raw("0", "100", "20", "25", "36"), "0", "1", "20", "25", "36"},
        {"blanks in numbers", raw(" 4 ", " 1 2", " 2 0", "25", " 3 6"), "4", "12", "20", "25", "36"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ImportSettings s = r.in;
        s.normalise();
        EXPECT_EQ(s.trailingNumbers, QLatin1String(r.itn));
        EXPECT_EQ(s.linesPerSet, QLatin1String(r.nol));
        EXPECT_EQ(s.exactFrom, QLatin1String(r.from));
        EXPECT_EQ(s.exactTo, QLatin1String(r.to));
        EXPECT_EQ(s.untilChar, QLatin1String(r.clc));
        // Normalising must never touch the decimal sign.
        EXPECT_EQ(s.decimalSign, r.in.decimalSign);
    }
}

// Each row expects a line end to become two blanks, while a last line without one gets none. Tabs,
// double quotes and semicolons each become one blank, and commas stay. A final set may be short,
// and empty text gives no sets.
TEST(SourceSetsTest, LinesJoinedIntoSetsWithLineEndsAsTwoBlanks)
{
    const struct {
        const char* name;
        const char* text;
        int lines;
        std::vector<const char*> sets;
    } rows[] = {
        {"CR LF", "a 1\r\nb 2\r\n", 1, {"a 1  ", "b 2  "}},
        {"LF alone keeps the last character", "a 1\nb 2\n", 1, {"a 1  ", "b 2  "}},
        {"last line without end", "a 1\r\nb 2", 1, {"a 1  ", "b 2"}},
        {"lone CR ends a line too", "a 1\rb 2\r", 1, {"a 1  ", "b 2  "}},
        {"tabs, quotes, semicolons", "\"X\";1\t2\r\n", 1, {" X  1 2  "}},
        {"commas stay", "X,1,2\r\n", 1, {"X,1,2  "}},
        {"two lines per set", "Nordwerk AG\r\n45.30\r\nBank\r\n80.10\r\n", 2,
            {"Nordwerk AG  45.30  ", "Bank  80.10  "}},
        {"odd count leaves a short set", "A\r\n1\r\nB\r\n", 2, {"A  1  ", "B  "}},
        {"empty lines are lines", "\r\n\r\nA 1\r\n", 1, {"  ", "  ", "A 1  "}},
        {"empty text", "", 1, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        QStringList texts;
        for (const SourceSet& s : setsOf(r.text, r.lines)) {
            texts << s.text;
            // Each set carries a lowercase copy of its text for case-blind matching.
            EXPECT_EQ(s.lower, s.text.toLower());
        }
        QStringList want;
        for (const char* t : r.sets)
            want << QString::fromUtf8(t);
        EXPECT_EQ(texts, want);
    }
}

TEST(SourceSetsTest, Utf8WhenValidOtherwiseWindows1252)
{
    EXPECT_EQ(decodeSource("M\xC3\xBCller AG 12.5"), QString::fromUtf8("Müller AG 12.5"));
    // A UTF-8 byte-order mark is dropped.
    EXPECT_EQ(decodeSource("\xEF\xBB\xBFM\xC3\xBCller"), QString::fromUtf8("Müller"));
    // Bytes that are not valid UTF-8 are read as Windows-1252: 0xFC is "ü" and 0x80 is "€".
    EXPECT_EQ(decodeSource("M\xFCller \x80 12.5"), QString::fromUtf8("Müller € 12.5"));
    EXPECT_EQ(decodeSource("plain"), QStringLiteral("plain"));
}

// Each row expects numbers to be counted from the right end, skipping trailing of them before
// taking the quote. The first token never counts, and words are passed over. With a "," sign,
// points and marks become blanks, so "12.05.2004" becomes three numbers. A token such as
// "80.10EUR" gives its leading value, and no number found gives 0.
TEST(QuoteFromRightTest, NumbersCountedFromTheRightEnd)
{
    const struct {
        const char* name;
        const char* text;
        const char* sign;
        int trailing;
        float quote;
    } rows[] = {
        {"last number", "Nordwerk AG  Hamburg 45.30 +1.2  ", ".", 0, 1.2f},
        {"one number after the quote", "Nordwerk AG  Hamburg 45.30 +1.2  ", ".", 1, 45.3f},
        {"decimal comma, marks blanked", "NORDWERK;44,10;45,30;+1,2%  ", ",", 1, 45.3f},
        {"decimal comma, first of three", "NORDWERK;44,10;45,30;+1,2%  ", ",", 2, 44.1f},
        {"a date after the quote", "Nordwerk 45,30 12.05.2004  ", ",", 3, 45.3f},
        {"comma blanked with a point sign", "Bank 1,234.50  ", ".", 0, 234.5f},
        {"no line end", "Bank 80.10", ".", 0, 80.1f},
        {"words are no numbers", "Bank 80.10 EUR heute", ".", 0, 80.1f},
        {"zero is a number", "Bank 80.10 0.00", ".", 0, 0},
        {"zero passed over", "Bank 80.10 0", ".", 1, 80.1f},
        {"leading value of a token", "Bank 80.10EUR  ", ".", 0, 80.1f},
        {"first token never counts", "45.30", ".", 0, 0},
        {"first token never counts after others", "45.30 abc", ".", 0, 0},
        {"no number at all", "Nordwerk AG Hamburg  ", ".", 0, 0},
        {"not enough numbers", "Bank 1 2", ".", 5, 0},
        {"percent and ampersand", "A&B 12.5% ", ".", 0, 12.5f},
        {"other decimal sign", "Bank 80'10  ", "'", 0, 80.1f},
        {"negative quote", "Bank -3.5  ", ".", 0, -3.5f},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_FLOAT_EQ(
            quoteFromRight(QString::fromUtf8(r.text), QString::fromUtf8(r.sign), r.trailing), r.quote);
    }
}

// Rows expect the key to be title positions from-to, trimmed and lowercased, and each set
// containing it to be counted. The quote comes from the last such set, and "!!" marks more than
// one. With "twice", the last set "nordwerk ag 12345 46.10 +1.0 Xetra" gives its last number, 1.0.
TEST_F(QuotesImport, ExactMatchCountsOccurrencesAndTakesTheLastQuote)
{
    const auto sets = setsOf("Nordwerk 12345 Hamburg 45.30\r\n"
                             "Bank 99999 80.10\r\n"
                             "nordwerk ag 12345 46.10 +1.0 Xetra\r\n"
                             "Stern AB777 5\r\n");
    const QString nordwerk = titleWithKey("Nordwerk AG", "12345");
    const struct {
        const char* name;
        QString title;
        ImportSettings settings;
        float price;
        const char* remark;
    } rows[] = {
        {"twice", nordwerk, exact(20, 24), 1.0f, " 2!! Occurrence(s) of <12345>"},
        {"once", titleWithKey("Bank", "99999"), exact(20, 24), 80.1f, " 1 Occurrence(s) of <99999>"},
        {"missing", titleWithKey("Gone", "55555"), exact(20, 24), 0, "--NOT FOUND-- : <55555>"},
        {"case does not count", titleWithKey("Stern", "ab777"), exact(20, 24), 5,
            " 1 Occurrence(s) of <ab777>"},
        {"key trimmed, shown as compared", QStringLiteral("Stern  AB777"), exact(6, 15), 5,
            " 1 Occurrence(s) of <ab777>"},
        {"blank key is everywhere", QStringLiteral("Bank"), exact(20, 25), 5, " 4!! Occurrence(s) of <>"},
        {"debug text of the last match", titleWithKey("Bank", "99999"), exact(20, 24, true), 80.1f,
            " 1 Occurrence(s) of <99999> : bank 99999 80.10   ..."},
        {"debug cut at 30 characters", nordwerk, exact(20, 24, true), 1.0f,
            " 2!! Occurrence(s) of <12345> : nordwerk ag 12345 46.10 +1.0 x ..."},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const MatchResult m = exactMatch(sets, r.title, r.settings);
        EXPECT_FLOAT_EQ(m.price, r.price);
        EXPECT_EQ(m.remark, QString::fromUtf8(r.remark));
    }

    // The quote of the last matching set, even when that set has none.
    ImportSettings oneAfter = exact(20, 24);
    oneAfter.trailingNumbers = QStringLiteral("1");
    // Skipping one trailing number in the same last set passes over +1.0 to 46.10.
    EXPECT_FLOAT_EQ(exactMatch(sets, nordwerk, oneAfter).price, 46.1f);
    // The last matching set, "12345 none", has no number after its first token. Its 0 is taken
    // even though an earlier match had 45.3.
    EXPECT_FLOAT_EQ(exactMatch(setsOf("12345 45.3\r\n12345 none\r\n"), nordwerk, exact(20, 24)).price, 0);
}

TEST_F(QuotesImport, ExactMatchRemarkInGerman)
{
    // Language 1 switches the remarks to German.
    setLanguage(1);
    const auto sets = setsOf("12345 45.3\r\n12345 46.1\r\n");
    EXPECT_EQ(exactMatch(sets, titleWithKey("A", "12345"), exact(20, 24)).remark,
        QStringLiteral(" 2!! Vorkommen von <12345>"));
    EXPECT_EQ(exactMatch(sets, titleWithKey("A", "777"), exact(20, 24)).remark,
        QStringLiteral("--NICHT GEFUNDEN-- : <777>"));
}

// The title is lowercased and cut into three-character groups, "nor", "dwe", "rk " and "ag ". Each
// group found in a set scores a point. The best set's quote is taken, and the remark shows best
// and second-best scores right-aligned. Here the second line scores 4 and "Nordstern Bank" scores
// 1 via "nor".
TEST_F(QuotesImport, BestMatchScoresThreeCharacterGroups)
{
    const auto sets = setsOf("Nordstern Bank  80.10\r\n"
                             "Nordwerk AG  Hamburg 51.20\r\n"
                             "Kein Treffer 9.99\r\n");
    MatchResult m = bestMatch(sets, QStringLiteral("NORDWERK AG"), best(36));
    EXPECT_FLOAT_EQ(m.price, 51.2f);
    EXPECT_EQ(m.remark, QStringLiteral("      4 : 1"));

    m = bestMatch(sets, QStringLiteral("NORDWERK AG"), best(36, true));
    EXPECT_EQ(m.remark,
        QStringLiteral("      4 : 1;   nordwerk ag  hamburg 51.20   : nordstern bank  80.10  ;   "
                       "|nor|dwe|rk |ag |:|nor|"));

    // Only the groups up to the until character count: 6 compares "nor" and "dwe" alone.
    m = bestMatch(sets, QStringLiteral("NORDWERK AG"), best(6));
    EXPECT_EQ(m.remark, QStringLiteral("      2 : 1"));
    EXPECT_FLOAT_EQ(m.price, 51.2f);
}

// On equal scores, the earlier set keeps the quote and "!!" marks the tie. A later set replaces
// the quote only when it scores strictly higher.
TEST_F(QuotesImport, BestMatchTiesAndMisses)
{
    // Equal scores: the earlier set keeps the quote, the quality is marked.
    MatchResult m
        = bestMatch(setsOf("Nordwerk AG 10\r\nNordwerk AG 20\r\n"), QStringLiteral("Nordwerk AG"), best());
    EXPECT_FLOAT_EQ(m.price, 10);
    EXPECT_EQ(m.remark, QStringLiteral("      4 : 4!!"));

    // Nothing shares a group: no quote, 0 : 0 marked as a tie.
    m = bestMatch(setsOf("Zulu 10\r\nYankee 20\r\n"), QStringLiteral("Nordwerk AG"), best());
    EXPECT_FLOAT_EQ(m.price, 0);
    EXPECT_EQ(m.remark, QStringLiteral("      0 : 0!!"));

    // A better set later replaces the quote; a runner-up after it only moves the second score.
    m = bestMatch(setsOf("Nord 1\r\nNordwerk AG 2\r\nNordwerk 3\r\n"), QStringLiteral("Nordwerk AG"), best());
    EXPECT_FLOAT_EQ(m.price, 2);
    EXPECT_EQ(m.remark, QStringLiteral("      4 : 3"));

    // A group repeated in the title counts each time; groups of two blanks are skipped.
    m = bestMatch(setsOf("abcxabc   abc 7\r\n"), QStringLiteral("abc abc"), best(12));
    EXPECT_EQ(m.remark, QStringLiteral("      4 : 0"));
    EXPECT_FLOAT_EQ(m.price, 7);
}

namespace {
// Hands the sets on to a matcher and counts the pieces, to show that long sets were split.
struct CountingSink : SetSink {
    explicit CountingSink(SourceMatcher& m)
        : matcher(m)
    {
    }
    void addPiece(const QString& text) override
    {
        ++pieces;
        matcher.addPiece(text);
    }
    void endSet() override
    {
        ++sets;
        matcher.endSet();
    }
    SourceMatcher& matcher;
    int pieces = 0;
    int sets = 0;
};
} // namespace

// A source read as a stream, a few bytes at a time and its sets in small pieces, gives every title
// what the whole file in memory gives it: line ends and multi-byte characters split between two
// reads, an encoding decided only by the last bytes, a line longer than a piece.
TEST_F(QuotesImport, StreamedSourceMatchesAsTheWholeFile)
{
    // A line of about 1000 characters, far longer than the small piece sizes below, so it must
    // arrive split.
    QByteArray longLine = "Index of many things ";
    for (int i = 0; i < 120; ++i)
        longLine += "word" + QByteArray::number(i) + ' ';
    longLine += "Nordwerk AG 12345 47.11 +0.5\r\n";
    // Forty valid UTF-8 lines followed by a 0xFF byte, so the source turns out to be Windows-1252
    // only at its last bytes. A streamed reader therefore cannot settle the encoding early.
    QByteArray lateInvalid;
    for (int i = 0; i < 40; ++i)
        lateInvalid += "M\xC3\xBCller \xC3\x96l & Gas " + QByteArray::number(i) + ".25\n";
    lateInvalid += "Zeta Bank 80.1 \xFF\n";
    const struct {
        const char* name;
        QByteArray bytes;
    } sources[] = {
        {"CR LF",
            "Nordwerk AG Hamburg 45.30 +1.2\r\nZeta Bank;80,10;-0,5\r\nM\xC3\xBCller \xC3\x96l & Gas "
            "12.5\r\n"},
        {"LF", "Nordwerk AG Hamburg 45.30 +1.2\nZeta Bank;80,10;-0,5\nM\xC3\xBCller \xC3\x96l & Gas 12.5\n"},
        {"lone CR and no end", "Nordwerk AG 12345 45.30\rBank 99999 80.10\r\n\rZeta Bank 7"},
        {"Windows-1252", "M\xFCller \xD6l & Gas \x80 12.5\r\nNordwerk 12345 45,30\r\n"},
        {"two byte-order marks", "\xEF\xBB\xBF\xEF\xBB\xBFM\xC3\xBCller \xC3\x96l 1.5\nNordwerk AG 2.5\n"},
        {"invalid UTF-8 at the end", lateInvalid},
        {"a line longer than a piece", "Zeta Bank 80.10\r\n" + longLine + "Bank 99999 80.10\r\n"},
        {"characters beyond 16 bits", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80 Nordwerk \xF0\x9F\x98\x80 AG 45.3\n"},
        {"empty lines only", "\r\n\r\n\n"},
        {"nothing", ""},
    };
    const QStringList titles {titleWithKey("Nordwerk AG", "12345"), QStringLiteral("Zeta Bank"),
        QString::fromUtf8("M\xC3\xBCller \xC3\x96l & Gas"), titleWithKey("Bank", "99999"), QString()};
    // Best match with a decimal comma and two lines per set; normalise is called again after the
    // changes.
    ImportSettings comma = best(36, true);
    comma.decimalSign = QStringLiteral(",");
    comma.linesPerSet = QStringLiteral("2");
    comma.normalise();
    ImportSettings exactOneAfter = exact(20, 24, true);
    exactOneAfter.trailingNumbers = QStringLiteral("1");
    exactOneAfter.normalise();
    // The four settings cover exact and best match, one skipped trailing number, a decimal comma
    // and two-line sets.
    const ImportSettings settings[] = {exact(1, 4, true), exactOneAfter, best(36, true), comma};
    int n = 0;
    for (const auto& source : sources) {
        const QString file = path(QStringLiteral("source%1.txt").arg(++n));
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(source.bytes);
        }
        for (const ImportSettings& st : settings) {
            // The whole-file result, built by decoding everything first, is the reference the
            // streamed run must equal.
            const QList<SourceSet> sets = sourceSets(decodeSource(source.bytes), st.lines());
            // Read sizes run from single bytes, which split every multi-byte character and CR LF
            // pair, up to 65536. Piece sizes run from 2 characters to more than any line.
            for (const qsizetype chunk : {1, 2, 3, 7, 65536}) {
                for (const qsizetype pieceChars : {2, 5, 65536}) {
                    SCOPED_TRACE(::testing::Message()
                        << source.name << ", " << (st.exactMatch ? "exact" : "best") << ", chunks of "
                        << chunk << ", pieces of " << pieceChars);
                    SourceMatcher matcher(titles, st);
                    CountingSink sink(matcher);
                    SetSplitter split(st.lines(), sink, pieceChars);
                    QuotesSource reader(file, QuotesSource::MaxBytes, chunk);
                    // The progress callback always lets the read continue.
                    ASSERT_TRUE(reader.read(split, [](qint64) { return true; }));
                    EXPECT_EQ(sink.sets, sets.size());
                    const bool longer = std::any_of(sets.begin(), sets.end(),
                        [&](const SourceSet& s) { return s.text.size() > pieceChars; });
                    // A set longer than a piece must have reached the sink in more than one piece.
                    if (longer) {
                        EXPECT_GT(sink.pieces, sink.sets);
                    }
                    for (qsizetype t = 0; t < titles.size(); ++t) {
                        // Prices are compared exactly and remarks as text for each title, so the
                        // streamed matcher must reproduce the whole-file result bit for bit.
                        const MatchResult whole = st.exactMatch ? exactMatch(sets, titles[t], st)
                                                                : bestMatch(sets, titles[t], st);
                        const MatchResult streamed = matcher.result(t);
                        EXPECT_EQ(streamed.price, whole.price) << titles[t].toStdString();
                        EXPECT_EQ(streamed.remark.toStdString(), whole.remark.toStdString());
                    }
                }
            }
        }
    }
}
