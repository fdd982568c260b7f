// Top-ten ranking: contributions per card, the 15 slots, REST and the other sum, and the texts
// handed to the charts.
#include "AnalysisFixture.h"

#include "core/analysis/AnalysisDefinition.h"
#include "core/analysis/TopTen.h"

#include <array>
#include <ostream>
#include <string>

namespace nuvex::test {
namespace {

// DivA and DivB hold shares; Sold and Loss are sold out; Short sold more than it bought; all
// lines of Future lie after 13 Dec 2026.
FileBuilder sample()
{
    return FileBuilder::format3()
        .card({"DivA"},
            {purchase(10, 1, 1, 2020, -1000), divFee(10, 1, 6, 2021, 50), divFee(10, 1, 6, 2023, 30),
                divFee(10, 1, 7, 2023, -4)})
        .card({"DivB"}, {purchase(5, 1, 1, 2021, -500), divFee(5, 1, 6, 2024, 80)})
        .card({"Sold"}, {purchase(3, 1, 1, 2019, -300), divFee(3, 1, 6, 2020, 12), sale(3, 1, 1, 2022, 510)})
        .card({"Loss"}, {carryOver(-50), purchase(2, 1, 1, 2019, -200), sale(2, 1, 1, 2020, 100)})
        .card({"Short"}, {divFee(1, 1, 2, 2020, 999), sale(1, 1, 3, 2020, 10)})
        .card({"Future"}, {purchase(1, 1, 1, 2027, -100), divFee(1, 1, 2, 2027, 5)});
}

// A slot's trimmed title and value, compared as a pair so that one EXPECT_EQ checks order, titles
// and values together.
struct Ranked {
    std::string title;
    double value;
    bool operator==(const Ranked&) const = default;
};

// Lets googletest print a Ranked as title=value in failure messages.
void PrintTo(const Ranked& r, std::ostream* os)
{
    *os << r.title << "=" << r.value;
}

// Collects slots 1 to TopTenSlots in order, skipping slot 0 and any slot with neither a value nor
// a title. Titles are trimmed because slot titles may carry padding.
std::vector<Ranked> ranked(const TopTenResult& r)
{
    std::vector<Ranked> out;
    for (int i = 1; i <= TopTenSlots; ++i)
        if (r.value[std::size_t(i)] != 0 || !r.title[std::size_t(i)].isEmpty())
            out.push_back({r.title[std::size_t(i)].trimmed().toStdString(), r.value[std::size_t(i)]});
    return out;
}

class TopTenRun : public AnalysisTest { };

// Worked values: DivA's dividends are 50 + 30 = 80 with the -4 fee left out, and DivB's 80 ties it
// and stays second. Sold's earnings of 510 - 300 + 12 = 222 fill a slot, while Loss's -50 - 200 +
// 100 = -150 goes to the other sum, for a grand sum of 72. Investment counts DivA as -1000 + 50 +
// 30 - 4 = -924 and DivB as -500 + 80 = -420.
TEST_F(TopTenRun, RankingOverTheFile)
{
    open(sample());
    const struct {
        const char* name;
        const char* analysis; // predefined, or null for the mask
        std::uint16_t mask;
        QDate from, until;
        std::vector<Ranked> slots;
        double rankedSum, grandSum, otherSum;
        std::int64_t otherCount;
    } rows[] = {
        {"dividends: a tie keeps file order", "dividends", 0, {}, {}, {{"DivA", 80}, {"DivB", 80}}, 160, 160,
            0, 0},
        {"dividends from 2022", "dividends", 0, {2022, 1, 1}, {}, {{"DivB", 80}, {"DivA", 30}}, 110, 110, 0,
            0},
        {"dividends until 2022: a contribution of 0 is shown nowhere", "dividends", 0, {}, {2022, 12, 31},
            {{"DivA", 50}}, 50, 50, 0, 0},
        {"dividends until 2021: a card sold later still holds shares", "dividends", 0, {}, {2021, 12, 31},
            {{"DivA", 50}, {"Sold", 12}}, 62, 62, 0, 0},
        {"earnings: a loss only counts outside the slots", "earnings", 0, {}, {}, {{"Sold", 222}}, 222, 72,
            -150, 1},
        {"investment: most negative first", "investment", 0, {}, {}, {{"DivA", -924}, {"DivB", -420}}, -1344,
            -1344, 0, 0},
        {"earnings over a period: only its lines count, a card sold out before it adds nothing", nullptr,
            0x5DB, {2021, 1, 1}, {}, {{"Sold", 510}}, 510, 510, 0, 0},
        {"dividends of every card, the short one left out", nullptr, 0x740, {}, {},
            {{"DivA", 80}, {"DivB", 80}, {"Sold", 12}}, 172, 172, 0, 0},
        {"no card kind chosen", nullptr, 0x4FF, {}, {}, {}, 0, 0, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // An invalid until date in a row stands for the fixture's today.
        state.analysis.until = row.until.isValid() ? row.until : state.today();
        // A named row takes its mask, from date and name from the predefined analysis. A mask row
        // starts at the earliest date. A row's own from date overrides both.
        if (row.analysis) {
            applyPredefinedAnalysis(
                state.analysis, *findPredefinedAnalysis(QString::fromLatin1(row.analysis)));
        } else {
            state.analysis.mask = row.mask;
            state.analysis.from = earliestDate();
        }
        if (row.from.isValid())
            state.analysis.from = row.from;
        const TopTenResult r = topten(state);
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(ranked(r), row.slots);
        EXPECT_EQ(r.rankedSum, row.rankedSum);
        EXPECT_EQ(r.grandSum, row.grandSum);
        // With fewer contributions than slots, nothing is pushed out, so REST stays empty in every
        // row.
        EXPECT_EQ(r.restValue(), 0);
        EXPECT_EQ(r.restCount, 0);
        EXPECT_EQ(r.otherSum, row.otherSum);
        EXPECT_EQ(r.otherCount, row.otherCount);
    }
}

// Amounts in cents count as typed: figures that cancel give exactly 0, equal results tie.
TEST_F(TopTenRun, ContributionsInCents)
{
    open(FileBuilder::format3()
             .card({"Even"},
                 {purchase(3, 1, 1, 2020, -30.3f), sale(1, 1, 2, 2020, 10.1f), sale(2, 1, 3, 2020, 20.2f)})
             .card({"First"}, {purchase(1, 1, 1, 2020, -20.1f), sale(1, 1, 2, 2020, 20.3f)})
             .card({"Second"}, {purchase(1, 1, 1, 2020, -0.1f), sale(1, 1, 2, 2020, 0.3f)}));
    applyPredefinedAnalysis(state.analysis, *findPredefinedAnalysis(u"earnings"));
    const TopTenResult r = topten(state);
    // Even's -30.30 + 10.10 + 20.20 cancels to exactly 0, so it appears nowhere, not even in the
    // other sum. First's 20.30 - 20.10 and Second's 0.30 - 0.10 both give 0.2 and tie in file
    // order.
    EXPECT_EQ(ranked(r), (std::vector<Ranked> {{"First", 0.2}, {"Second", 0.2}}));
    EXPECT_EQ(r.otherCount, 0);
    EXPECT_EQ(r.otherSum, 0);
}

// Insertion into the 15 slots, REST and the other sum, for both ranking orders.
TEST(TopTenRanking, SlotsRestAndOther)
{
    // Feeds the contributions in order through rankContribution into a fresh result, titled c1, c2
    // and so on by position. The ranking order comes from the HighestFirst bit.
    const auto run = [](bool highest, const std::vector<double>& contributions) {
        TopTenResult r;
        r.mask = highest ? AnalysisBit::HighestFirst : 0;
        int n = 0;
        for (double c : contributions)
            rankContribution(r, c, QStringLiteral("c%1").arg(++n));
        return r;
    };
    // up holds 1 to 17 ascending, and down holds the same values descending.
    std::vector<double> up, down;
    for (int i = 1; i <= 17; ++i) {
        up.push_back(i);
        down.insert(down.begin(), i);
    }
    std::vector<Ranked> best15;
    for (int i = 17; i >= 3; --i)
        best15.push_back({"c" + std::to_string(i), double(i)});
    // In down, value i carries title c(18 - i), so the fifteen slots hold c1 = 17 through c15 = 3.
    std::vector<Ranked> best15Down;
    for (int i = 17; i >= 3; --i)
        best15Down.push_back({"c" + std::to_string(18 - i), double(i)});
    // Adds one contribution of the opposite sign after the seventeen.
    std::vector<double> upWithLoss = up;
    upWithLoss.push_back(-4);

    // REST takes the same-sign contributions pushed out of the slots or too small for them: 1 + 2
    // = 3, two of them. The other sum takes everything outside the slots, so with the added -4 it
    // is 1 + 2 - 4 = -1 over three. The ranked sum covers the ranked sign including REST (1 to 17
    // gives 153), and the grand sum covers every contribution (149). Zero counts nowhere, and an
    // equal value ranks behind earlier ones.
    const struct {
        const char* name;
        bool highest;
        std::vector<double> contributions;
        std::vector<Ranked> slots;
        double rest;
        std::int64_t restCount;
        double other;
        std::int64_t otherCount;
        double rankedSum, grandSum;
    } rows[] = {
        {"ties behind, opposite sign and zero outside", true, {5, -3, 5, 0, 7},
            {{"c5", 7}, {"c1", 5}, {"c3", 5}}, 0, 0, -3, 1, 17, 14},
        {"smallest first", false, {-5, 3, -8, -5}, {{"c3", -8}, {"c1", -5}, {"c4", -5}}, 0, 0, 3, 1, -18,
            -15},
        {"pushed out of slot 15, each once", true, up, best15, 3, 2, 3, 2, 153, 153},
        {"too small for a slot", true, down, best15Down, 3, 2, 3, 2, 153, 153},
        {"the opposite sign stays out of REST", true, upWithLoss, best15, 3, 2, -1, 3, 153, 149},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const TopTenResult r = run(row.highest, row.contributions);
        EXPECT_EQ(ranked(r), row.slots);
        EXPECT_EQ(r.restValue(), row.rest);
        EXPECT_EQ(r.restCount, row.restCount);
        EXPECT_EQ(r.otherSum, row.other);
        EXPECT_EQ(r.otherCount, row.otherCount);
        EXPECT_EQ(r.rankedSum, row.rankedSum);
        EXPECT_EQ(r.grandSum, row.grandSum);
    }
}

// The predefined list of each mode: order, masks, from dates and names in both languages.
TEST(PredefinedAnalyses, ListOfEachMode)
{
    const QDate until(2026, 12, 13);
    const struct {
        const char* key;
        bool timeDevelopment;
        int position;
        std::uint16_t mask;
        QDate from;
        bool fromBox;
        const char* english;
        const char* german;
    } rows[] = {
        {"dividends", false, 0, 0x640, earliestDate(), true, "Dividends", "Dividenden"},
        {"earnings", false, 1, 0x5DB, earliestDate(), false, "Earnings", "Gewinne"},
        {"investment", false, 2, 0x2DB, earliestDate(), true, "Investment", "Investition"},
        {"year", true, 0, 0xA7F, QDate(2025, 12, 13), false, "1 Year Development", "Jahresentwicklung"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        // The key is looked up uppercased here and lowercased elsewhere, so the match does not
        // depend on case.
        const PredefinedAnalysis* p = findPredefinedAnalysis(QString::fromLatin1(row.key).toUpper());
        ASSERT_NE(p, nullptr);
        // The entry found must be the very element at its position in its mode's list.
        EXPECT_EQ(&predefinedAnalyses(row.timeDevelopment)[std::size_t(row.position)], p);
        EXPECT_EQ(p->isTimeDevelopment(), row.timeDevelopment);
        EXPECT_EQ(p->fromBoxEnabled, row.fromBox);

        // The settings start with other values so each overwritten field shows. Applying replaces
        // the mask, from date and name but keeps the until date; the one-year analysis starts one
        // year before until.
        AnalysisSettings set;
        set.until = until;
        set.from = QDate(2001, 2, 3);
        set.mask = 0xFFFF;
        applyPredefinedAnalysis(set, *p);
        EXPECT_EQ(set.mask, row.mask);
        EXPECT_EQ(set.from, row.from);
        EXPECT_EQ(set.until, until);
        EXPECT_EQ(set.name, QString::fromLatin1(row.english));
        // name() follows the language set at call time; English is restored for the next row.
        setLanguage(1);
        EXPECT_EQ(p->name(), QString::fromUtf8(row.german));
        setLanguage(0);
    }
    // Top ten has three predefined entries, and an unknown key gives null.
    EXPECT_EQ(predefinedAnalyses(false).size(), 3u);
    EXPECT_EQ(findPredefinedAnalysis(u"custom"), nullptr);
}

// The definition window's texts by mode, in both languages; hidden check boxes and rows.
TEST(DefinitionWindow, TextsOfEachMode)
{
    // Top ten hides the third and sixth check boxes, leaves their texts empty, and shows the
    // ranking order and the from box. Time development shows all ten boxes and neither of the two.
    const struct {
        const char* name;
        bool timeDevelopment;
        int language;
        const char* caption;
        std::array<const char*, 5> rows;
        std::array<const char*, 10> boxes;
        std::array<bool, 10> visible;
        bool ranking, fromBox;
        const char* ranks[3];
    } rows[] = {
        {"top ten", false, 0, "Nuvex-Definition: Top Ten Analysis",
            {"Profit/loss from 'carry-over' lines:", "Total payments for purchases:",
                "Total receipts from sales:", "Dividends/fees:", "Analyze"},
            {"positive", "negative lines", "", "", "", "", "positive", "negative lines", "complete cards",
                "incomplete cards"},
            {true, true, false, true, true, false, true, true, true, true}, true, true,
            {"Ranking order:", "highest (positive) first", "smallest (negative) first"}},
        {"Top-Ten", false, 1, "Nuvex-Definition: Top Ten Analyse",
            {"Gewinn/Verlust aus Uebertrag:", "Gesamtausgaben für Käufe:", "Gesamteinnahmen durch Verkäufe:",
                "Dividenden/Gebühren:", "Analysiere"},
            {"positive", "negative Zeilen", "", "", "", "", "positive", "negative Zeilen",
                "abgeschlossene Karten", "nicht-abgeschl. Karten"},
            {true, true, false, true, true, false, true, true, true, true}, true, true,
            {"Reihenfolge der Rangliste: Zuerst", "größter (positiver) Wert", "kleinster (negativer) Wert"}},
        {"time development", true, 0, "Nuvex-Definition: Time Development Analysis",
            {"EARNINGS (total from complete cards)", "EXPENSE (incomplete cards)", "",
                "DIVIDENDS+RECEIPTS (incompl. cards)", ""},
            {"positive", "negative lines", "purchases (-)", "subtract sales (+)", "fees (-)",
                "neg. carry-overs (-)", "dividends (+)", "subtract fees (-)", "sales (+)",
                "pos. carry-overs (+)"},
            {true, true, true, true, true, true, true, true, true, true}, false, false, {}},
        {"Zeitentwicklung", true, 1, "Nuvex-Definition: Zeitentwicklungsanalyse",
            {"GEWINNE (Summe aus abgeschl. Karten)", "AUSGABEN (nicht-abgeschl. Karten)", "",
                "DIVID.+EINNAHMEN (nicht-abg. Karten)", ""},
            {"positive", "negative Zeilen", "Käufe (-)", "abzgl. Verkäufe (+)", "Gebühren (-)",
                "neg. Überträge (-)", "Dividenden (+)", "abzgl. Gebühren (-)", "Verkäufe (+)",
                "pos. Überträge (+)"},
            {true, true, true, true, true, true, true, true, true, true}, false, false, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        setLanguage(row.language);
        const DefinitionWindowTexts t = definitionWindowTexts(row.timeDevelopment);
        EXPECT_EQ(t.caption, QString::fromUtf8(row.caption));
        for (std::size_t i = 0; i < row.rows.size(); ++i)
            EXPECT_EQ(t.rowLabel[i], QString::fromUtf8(row.rows[i])) << "lbl" << 2 * i;
        for (std::size_t i = 0; i < row.boxes.size(); ++i) {
            EXPECT_EQ(t.checkBox[i], QString::fromUtf8(row.boxes[i])) << "ctr" << i;
            EXPECT_EQ(t.checkBoxVisible[i], row.visible[i]) << "ctr" << i;
        }
        EXPECT_EQ(t.rankingVisible, row.ranking);
        EXPECT_EQ(t.fromBoxEnabled, row.fromBox);
        // The ranking texts are checked only where the ranking is shown.
        if (row.ranking) {
            EXPECT_EQ(t.rankingLabel, QString::fromUtf8(row.ranks[0]));
            EXPECT_EQ(t.highestFirst, QString::fromUtf8(row.ranks[1]));
            EXPECT_EQ(t.smallestFirst, QString::fromUtf8(row.ranks[2]));
        }
        EXPECT_EQ(t.definitionPrefix,
            row.language ? QStringLiteral("Analyse-Definition - ")
                         : QStringLiteral("Analysis Definition - "));
        EXPECT_EQ(
            t.customName, row.language ? QStringLiteral("(Selbstdefiniert)") : QStringLiteral("(Custom)"));
        EXPECT_EQ(
            t.custom, row.language ? QStringLiteral(" &Selbstdefiniert:") : QStringLiteral(" C&ustom:"));
        EXPECT_EQ(t.periodFrom,
            row.language ? QStringLiteral("Portfolio-Auswertung von")
                         : QStringLiteral("Analyse portfolio from"));
        EXPECT_EQ(t.periodTo, row.language ? QStringLiteral("bis") : QStringLiteral("to"));
        setLanguage(0);
    }
}

// Every text handed to the charts, in both languages.
TEST(TopTenTexts, TextsForTheCharts)
{
    const struct {
        const char* name;
        QLocale locale;
        int language;
        bool highest;
        QDate from;
        const char* caption;
        const char* period;
        const char* pieSum;
        const char* barSum;
        const char* slot1Value;
        const char* slot1Share;
        const char* restShare;
        const char* otherSum;
        const char* pieView;
    } rows[] = {
        {"highest first, no start", usLocale(), 0, true, earliestDate(), "Nuvex-Analysis - ", " - 12/13/2026",
            "SUM (pos. contrib. only):  $1,000.00", "SUM:  $950.00", "$600.00", "60.00%", "10.00%", "$50.00",
            "P&ie chart"},
        {"smallest first with a start", usLocale(), 0, false, QDate(2020, 3, 1), "Nuvex-Analysis - ",
            "3/1/2020 - 12/13/2026", "SUM (neg. contrib. only):  $1,000.00", "SUM:  $950.00", "$600.00",
            "60.00%", "10.00%", "$50.00", "P&ie chart"},
        {"German", germanLocale(), 1, true, QDate(2020, 3, 1), "Nuvex-Analyse - ", "01.03.2020 - 13.12.2026",
            "SUMME (nur pos. Beiträge):  1.000,00\u00a0€", "SUMME:  950,00\u00a0€", "600,00\u00a0€", "60,00%",
            "10,00%", "50,00\u00a0€", "&Tortendiagramm"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A fixture per row gives each row its own locale for currency and date formats.
        AnalysisTest t(row.locale);
        t.state.portfolio.filePath = QStringLiteral("/data/p.nvx");
        setLanguage(row.language);
        TopTenResult r;
        r.mask = row.highest ? AnalysisBit::HighestFirst : 0;
        r.name = QString::fromUtf8("Dividends ä");
        r.from = row.from;
        r.until = QDate(2026, 12, 13);
        // Slot 1's 600 out of a ranked sum of 1000 gives 60.00%, and REST in slot 0 with 100 gives
        // 10.00%. The pie sum line uses the ranked sum and the bar sum line the grand sum. The pie
        // REST label counts restCount (3) and the bar one otherCount (4).
        r.value[1] = 600;
        r.title[1] = QStringLiteral("Alpha").leftJustified(26);
        r.value[2] = 300;
        r.value[0] = 100;
        r.restCount = 3;
        r.otherSum = 50;
        r.otherCount = 4;
        r.rankedSum = 1000;
        r.grandSum = 950;
        const TopTenTexts x = topTenTexts(t.state, r);
        EXPECT_EQ(x.caption, QString::fromUtf8(row.caption) + QStringLiteral("/data/p.nvx"));
        // The heading uppercases the name, non-ASCII letters included; the chart heading adds a
        // colon.
        EXPECT_EQ(x.heading, QString::fromUtf8("DIVIDENDS Ä"));
        EXPECT_EQ(x.chartHeading, QString::fromUtf8("DIVIDENDS Ä:"));
        // A from date at the earliest date leaves the start out of the period text, so only " -
        // 12/13/2026" remains.
        EXPECT_EQ(x.period, QString::fromUtf8(row.period));
        EXPECT_EQ(x.pieSumLine, QString::fromUtf8(row.pieSum));
        EXPECT_EQ(x.barSumLine, QString::fromUtf8(row.barSum));
        EXPECT_EQ(x.valueText[1], QString::fromUtf8(row.slot1Value));
        EXPECT_EQ(x.shareText[1], QString::fromUtf8(row.slot1Share));
        EXPECT_EQ(x.titleText[1], r.title[1]);
        EXPECT_EQ(x.shareText[0], QString::fromUtf8(row.restShare));
        EXPECT_EQ(x.pieRestLabel, QStringLiteral("REST  (3)"));
        EXPECT_EQ(x.otherSumText, QString::fromUtf8(row.otherSum));
        EXPECT_EQ(x.barRestLabel, QStringLiteral("REST  (4)"));
        EXPECT_EQ(x.pieView, QString::fromUtf8(row.pieView));
        setLanguage(0);
    }
    // Without a ranked-sign sum there are no shares.
    TopTenResult empty;
    empty.value[1] = 5;
    // share() divides by the ranked sum; with that sum at 0 it returns 0 rather than dividing.
    EXPECT_EQ(empty.share(1), 0);
}

// With no file open, the run still finishes, with an empty table, a grand sum of 0 and no message.
TEST_F(TopTenRun, WithoutAnOpenFileTheTableStaysEmpty)
{
    applyPredefinedAnalysis(state.analysis, *findPredefinedAnalysis(u"dividends"));
    const TopTenResult r = topten(state);
    EXPECT_TRUE(r.finished);
    EXPECT_TRUE(ranked(r).empty());
    EXPECT_EQ(r.grandSum, 0);
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(TopTenRun, CancelStopsBeforeTheNextCard)
{
    open(sample());
    applyPredefinedAnalysis(state.analysis, *findPredefinedAnalysis(u"dividends"));
    // Setting cardStart to -1 at the first progress step cancels the run. DivA, read before it,
    // stays ranked, so the partial table is kept with cancelled set and finished clear.
    dialogs.onProgress = [this] {
        if (dialogs.progressSteps.size() == 1)
            state.card.cardStart = -1;
    };
    const TopTenResult r = topten(state);
    EXPECT_TRUE(r.cancelled);
    EXPECT_FALSE(r.finished);
    EXPECT_EQ(ranked(r), (std::vector<Ranked> {{"DivA", 80}}));
    EXPECT_EQ(dialogs.busyDepth, 0);
}

TEST_F(TopTenRun, ReadErrorIsReported)
{
    // The Broken card, written with 100 purchase lines and the extra argument 6, fails to read.
    // The run sets failed, shows one exclamation message starting with Sub_topten and an error
    // number, and leaves no busy state.
    open(FileBuilder::format3()
             .card({"Fine"}, {purchase(1, 1, 1, 2020, -10)})
             .card({"Broken"}, purchaseLines(100), std::nullopt, 6));
    applyPredefinedAnalysis(state.analysis, *findPredefinedAnalysis(u"investment"));
    const TopTenResult r = topten(state);
    EXPECT_TRUE(r.failed);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].text.startsWith(QLatin1String("Sub_topten:  Error ")))
        << dialogs.shown[0].text.toStdString();
    EXPECT_EQ(dialogs.shown[0].icon, Icon::Exclamation);
    EXPECT_EQ(dialogs.busyDepth, 0);
}

} // namespace
} // namespace nuvex::test
