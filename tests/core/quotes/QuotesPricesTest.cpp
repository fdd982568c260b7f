// Prices typed in a list of the held cards: how a typed price is read, what the list shows, and
// that a save writes the file as the quotes run writes it.
#include "core/quotes/QuotesPrices.h"
#include "core/portfolio/CardMath.h"
#include "core/portfolio/FileOps.h"
#include "core/quotes/QuotesRun.h"
#include "core/quotes/QuotesDepotFixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace nuvex;

namespace {

using test::CardPlan;

// Fixture for typing prices: a QuotesDepot that runs under the US locale unless a subclass passes
// another one.
class QuotesPrices : public test::QuotesDepot {
protected:
    // The locale goes to QuotesDepot, so state.formats reads and writes numbers in that region's
    // style from the start.
    explicit QuotesPrices(const QLocale& locale = test::usLocale())
        : QuotesDepot(locale)
    {
    }

    // Pads a UTF-8 title with spaces to 26 characters, the width of the titles in sheet rows and
    // of the keys savePrices is given; a longer text is not cut.
    static QString t26(const char* utf8) { return QString::fromUtf8(utf8).leftJustified(26); }
};

// The same fixture under the German locale, where the comma is the decimal sign and the point
// groups digits.
class GermanQuotesPrices : public QuotesPrices {
protected:
    GermanQuotesPrices()
        : QuotesPrices(test::germanLocale())
    {
    }
};

} // namespace

// Each text is read with the fixture's formats, and its kind, price and whether it has a problem
// text are checked together, so one row covers all three outcomes.
TEST_F(QuotesPrices, TypedPricesAreReadWithTheRegionalDecimalSign)
{
    // The rows show that surrounding blanks are dropped, that "-.--" reads as 0 just like "0", and
    // that blank text is Empty rather than a price. They show that 9999999 (with decimals) is the
    // largest accepted value and 10000000 is refused. Negative numbers, stray letters, the comma
    // in the US locale and a trailing unit are refused too.
    const struct {
        const char* text;
        // Price, Empty or Refused; both Empty and Refused rows expect a price of 0.
        PriceInput::Kind kind;
        double price;
    } rows[] = {
        {"45.3", PriceInput::Price, 45.3},
        {" 1234.5 ", PriceInput::Price, 1234.5},
        {"0", PriceInput::Price, 0},
        {"-.--", PriceInput::Price, 0},
        {"", PriceInput::Empty, 0},
        {"   ", PriceInput::Empty, 0},
        {"9999999", PriceInput::Price, 9999999},
        {"9999999.4", PriceInput::Price, 9999999.4},
        {"10000000", PriceInput::Refused, 0},
        {"-1", PriceInput::Refused, 0},
        {"4x.5", PriceInput::Refused, 0},
        {"45,30", PriceInput::Refused, 0},
        {"12.50 EUR", PriceInput::Refused, 0},
    };
    for (const auto& r : rows) {
        // Labels any failure in the loop with the row's text.
        SCOPED_TRACE(r.text);
        const PriceInput in = parsePriceInput(state.formats, QString::fromUtf8(r.text));
        EXPECT_EQ(in.kind, r.kind);
        // An exact comparison: the parser must produce the same double as the literal, such as
        // 9999999.4.
        EXPECT_EQ(in.price, r.price);
        // Only refused input carries a problem text; Empty and Price carry none.
        EXPECT_EQ(in.problem.isEmpty(), r.kind != PriceInput::Refused);
    }
    // Each refusal has its own wording (not a price, negative, too large), and each quotes the
    // typed text; the hint names the region's decimal sign.
    EXPECT_EQ(parsePriceInput(state.formats, QStringLiteral("4x.5")).problem,
        QStringLiteral("\"4x.5\" is not a price: type digits with the decimal sign \".\", such as 12.5."));
    EXPECT_EQ(parsePriceInput(state.formats, QStringLiteral("-1")).problem,
        QStringLiteral("\"-1\" is negative: a price is 0 (unknown) or more."));
    EXPECT_EQ(parsePriceInput(state.formats, QStringLiteral("10000000")).problem,
        QStringLiteral("\"10000000\" is too large for the 'Today's Quotes' file (at most 9999999)."));
    // priceText is the way back: 0 is shown as "-.--", which parsePriceInput reads as 0 again.
    EXPECT_EQ(priceText(state.formats, 45.3), QStringLiteral("45.3"));
    EXPECT_EQ(priceText(state.formats, 0), QStringLiteral("-.--"));
}

