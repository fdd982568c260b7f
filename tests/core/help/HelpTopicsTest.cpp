/*
 * Checks the help text per topic and language. helpBodyLines gives a body's lines, helpBody gives
 * those lines ended by CR LF, helpTopicEntries gives the list captions in the current language,
 * and helpTopicIndex maps a stored string to a list position. Hand-written outlines for languages
 * 0 and 1 fix each body's title and headings. checkBody finds the underlined headings and compares
 * them with the outline. Other tests require quoted captions to match tx() translations, the
 * installation topic to name its kit, and unknown topics or languages to give empty results. Each
 * test that calls setLanguage ends by setting language 0.
 */
#include "core/help/HelpTopics.h"
#include "core/text/Texts.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <string>

using namespace nuvex;

namespace {

// The expected shape of one body: its topic, its exact first line, and its headings in order. An
// empty list means the body may have no '-'-underlined heading.
struct TopicOutline {
    int topic;
    const char* title;
    QStringList sections;
};

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

// Builds expected lists from UTF-8 literals, so that umlauts and ß compare as single characters.
QStringList us(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* s : list)
        out << u(s);
    return out;
}

// Built once, as a function-local static. The titles are the upper-case first lines of the bodies,
// unlike the mixed-case list entries checked further down.
const QList<TopicOutline>& englishOutline()
{
    static const QList<TopicOutline> t = {
        {0, "0  INTRODUCTION", {}},
        {1, "1  INSTALLATION and DE-INSTALLATION", {}},
        {2, "2  HOW IT WORKS: Portfolio Files and Cards",
            us({"2.1 General", "2.2 Currency and Date Format", "2.3 File Menu",
                "2.4 Accompanying File of 'Today's Quotes'", "2.5 Compatibility of Portfolio Files"})},
        {3, "3  EDIT/VIEW PORTFOLIO - 'P. Summary', 'New Cards'",
            us({"3.1 <Portfolio Summary>", "3.2 <List/File-Info>", "3.3 <Create New Card>"})},
        {4, "4  EDIT/VIEW PORTFOLIO - 'Today's Quotes' File",
            us({"4.1 General", "4.2 Creation and Editing", "4.3 File Format of the 'Today's Quotes' File"})},
        {5, "5  PORTFOLIO ANALYSIS - Sum Statistics", us({"5.1 <Sum Statistics>"})},
        {6, "6  PORTFOLIO ANALYSIS - Graphical Analysis",
            us({"6.1 <Top Ten Analysis>", "6.2 <Time Development>"})},
        {7, "7  CARD EDITING",
            us({"7.1 <Close Card> / <Close Card ... >", "7.2 <Add Line ...> / <Edit Line ...>",
                "7.3 <Delete Line>", "7.4 <Combine 2 lines>", "7.5 <Edit Card Title ...>",
                "7.6 <Show Comment Column>", "7.7 <Calculate Yield> / <Calculate Yield ...>",
                "7.8 <Print Card>", "7.9 <Delete Card>", "7.10 Clipboard Menu"})},
    };
    return t;
}

// Same topics 0 to 7 in the same order as the language 0 outline, with the language 1 titles and
// headings.
const QList<TopicOutline>& germanOutline()
{
    static const QList<TopicOutline> t = {
        {0, "0  EINFÜHRUNG", {}},
        {1, "1  INSTALLATION und DE-INSTALLATION", {}},
        {2, "2  PRINZIP: Portfolio-Dateien und Karten",
            us({"2.1 Allgemeines", "2.2 Währungs- und Datumsformat", "2.3 Menü Datei",
                "2.4 Begleitende Tageskursdatei", "2.5 Kompatibilität der Portfolio-Dateien"})},
        {3, "3  PORTFOLIO-VERWALTUNG - 'P.-Übersicht', 'Neue Karte'",
            us({"3.1 <Portfolio-Übersicht>", "3.2 <Listen/Datei-Info>", "3.3 <Neue Karte anlegen>"})},
        {4, "4  PORTFOLIO-VERWALTUNG - Tageskursdatei",
            us({"4.1 Allgemeines", "4.2 Erstellen und Bearbeiten", "4.3 Dateiformat der Tageskursdatei"})},
        {5, "5  PORTFOLIO-ANALYSE - Summen-Statistik", us({"5.1 <Summen-Statistik>"})},
        {6, "6  PORTFOLIO-ANALYSE - Graphische Auswertungen",
            us({"6.1 <Top Ten Analyse>", "6.2 <Zeitentwicklung>"})},
        {7, "7  KARTENBEARBEITUNG",
            us({"7.1 <Karte schließen> / <Karte schließen ... >",
                "7.2 <Zeile anfügen ...> / <Zeile korrigieren ...>", "7.3 <Zeile löschen>",
                "7.4 <2 Zeilen verrechnen>", "7.5 <Kartentitel ändern ...>", "7.6 <Kommentarspalte anzeigen>",
                "7.7 <Rendite berechnen> / <Rendite berechnen ...>", "7.8 <Karte drucken>",
                "7.9 <Karte löschen>", "7.10 Menü Zwischenablage"})},
    };
    return t;
}

