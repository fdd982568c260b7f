/*
 * Checks the English/German switch of the display texts: setLanguage takes 0 for English or 1 for
 * German, language() reports the choice, and tx() maps each English text in the Telling table to
 * the matching column. The fixture puts the language back to English before and after every test,
 * because the choice outlasts a single test and would otherwise change what later tests read.
 */
#include "core/text/Texts.h"

#include <gtest/gtest.h>

using namespace nuvex;

namespace {
class Language : public ::testing::Test {
protected:
    void SetUp() override { setLanguage(0); }
    void TearDown() override { setLanguage(0); }
};

struct Pair {
    const char* english;
    const char* german;
};

// Line types, their keys and messages that show how entries are translated.
const Pair Telling[] = {
    {"Purchase", "Kauf"},
    {"Sale", "Verkauf"},
    {"Dividend/Fee", "Divid./Geb."},
    {"Carry-over", "Uebertrag"},
    {"p", "k"},
    {"s", "v"},
    {"d", "d"},
    {"c", "u"},
    {"Card-Error:  zend >= 91", "Karten-Error:  zend >= 91"},
    {"File-Error:  satz& > lesatz&", "Datei-Error:  satz& > lesatz&"},
    {"Error determining currency. '$' will be used.",
        "Fehler bei der Währungsermittlung. Programm benutzt '$'."},
    {"Sub_speichern:  Error", "Sub_speichern:  Error"},
    {"Error", "Error"},
    {"not found !", "wurde nicht gefunden !"},
    {" --- NONE ---", " --- KEINE ---"},
    {"&Exit            Alt+F4", "&Beenden            Alt+F4"},
    {"Clo&se", "&Schließen"},
    {"Tools", "Extras"},
    {"Portfolio Files (*.nvx)|*.nvx|All Files (*.*)|*.*",
        "Portfolio-Dateien (*.nvx)|*.nvx|Alle Dateien (*.*)|*.*"},
    {"Nuvex-Save Changes ?", "Nuvex-Karte speichern ?"},
};

// Compares tx() on each English key with the expected column and streams the key into any failure,
// so a mismatch names its entry. fromUtf8 is needed because the German column holds letters such
// as ß and ä.
void expectAll(bool german)
{
    for (const auto& p : Telling)
        EXPECT_EQ(tx(p.english), QString::fromUtf8(german ? p.german : p.english)) << p.english;
}
} // namespace

TEST_F(Language, EnglishIsTheSourceText)
{
    EXPECT_EQ(language(), 0);
    expectAll(false);
    EXPECT_EQ(titleBanner(), QStringLiteral("*** Nuvex for Windows ***"));
}

TEST_F(Language, GermanSwitchesEveryEntryAtOnce)
{
    setLanguage(1);
    EXPECT_EQ(language(), 1);
    expectAll(true);
    EXPECT_EQ(titleBanner(), QString::fromUtf8("*** Nuvex für Windows ***"));
}

TEST_F(Language, SwitchingBackAndForth)
{
    // Setting German twice in a row must do no harm before the switch back is checked.
    setLanguage(1);
    setLanguage(1);
    setLanguage(0);
    EXPECT_EQ(language(), 0);
    expectAll(false);
    setLanguage(1);
    EXPECT_EQ(language(), 1);
    expectAll(true);
}

// Any value other than 0 and 1 leaves the current language and every text as they are.
TEST_F(Language, OtherValuesChangeNothing)
{
    // Each invalid value is tried from both starting languages, so a value that quietly fell back
    // to English would be caught by the German half.
    for (int lang : {2, -1, 255}) {
        setLanguage(0);
        setLanguage(lang);
        EXPECT_EQ(language(), 0) << lang;
        expectAll(false);

        setLanguage(1);
        setLanguage(lang);
        EXPECT_EQ(language(), 1) << lang;
        expectAll(true);
    }
}

// The product word written into file headers is the same in both languages.
TEST_F(Language, ProductWordIsCutFromTheBanner)
{
    EXPECT_EQ(productWord(), QStringLiteral("Nuvex"));
    setLanguage(1);
    EXPECT_EQ(productWord(), QStringLiteral("Nuvex"));
}