// Under the German locale the comma is the decimal sign, and the messages follow the language once
// it is set.
TEST_F(GermanQuotesPrices, AGermanPriceTakesTheComma)
{
    // Switches the texts, such as the problem message below, to German; the number style already
    // came from the fixture's locale.
    setLanguage(1);
    EXPECT_EQ(parsePriceInput(state.formats, QStringLiteral("45,3")).price, 45.3);
    // With the point as group sign, "1.234,5" reads as 1234.5.
    EXPECT_EQ(parsePriceInput(state.formats, QStringLiteral("1.234,5")).price, 1234.5);
    // The point is the German group sign: "45.30" is no price rather than 4530.
    const PriceInput english = parsePriceInput(state.formats, QStringLiteral("45.30"));
    EXPECT_EQ(english.kind, PriceInput::Refused);
    EXPECT_EQ(english.problem,
        QString::fromUtf8("\"45.30\" ist kein Kurs: Ziffern mit dem Dezimalzeichen \",\" eingeben, z. B. 12,5."));
    // The shown price takes the German comma as well.
    EXPECT_EQ(priceText(state.formats, 45.3), QStringLiteral("45,3"));
}

// Builds the list from the portfolio's cards and the current quotes file.
TEST_F(QuotesPrices, TheListHoldsEveryTitleThatHoldsSharesWithItsPriceNow)
{
    // "alpha sold", whose two numbers are equal, holds no shares and gets no row; the two cards
    // titled beta give a single row.
    makePortfolio({{"Zeta Bank", 10}, {"alpha sold", 10, 10}, {"Müller Öl & Gaß AG", 5}, {"beta", 3, 1},
        {"beta", 2}});
    // The line starting with *** matches no card and is not counted, while "Obsolete" names no
    // card and is reported as unmatched.
    writeFile(qf,
        QString::fromUtf8("***Temporary\r\n"
                          "Müller Öl & Gaß AG               45.3        1.5\r\n"
                          "beta                             -.--\r\n"
                          "Obsolete                          1\r\n")
            .toUtf8());
    // The rows come sorted beta, Müller…, Zeta Bank, so a lowercase title is not placed after the
    // capitals.
    const PriceSheet sheet = readPriceSheet(state);
    ASSERT_FALSE(sheet.failed);
    ASSERT_EQ(sheet.rows.size(), 3u);
    EXPECT_EQ(sheet.rows[0].title, t26("beta"));
    // A "-.--" line gives a last quote of price 0, which differs from Zeta Bank, who has no line
    // and so no last quote at all.
    EXPECT_EQ(sheet.rows[0].last->price, 0);
    EXPECT_EQ(sheet.rows[1].title, t26("Müller Öl & Gaß AG"));
    EXPECT_EQ(sheet.rows[1].last->price, 45.3);
    // The exchange factor is read from the third column.
    EXPECT_EQ(sheet.rows[1].last->factor, 1.5);
    EXPECT_EQ(sheet.rows[2].title, t26("Zeta Bank"));
    // A card missing from the file still gets its row, with an empty last quote.
    EXPECT_FALSE(sheet.rows[2].last);
    EXPECT_EQ(sheet.unmatched.count, 1);
    EXPECT_EQ(sheet.unmatched.first, QStringList {QStringLiteral("Obsolete")});
    // Reading reports unmatched lines only through sheet.unmatched, never in a dialog.
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

// A save writes what the quotes run's writer gives for the same lines: new prices where typed, the
// file's price and exchange rate elsewhere, the cards that hold shares at the time of saving.
TEST_F(QuotesPrices, SaveWritesTheFileAsTheWriterDoes)
{
    // Four cards, all of which hold shares.
    makePortfolio({{"Zeta Bank", 10}, {"Müller Öl & Gaß AG", 5}, {"beta", 3}, {"gamma", 1}});
    // The file has no header line; Zeta Bank is missing from it and Obsolete names no card.
    writeFile(qf,
        QString::fromUtf8("Müller Öl & Gaß AG               45.3        1.5\r\n"
                          "beta                               7\r\n"
                          "gamma                              8\r\n"
                          "Obsolete                           1\r\n")
            .toUtf8());
    // The sheet is read before the new card exists, so it has four rows.
    const PriceSheet sheet = readPriceSheet(state);
    ASSERT_EQ(sheet.rows.size(), 4u);
    // Another program adds a card meanwhile.
    addCard({"New Card", 4});
    // The typed prices are keyed by the 26-wide title. Beta is not typed and keeps its 7 from the
    // file. Zeta Bank has no line and gets 80.1 with factor 1. Typing 0 for gamma replaces its 8.
    const QHash<QString, double> typed
        = {{t26("Müller Öl & Gaß AG"), 46.25}, {t26("Zeta Bank"), 80.1}, {t26("gamma"), 0}};
    // The save reads the portfolio again, so New Card, added after the sheet was read, is written
    // with price 0.
    ASSERT_TRUE(savePrices(state, typed));
    // The lines the save must match: typed or kept price, the file's factor 1.5 for Müller and 1
    // for every other line. Obsolete is not among them.
    const std::vector<QuotesEntry> expected = {
        {t26("Zeta Bank"), 80.1, 1, {}},
        {t26("Müller Öl & Gaß AG"), 46.25, 1.5, {}},
        {t26("beta"), 7, 1, {}},
        {t26("gamma"), 0, 1, {}},
        {t26("New Card"), 0, 1, {}},
    };
    // The saved bytes must equal the writer's output for these entries, header included.
    EXPECT_EQ(bytesOf(qf), quotesFileText(state, expected, false));
    // The title is written as single-byte Windows-1252 and padded to 26 columns, and 46.25 and 1.5
    // are right-aligned in their 11-column fields.
    EXPECT_TRUE(bytesOf(qf).contains("\r\nM\xFCller \xD6l & Ga\xDF AG              46.25        1.5\r\n"));
    // A lookup right after the save already sees the new price.
    EXPECT_EQ(lookupQuote(state, t26("Zeta Bank"))->price, 80.1);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    // Only the portfolio and its quotes file remain, so the save leaves no temporary file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
        QStringList({QStringLiteral("depot.nvx"), QStringLiteral("depot.txt")}));
}