// Turns a list into one newline-joined string, so a mismatch shows as two comparable texts.
std::string joined(const QStringList& l)
{
    return l.join(QLatin1Char('\n')).toStdString();
}

// A rule is exactly length copies of c. A title of 12 characters needs exactly 12 '='. One
// character more, one fewer or one other character fails.
bool isRule(const QString& line, QChar c, qsizetype length)
{
    return line.size() == length && line.count(c) == length;
}

// Checks one body against its outline: title and "=" rule, a blank line after it, every listed
// heading in order with a "-" rule of its own length and a blank line on either side, and no
// other "-"-ruled heading.
void checkBody(int language, const TopicOutline& o)
{
    SCOPED_TRACE(testing::Message() << "language " << language << ", topic " << o.topic);
    const QStringList lines = helpBodyLines(language, o.topic);
    // The ASSERT leaves checkBody before lines[0] to lines[2] are read, when a body is shorter
    // than title, rule, blank line and text.
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0].toStdString(), std::string(o.title));
    EXPECT_TRUE(isRule(lines[1], QLatin1Char('='), lines[0].size())) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].isEmpty());

    QStringList headings;
    // Starting at 1 keeps lines[i - 1] in range, and stopping one early keeps lines[i + 1] in
    // range. The '=' rule at index 1 is followed by a blank line, so it never counts as a heading.
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        // A heading is any non-empty line directly over a '-' rule of its own length. A rule one
        // dash short makes the line plain text, and the outline comparison then fails.
        if (lines[i].isEmpty() || !isRule(lines[i + 1], QLatin1Char('-'), lines[i].size()))
            continue;
        headings << lines[i];
        EXPECT_TRUE(lines[i - 1].isEmpty()) << "no blank line before " << lines[i].toStdString();
        // Stops the check before lines[i + 2] is read when a heading's rule is the last line.
        ASSERT_LT(i + 2, lines.size()) << "nothing after " << lines[i].toStdString();
        EXPECT_TRUE(lines[i + 2].isEmpty()) << "no blank line after " << lines[i].toStdString();
    }
    // Compared as joined strings, so a missing, extra or reordered heading shows both lists in
    // full.
    EXPECT_EQ(
        headings.join(QLatin1Char('\n')).toStdString(), o.sections.join(QLatin1Char('\n')).toStdString());

    // The text window shows the lines as they are: keep them within its width.
    for (const QString& line : lines)
        EXPECT_LE(line.size(), 76) << line.toStdString();
    // No trailing blank line. Together with the CR LF joining, a body thus ends with exactly one
    // line end.
    EXPECT_FALSE(lines.last().isEmpty());
}

} // namespace

TEST(HelpBodies, EnglishBodiesFollowTheirOutline)
{
    for (const auto& o : englishOutline())
        checkBody(0, o);
}

TEST(HelpBodies, GermanBodiesFollowTheirOutline)
{
    for (const auto& o : germanOutline())
        checkBody(1, o);
}

