// Sorting the summary: title rotation, number columns, their keys, the sort column field.
#include "SummaryFixture.h"

#include "core/summary/ExchangeOrder.h"
#include "core/summary/Summary.h"
#include "core/text/PlainCollation.h"

#include <QCollator>

#include <random>

using namespace nuvex;
using namespace nuvex::test;

namespace {

// The exchange sort exactly as the list describes it.
std::vector<int> exchangeSortByTheBook(const std::vector<float>& keys)
{
    // The reference sort starts from the identity order and, for each position i, swaps in any
    // later entry whose key is strictly greater than the one now at i, so keys come out largest
    // first. Equal keys are never swapped with each other, but later swaps can still reorder them.
    // For keys {2,1,2,3} the result is [3,2,1,0]: index 2 ends up ahead of index 0 even though
    // both keys are 2.
    std::vector<int> a(keys.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] = int(i);
    const std::size_t n = a.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // ki caches the key now held at position i. It is reloaded after every swap, so later
        // candidates are compared against the new occupant and not the one that was swapped away.
        float ki = keys[std::size_t(a[i])];
        for (std::size_t j = i + 1; j < n; ++j) {
            // The comparison is strict, so -0.0f and 0.0f count as equal and are not swapped.
            if (keys[std::size_t(a[j])] > ki) {
                std::swap(a[i], a[j]);
                ki = keys[std::size_t(a[i])];
            }
        }
    }
    return a;
}

// The production exchangeSortOrder must reproduce the reference permutation exactly, tie order
// included, over random keys with many duplicates and over a few fixed lists.
TEST(ExchangeOrder, MatchesTheExchangeSortIncludingTheOrderOfEqualKeys)
{
    const struct {
        const char* name;
        int n;
        int distinct; // keys drawn from this many values
    } rows[] = {
        {"empty", 0, 1},
        {"one", 1, 1},
        {"all equal", 40, 1},
        {"two values", 200, 2},
        {"few values", 300, 5},
        {"many ties", 500, 40},
        {"mostly distinct", 400, 100000},
    };
    // A fixed seed makes every run draw the same keys, so a failing round can be reproduced.
    std::mt19937 random(20261213);
    for (const auto& r : rows) {
        for (int round = 0; round < 5; ++round) {
            SCOPED_TRACE(testing::Message() << r.name << " round " << round);
            // distinct is at least 1 in every row, so the range is never empty, even for the empty
            // row. Keys are whole multiples of 0.25 spread around zero; with distinct 5 they run
            // from -0.5 to 0.5. Such values are exact in float, so ties are genuine ties.
            std::uniform_int_distribution<int> pick(0, r.distinct - 1);
            std::vector<float> keys;
            for (int i = 0; i < r.n; ++i)
                keys.push_back(float(pick(random) - r.distinct / 2) * 0.25f);
            EXPECT_EQ(exchangeSortOrder(keys), exchangeSortByTheBook(keys));
        }
    }
    // Already ascending, descending, and -0 equal to 0.
    for (const std::vector<float>& keys :
        {std::vector<float> {1, 2, 2, 3, 3, 3, 4}, std::vector<float> {4, 3, 3, 2, 1},
            std::vector<float> {0.0f, -0.0f, 1, 0.0f, -0.0f, 2, -0.0f}}) {
        EXPECT_EQ(exchangeSortOrder(keys), exchangeSortByTheBook(keys));
    }
}

// The expected orders follow from the exchange sort. With column 28, Sold B keeps third place
// among the zeros while Sold A is swapped forward late, so the ties come out B, A, C rather than
// in file order.
TEST_F(SummaryTest, SortingBySharesPutsTheMostFirstAndCompleteCardsAmongTheZeros)
{
    open(FileBuilder::format3()
             .card({"Low", 5, -1}, {})
             .card({"Sold A", 0, 10}, {})
             .card({"High", 200, -1}, {})
             .card({"Sold B", 0, 20}, {})
             .card({"Neg", -3, -1}, {})
             .card({"Mid", 50, -1}, {})
             .card({"Sold C", 0, 30}, {}));
    // pv1 reads sortColumn each time it is called, so setting the field between calls re-sorts the
    // same file.
    state.summary.sortColumn = 28;
    // Equal keys end up as the exchange sort leaves them, not in file order.
    EXPECT_EQ(titles(pv1(state)),
        QStringList({qs("High"), qs("Mid"), qs("Low"), qs("Sold B"), qs("Sold A"), qs("Sold C"), qs("Neg")}));

    // Column 34: average prices and bracketed balances compare as numbers.
    state.summary.sortColumn = 34;
    // The last four cards appear here as Low, Neg, Mid, High, which again differs from their file
    // order.
    EXPECT_EQ(titles(pv1(state)),
        QStringList({qs("Sold C"), qs("Sold B"), qs("Sold A"), qs("Low"), qs("Neg"), qs("Mid"), qs("High")}));
}