// Neither a price the writer refuses nor a portfolio in the quotes file's place changes a byte of
// what is there.
TEST_F(QuotesPrices, AFailedSaveLeavesTheFileAsItWas)
{
    makePortfolio({{"beta", 3}});
    // The file as it stands before the failed save.
    const QByteArray old = "beta                               7\r\n";
    writeFile(qf, old);
    // A price the column cannot hold: the writer's error, nothing written.
    EXPECT_FALSE(savePrices(state, {{t26("beta"), 123456789}}));
    // The error is reported with the quotes run's own message text.
    EXPECT_EQ(dialogs.texts(), QStringList {QStringLiteral("Sub_pv5:  Error 6,  'Overflow'")});
    EXPECT_EQ(bytesOf(qf), old);

    // The quotes file's place taken by a portfolio.
    dialogs.clear();
    QFile::remove(qf);
    // Puts a copy of the portfolio file where the quotes file belongs.
    ASSERT_TRUE(QFile::copy(pf, qf));
    const QByteArray portfolio = bytesOf(qf);
    EXPECT_FALSE(savePrices(state, {{t26("beta"), 1}}));
    // The message is the quotes path, a newline, and the refusal.
    EXPECT_EQ(dialogs.texts(),
        QStringList {qf + QStringLiteral("\nis a Nuvex portfolio file: no output is written onto it.")});
    EXPECT_EQ(bytesOf(qf), portfolio);
}