TEST(HelpBodies, BodyIsEveryLineEndedByCrLf)
{
    for (int language : {0, 1}) {
        for (int topic = 0; topic < HelpTopicCount; ++topic) {
            SCOPED_TRACE(testing::Message() << "language " << language << ", topic " << topic);
            const QStringList lines = helpBodyLines(language, topic);
            const QString body = helpBody(language, topic);
            // The body must be its lines joined by CR LF, with one more CR LF after the last line.
            EXPECT_EQ(body.toStdString(),
                QString(lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n")).toStdString());
            // No bare line feed or carriage return, and blank lines separate the blocks.
            EXPECT_EQ(body.count(QLatin1Char('\n')), body.count(QLatin1String("\r\n")));
            EXPECT_EQ(body.count(QLatin1Char('\r')), body.count(QLatin1String("\r\n")));
            // lines[1] is the title's '=' rule. Two CR LF after it mean its own line end and then
            // one blank line.
            const QString underline = lines[1] + QLatin1String("\r\n\r\n");
            EXPECT_TRUE(body.contains(underline));
            // Four CR LF in a row would mean three blank lines, so at most two blank lines may
            // follow each other.
            EXPECT_FALSE(body.contains(QLatin1String("\r\n\r\n\r\n\r\n"))) << "more than two blank lines";
        }
    }
    // The German body is in German whatever language is shown.
    setLanguage(0);
    EXPECT_TRUE(helpBody(1, 7).startsWith(QLatin1String("7  KARTENBEARBEITUNG\r\n")));
    setLanguage(1);
    EXPECT_TRUE(helpBody(0, 7).startsWith(QLatin1String("7  CARD EDITING\r\n")));
    setLanguage(0);
}

// Where a body quotes a caption or message of the program, it quotes it as the program shows it in that
// language: without the access-key "&", without the blanks around it and without a final colon.
TEST(HelpBodies, QuotedProgramTextsAreTheRealOnes)
{
    const struct {
        int topic;
        const char* source;
        const char* disambiguation;
    } rows[] = {
        {2, "Analysis until", nullptr},
        {2, "Edit", nullptr},
        {2, "Save", nullptr},
        {3, "&Portfolio Summary", nullptr},
        {3, "&Open Selected Card", nullptr},
        {3, "&Print Summary", nullptr},
        {3, "Clipboard &Copy", nullptr},
        {3, "List/File &Info >>", nullptr},
        {3, "Hide &Info", nullptr},
        {3, "Show incomplete cards", nullptr},
        {3, "Show complete cards", nullptr},
        {3, "LastPurchase", nullptr},
        {3, "  Last Entry", nullptr},
        {3, "  Investment", nullptr},
        {3, "Tdy'sQuote *", nullptr},
        {3, "Tdy'sValue *", nullptr},
        {3, " ValueDiff *", nullptr},
        {3, "ValueDiff% *", nullptr},
        {3, "Create &New Card", nullptr},
        {3, "Save card like this ?", nullptr},
        {4, "Edit 'Today's &Quotes' File", nullptr},
        {4, "--NOT FOUND--", nullptr},
        {4, "Include import debug info:", nullptr},
        {5, "&Sum Statistics", nullptr},
        {5, "&Print", nullptr},
        {5, "Clo&se", nullptr},
        {6, "&Top Ten Analysis", nullptr},
        {6, "Time &Development", nullptr},
        {6, "1 Year Development", "frmGrDef"},
        {6, " C&ustom:", nullptr},
        {6, "Clipb. Copy", nullptr},
        {7, "- CANCEL -", nullptr},
        {7, "Save card like this ?", nullptr},
        {7, "ARE YOU SURE ?", nullptr},
        {7, "     ---  YES  ---", nullptr},
        {7, "Card-Error:  sumanz < 0", nullptr},
        {7, "&Copy key data", nullptr},
        {7, "&Paste to a new card", nullptr},
    };
    for (int language : {0, 1}) {
        setLanguage(language);
        for (const auto& r : rows) {
            // Removing '&', trimming, dropping one final ':' and trimming again turns ' C&ustom:'
            // into 'Custom'. The second trim drops a blank that stood before the colon.
            QString shown = tx(r.source, r.disambiguation).remove(QLatin1Char('&')).trimmed();
            if (shown.endsWith(QLatin1Char(':')))
                shown = shown.chopped(1).trimmed();
            // A quote may run over a line end of the body.
            const QString body
                = helpBody(language, r.topic).replace(QLatin1String("\r\n"), QLatin1String(" "));
            // The caption must appear inside double quotes, so a mere word match elsewhere in the
            // body does not count.
            EXPECT_TRUE(body.contains(QLatin1Char('"') + shown + QLatin1Char('"')))
                << "language " << language << ", topic " << r.topic << ": \"" << shown.toStdString() << '"';
        }
    }
    setLanguage(0);
}

// The installation topic leads to the installation kit where it is installed, with the launcher's
// question and the way back.
TEST(HelpBodies, InstallationTopicPointsToTheSetupProgramAndItsScript)
{
    const char* named[] = {"libexec/nuvex", "\"setup\"", "\"setup.inf\"", "./setup", "\"DefaultInstall:\"",
        "[DefaultInstall]", "nuvex-install DefaultUninstall 132 setup.inf", "~/.local"};
    const struct {
        int language;
        const char* denial;
    } rows[] = {{0, "no setup program"}, {1, "kein Setup-Programm"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.language);
        // Joining the lines with one blank lets a name broken at a line end, such as the uninstall
        // command, still match.
        const QString body = helpBodyLines(r.language, 1).join(QLatin1Char(' '));
        for (const char* n : named)
            EXPECT_TRUE(body.contains(QLatin1String(n))) << n;
        // The denial phrase must be absent from the installation topic of its own language.
        EXPECT_FALSE(body.contains(QLatin1String(r.denial)));
    }
}

TEST(HelpBodies, UnknownTopicOrLanguageGivesNothing)
{
    const struct {
        int language;
        int topic;
    } rows[] = {{0, -1}, {0, 8}, {1, 8}, {2, 0}, {-1, 3}};
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.language << "/" << r.topic);
        EXPECT_TRUE(helpBody(r.language, r.topic).isEmpty());
        EXPECT_TRUE(helpBodyLines(r.language, r.topic).isEmpty());
    }
}