TEST_F(SummaryTest, SortingByADateColumnPutsTheLatestFirst)
{
    open(FileBuilder::format3()
             .card({"Early", 1, -1}, {purchase(1, 5, 1, 2001, -1)})
             .card({"Late", 1, -1}, {purchase(1, 3, 12, 2010, -1)})
             .card({"Middle", 1, -1}, {purchase(1, 28, 2, 2005, -1)})
             .card({"No purchase", -1, -1}, {sale(1, 1, 1, 2020, 1)}));
    // setFlexi puts the last purchase date in the second flexi column, which begins at 59. The
    // card with only a sale has no purchase date, so its key is 0 and it sorts after every real
    // date.
    setFlexi(FlexiNone, FlexiLastPurchase);
    state.summary.sortColumn = 59;
    EXPECT_EQ(titles(pv1(state)), QStringList({qs("Late"), qs("Middle"), qs("Early"), qs("No purchase")}));
    // The first flexi column holds no number: every key is 0 and the file order stays.
    state.summary.sortColumn = 46;
    // When every key is equal, the strict comparison never swaps anything, so the original order
    // comes back.
    EXPECT_EQ(titles(pv1(state)), QStringList({qs("Early"), qs("Late"), qs("Middle"), qs("No purchase")}));
}

TEST_F(GermanSummaryTest, SortingByADateColumnReadsRegionalDates)
{
    open(FileBuilder::format3()
             .card({"Early", 1, -1}, {purchase(1, 12, 1, 2001, -1)})
             .card({"Late", 1, -1}, {purchase(1, 3, 2, 2001, -1)}));
    // With a single argument the date goes in the first flexi column, which is why this test sorts
    // by 46.
    setFlexi(FlexiLastPurchase);
    state.summary.sortColumn = 46;
    // 03.02.2001 is later than 12.01.2001 (read month-first they would swap).
    EXPECT_EQ(titles(pv1(state)), QStringList({qs("Late"), qs("Early")}));
}

// column is the 1-based character where comparison starts. titles are given in file order and
// sorted holds the expected result.
struct TextSortRow {
    const char* name;
    QLocale locale;
    int column;
    QStringList titles;
    QStringList sorted;
};

