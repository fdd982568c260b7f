/*
 * Checks how the currency symbol is found. currencySymbolFromText takes a locale's formatted zero
 * amount and keeps what is left after digits, separators, marks and blanks are dropped and both
 * ends are trimmed. detectCurrencySymbol fills an empty Formats symbol from its locale without any
 * message. When the text it is given yields no symbol, it shows one information message through
 * ScriptedDialogs and uses "$". The fixture sets the language back to 0 because one test switches
 * it.
 */
#include "core/format/Formats.h"
#include "support/CoreFixture.h"

using namespace nuvex;

TEST(CurrencySymbol, KeepsSignsAndLettersAndDropsDigitsAndSeparators)
{
    // Punctuation counts as a separator, which is why "SFr. 0.00" gives "SFr" and "0.00 S/." gives
    // only "S".
    const struct {
        const char* formattedZero;
        const char* symbol;
    } rows[] = {
        {"$0.00", "$"},
        {"0,00 €", "€"},
        {"0,00\u00a0€", "€"}, // no-break space before the sign
        {"0,00 DM", "DM"},
        {"R$ 0,00", "R$"},
        {"R$\u00a00,00", "R$"},
        {"SFr. 0.00", "SFr"},
        {"kr 0,00", "kr"},
        {"0,00 kr.", "kr"},
        {"0.00 CHF", "CHF"},
        {"£0.00", "£"},
        {"¥0", "¥"},
        {"0.00 S/.", "S"},
        {"€ 0,00 €", "€  €"}, // only the ends are trimmed
        // Outside Windows-1252: letters and currency signs stay, marks and other digits go.
        {"0,00 zł", "zł"},
        {"0,00 ₽", "₽"},
        {"￥0", "￥"},
        {"\u200eریال ۰", "ریال"},
        // Nothing but digits, separators and blanks.
        {"0.00", ""},
        {"0,00 ", ""},
        {" 0.00", ""},
        {"0,00 \u200b", ""},
        {"", ""},
    };
    for (const auto& r : rows)
        EXPECT_EQ(currencySymbolFromText(QString::fromUtf8(r.formattedZero)), QString::fromUtf8(r.symbol))
            << r.formattedZero;
}

TEST(CurrencySymbol, DetectedFromTheRegionWithoutMessage)
{
    const struct {
        QLocale locale;
        const char* symbol;
    } rows[] = {
        {test::usLocale(), "$"},
        {test::germanLocale(), "€"},
        {QLocale(QLocale::Swedish, QLocale::Sweden), "kr"},
        {QLocale::c(), "$"},
    };
    for (const auto& r : rows) {
        // A fresh ScriptedDialogs for each row, so shown holds only the messages of that row.
        ScriptedDialogs dialogs;
        Formats f(r.locale);
        // The symbol starts out empty and is set only by detectCurrencySymbol.
        EXPECT_TRUE(f.currencySymbol().isEmpty());
        detectCurrencySymbol(f, dialogs);
        EXPECT_EQ(f.currencySymbol(), QString::fromUtf8(r.symbol)) << r.locale.name().toStdString();
        EXPECT_TRUE(dialogs.shown.isEmpty()) << r.locale.name().toStdString();
    }
}

class CurrencyFallback : public ::testing::Test {
protected:
    // Puts the display language back to 0 so that later tests get messages in the language-0 text.
    ~CurrencyFallback() override { setLanguage(0); }
    ScriptedDialogs dialogs;
    Formats formats {test::germanLocale()};
};

// A currency text without a symbol: one message, then "$" for the rest of the run.
TEST_F(CurrencyFallback, EmptySymbolGivesMessageAndDollar)
{
    // "0,00" has nothing left once digits and separators are removed, so the fallback applies.
    detectCurrencySymbol(formats, dialogs, QStringLiteral("0,00"));
    EXPECT_EQ(formats.currencySymbol(), QStringLiteral("$"));
    // The fallback replaces only currencySymbol; formats.currency still writes amounts in the
    // German form with "€".
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("Error determining currency. '$' will be used."));
    EXPECT_EQ(dialogs.shown[0].icon, Icon::Information);
    EXPECT_FALSE(dialogs.shown[0].question);
    // The amounts keep their regional format.
    EXPECT_EQ(formats.currency(1), QString::fromUtf8("1,00\u00a0€"));
}

TEST_F(CurrencyFallback, MessageComesInTheDisplayLanguage)
{
    // Language 1 gives the German text of the same message.
    setLanguage(1);
    detectCurrencySymbol(formats, dialogs, QStringLiteral("0.00"));
    EXPECT_EQ(formats.currencySymbol(), QStringLiteral("$"));
    EXPECT_EQ(dialogs.texts(),
        QStringList {QString::fromUtf8("Fehler bei der Währungsermittlung. Programm benutzt '$'.")});
}