TEST(HelpTopics, StoredTopicSelectsItsEntry)
{
    const struct {
        const char* stored;
        int index;
    } rows[] = {
        {"", 0},
        {"0", 0},
        {"4", 4},
        {"7", 7},
        {" 3", 3},
        {"8", 0},
        {"-1", 0},
        {"abc", 0},
        {"2.5", 0},
    };
    // In these rows only the whole numbers 0 to 7 select their entry, a leading blank allowed, as
    // in " 3". The empty string, '8', '-1', 'abc' and '2.5' all give 0.
    for (const auto& r : rows)
        EXPECT_EQ(helpTopicIndex(QLatin1String(r.stored)), r.index) << '"' << r.stored << '"';
}

TEST(HelpTopics, ListEntriesInBothLanguages)
{
    setLanguage(0);
    // The list entries are mixed case, unlike the upper-case body titles.
    EXPECT_EQ(joined(helpTopicEntries()),
        joined(us({"0  Introduction", "1  Installation and De-Installation",
            "2  How it Works: Portfolio Files and Cards",
            "3  Edit/View Portfolio - 'P. Summary', 'New Cards'",
            "4  Edit/View Portfolio - 'Today's Quotes' File", "5  Portfolio Analysis - Sum Statistics",
            "6  Portfolio Analysis - Graphical Analysis", "7  Card Editing"})));
    setLanguage(1);
    // The language 1 entries for topics 3 and 4 shorten 'Portfolio-Verwaltung' to
    // 'Portfolio-Verw.', so they differ from their body titles by more than case.
    EXPECT_EQ(joined(helpTopicEntries()),
        joined(us({"0  Einführung", "1  Installation und De-Installation",
            "2  Prinzip: Portfolio-Dateien und Karten", "3  Portfolio-Verw. - 'P.-Übersicht', 'Neue Karte'",
            "4  Portfolio-Verw. - Tageskursdatei", "5  Portfolio-Analyse - Summen-Statistik",
            "6  Portfolio-Analyse - Graphische Auswertungen", "7  Kartenbearbeitung"})));
    setLanguage(0);
}