TEST(SortByText, OrdersByTheTitleFromTheColumnOnCaseInsensitively)
{
    const QStringList words {qs("zulu"), qs("Beta"), qs("Äpfel"), qs("alpha"), qs("Ob")};
    const QStringList rotated {qs("ABzz"), qs("BAaa"), qs("XYsame"), qs("CCmm"), qs("ABsame")};
    // In the rotated row, comparison begins at character 3 and wraps round to the start of the
    // row. BAaa therefore compares as "aa…BA" and comes first. XYsame and ABsame tie through the
    // padding and are separated only by the wrapped XY and AB. The two tie rows show that
    // sortByText keeps equal rows in their original order, unlike the exchange sort.
    const TextSortRow rows[] = {
        {"whole row, en_US", usLocale(), 1, words,
            {qs("alpha"), qs("Äpfel"), qs("Beta"), qs("Ob"), qs("zulu")}},
        {"whole row, de_DE", germanLocale(), 1, words,
            {qs("alpha"), qs("Äpfel"), qs("Beta"), qs("Ob"), qs("zulu")}},
        // From character 3 on, then wrapping round to characters 1 and 2.
        {"rotated", usLocale(), 3, rotated, {qs("BAaa"), qs("CCmm"), qs("ABsame"), qs("XYsame"), qs("ABzz")}},
        {"case only", usLocale(), 2, {qs("xB"), qs("ya"), qs("zC")}, {qs("ya"), qs("xB"), qs("zC")}},
        {"already in order", usLocale(), 1, {qs("alpha"), qs("Beta"), qs("zulu")},
            {qs("alpha"), qs("Beta"), qs("zulu")}},
        {"only the last row out of order", usLocale(), 1, {qs("alpha"), qs("Beta"), qs("zulu"), qs("Ob")},
            {qs("alpha"), qs("Beta"), qs("Ob"), qs("zulu")}},
        // Equal for the collator: the file order stays, sorted or not.
        {"ties in order", usLocale(), 1, {qs("alpha"), qs("ALPHA"), qs("b")}, {qs("alpha"), qs("ALPHA"), qs("b")}},
        {"ties out of order", usLocale(), 1, {qs("b"), qs("ALPHA"), qs("alpha")}, {qs("ALPHA"), qs("alpha"), qs("b")}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        QList<SummaryRow> list;
        int segment = 1;
        for (const QString& t : r.titles)
            list.append({t.leftJustified(26) + qs(" ") + QString(18, QLatin1Char(' ')), segment++});
        sortByText(list, r.column, r.locale);
        QStringList got;
        for (const SummaryRow& row : list) {
            got << row.text.left(26).trimmed();
            // Each row keeps its card.
            EXPECT_EQ(r.titles.at(row.segment - 1), got.last());
        }
        EXPECT_EQ(got, r.sorted);
    }
}

// Where the plain rule answers, it must answer as the collator does; pairs share long starts,
// differ by case, end early, hold punctuation or a letter beyond ASCII.
TEST(PlainCollation, AnswersAsTheCollatorWhereItAnswers)
{
    // The first 63 characters are the blank, the digits and the letters, and pick(63) stays within
    // them. Punctuation and ä come only from a full-range pick.
    const QString alphabet = qs(" 0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.,-[]#%+&/()") + QChar(0xe4);
    std::mt19937 rng(7);
    const auto pick = [&](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(rng); };
    const auto randomText = [&] {
        QString t;
        for (int i = 0, n = pick(12); i < n; ++i)
            t += alphabet.at(pick(pick(8) == 0 ? int(alphabet.size()) : 63)); // mostly blanks, digits, letters
        return t;
    };
    // Variants of a text produce pairs that share long starts: a prefix, one replaced character,
    // an upper-cased copy, or one extra character. t is a copy, so replace leaves the original
    // untouched.
    const auto changed = [&](QString t) -> QString {
        switch (pick(4)) {
        case 0: return t.left(pick(int(t.size()) + 1));
        case 1: return t.isEmpty() ? t : t.replace(pick(int(t.size())), 1, alphabet.at(pick(63)));
        case 2: return t.toUpper();
        default: return t + alphabet.at(pick(63));
        }
    };
    for (const QLocale& locale : {QLocale::c(), usLocale(), germanLocale()}) {
        SCOPED_TRACE(locale.name().toStdString());
        // The comparison is only meaningful for locales that collate ASCII as the root order; the
        // Danish and Turkish locales below fail this check.
        ASSERT_TRUE(collatesAsciiAsRoot(locale));
        QCollator collator(locale);
        // Case-insensitive collation matches the ordering used by sortByText.
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        int answered = 0;
        for (int i = 0; i < 40000; ++i) {
            const QString a = randomText();
            const QString b = pick(3) == 0 ? randomText() : changed(a);
            // Only pairs of plain texts for which the rule gives an answer are checked against the
            // collator; every other pair is skipped.
            if (!plainCollationText(a) || !plainCollationText(b))
                continue;
            const std::optional<bool> plain = plainCollatesBefore(a, b);
            if (!plain)
                continue;
            ++answered;
            ASSERT_EQ(*plain, collator.compare(a, b) < 0) << qPrintable(a) << " | " << qPrintable(b);
        }
        // The threshold is at least half of the 40000 pairs, so the rule must answer often as well
        // as correctly.
        EXPECT_GT(answered, 20000); // the rule does answer for most plain texts
    }
    const struct {
        const char* a;
        const char* b;
        std::optional<bool> before;
    } cases[] = {
        {"Security 000001", "Security 000002", true},
        {"Security 2", "Security 10", false}, // by characters, not by number
        {"abc", "ABCD", true},
        {"ABC", "abc", std::nullopt},      // case only: the collator decides
        {"a-b", "a.b", std::nullopt},      // punctuation differs
        {"same", "same", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plainCollatesBefore(qs(c.a), qs(c.b)), c.before) << c.a << " | " << c.b;
    EXPECT_TRUE(plainCollationText(u" ~Az09"));
    // Every character at every place of a text longer than one block of eight.
    for (char16_t bad : {u'\x1f', u'\x7f', u'\x80', u'\u00e4', u'\uffff'})
        for (int at = 0; at < 19; ++at) {
            // The text is 19 characters long, more than two blocks of eight, so a bad character is
            // tried in each block and in the tail. The unmodified text must still pass before each
            // substitution.
            QString t(19, QLatin1Char('a'));
            EXPECT_TRUE(plainCollationText(t));
            t[at] = QChar(bad);
            EXPECT_FALSE(plainCollationText(t)) << int(bad) << " at " << at;
        }
    EXPECT_FALSE(plainCollationText(u"\u00e4"));
    EXPECT_FALSE(plainCollationText(u"a\tb"));
    EXPECT_FALSE(plainCollationText(u"\u007f"));
    EXPECT_FALSE(collatesAsciiAsRoot(QLocale(QLocale::Danish, QLocale::Denmark)));
    EXPECT_FALSE(collatesAsciiAsRoot(QLocale(QLocale::Turkish, QLocale::Turkey)));
}

TEST(SortKeyValue, ReadsTheExcerptAsNumberOrDate)
{
    const Formats us(usLocale());
    const Formats de(germanLocale());
    const struct {
        const char* name;
        const Formats& f;
        QString excerpt;
        int width;
        bool date;
        float key;
    } rows[] = {
        {"shares", us, qs("   100"), 6, false, 100},
        {"cut shares keep their magnitude", us, qs("12345#"), 6, false, 123450},
        {"average price", us, qs("     -25.30"), 11, false, -25.3f},
        {"balance in brackets", us, qs("   [412.50]"), 11, false, 412.5f},
        {"cut balance", us, qs("[-98765432#"), 11, false, -987654320.0f},
        {"value cut at the front", us, qs(" #99500000.00"), 13, false, 999500000.0f},
        {"plus sign", us, qs("      +20.00%"), 13, false, 20},
        {"minus sign", us, qs("      -20.00%"), 13, false, -20},
        {"no number", us, qs("         ---%"), 13, false, 0},
        {"dash", us, qs("            -"), 13, false, 0},
        {"blank", us, QString(13, QLatin1Char(' ')), 13, false, 0},
        {"short excerpt", us, qs(""), 13, false, 0},
        {"regional decimal comma", de, qs("     -25,30"), 11, false, -25.3f},
        {"date", us, qs("     3/1/2005"), 13, true, float(serialDay(QDate(2005, 3, 1)))},
        {"regional date", de, qs("   01.03.2005"), 13, true, float(serialDay(QDate(2005, 3, 1)))},
        {"no date", us, qs("            ?"), 13, true, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // EXPECT_FLOAT_EQ allows a few ulps, which matters for keys near a billion. The table
        // shows that a cut '#' keeps the digit count: "12345#" reads as 123450 and "#99500000.00"
        // as 999500000. Brackets do not negate a value. Blanks, dashes, "---%", a short excerpt
        // and a missing date all give 0.
        EXPECT_FLOAT_EQ(sortKeyValue(r.excerpt, r.width, r.date, r.f), r.key);
    }
}

TEST(NormaliseSortColumn, MapsTypedTextToAColumn)
{
    const Formats us(usLocale());
    const struct {
        const char* text;
        bool two;
        int column;
    } rows[] = {
        {"1", false, 1},
        {"26", false, 26},
        {"27", false, 1},
        {"30", false, 28},
        {"40", false, 34},
        {"44", true, 34},
        {"45", true, 1},
        {"50", false, 46},
        {"58", true, 46},
        {"65", true, 59},
        {"65", false, 1},
        {"71", true, 59},
        {"72", true, 1},
        {"80", false, 1},
        {"0", false, 1},
        {"-5", false, 1},
        {"abc", false, 1},
        {"", false, 1},
        {"2.5", false, 2}, // halves go to the even neighbour
        {"3.5", false, 4},
        {"33.5", false, 34},
        {" 12 ", false, 12},
        {"40000", false, 1},
        {"-40000", false, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << '"' << r.text << "\" two=" << r.two);
        // A number inside a column's span moves to that column's first character: 30 lies in the
        // span starting at 28, and 40 in the one at 34. With two set, 44 still maps to 34, 58 to
        // 46, and 65 and 71 to 59; without two, 65 falls back to 1. Anything else, including 45,
        // 72, 0, negative numbers, out-of-range numbers, blanks and text, also gives 1. Halves go
        // to the even neighbour.
        EXPECT_EQ(normaliseSortColumn(QString::fromLatin1(r.text), r.two, us), r.column);
    }
    // The decimal comma is read through the German Formats, so 33,5 becomes 34, the same as 33.5
    // in the US locale.
    EXPECT_EQ(normaliseSortColumn(qs("33,5"), false, Formats(germanLocale())), 34);
}

} // namespace
