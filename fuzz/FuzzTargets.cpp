#include "fuzz/FuzzTargets.h"

#include "cli/Csv.h"
#include "core/AppState.h"
#include "core/analysis/SumStatistics.h"
#include "core/portfolio/CardMath.h"
#include "core/card/CardText.h"
#include "core/portfolio/CardFile.h"
#include "core/portfolio/FileOps.h"
#include "core/portfolio/NuvexError.h"
#include "core/quotes/QuotesFile.h"
#include "core/quotes/QuotesImport.h"
#include "core/summary/Summary.h"
#include "core/text/Texts.h"
#include "core/ui/ScriptedDialogs.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QLocale>
#include <QString>
#include <QTemporaryDir>

#include <array>
#include <cmath>
#include <cstdlib>

namespace nuvex::fuzz {

namespace {

// Beyond this an input only costs time: no reader has a limit of its own near it.
constexpr std::size_t MaxInput = 1 << 20;

// Translations, locale data and temporary paths want an application object. The test main
// brings its own; a fuzzer has none.
void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "nuvex-fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    (void)app;
}

const QLocale& usLocale()
{
    static const QLocale l(QLocale::English, QLocale::UnitedStates);
    return l;
}

const QLocale& germanLocale()
{
    static const QLocale l(QLocale::German, QLocale::Germany);
    return l;
}

// A fixed "today", so that a saved input replays the same way on any day.
QDate fixedToday()
{
    return QDate(2026, 12, 13);
}

void useFixedToday(AppState& s)
{
    s.today = fixedToday;
    s.analysis.until = fixedToday();
}

QByteArray bytesOf(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

QString utf8Of(const std::uint8_t* data, std::size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Restores the display language however the target leaves.
struct LanguageGuard {
    ~LanguageGuard() { setLanguage(0); }
};

// One private file per process, rewritten for every input.
const QString& portfolioPath()
{
    static QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("fuzz.nvx"));
    return path;
}

bool writeFile(const QString& path, const std::uint8_t* data, std::size_t size)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size);
}

// A quotes line for the card: its average price turned into a quote, every other card in a
// foreign currency. Nothing when the numbers do not fit the file's columns.
QByteArray quoteFor(const CurrentCard& c)
{
    try {
        const double factor = c.cardStart % 2 ? 1.0 : 0.25;
        return formatQuotesLine(c.cardTitle, std::fabs(double(c.avgPrice)) * 1.1, factor) + '\n';
    } catch (const NuvexError&) {
        return {};
    }
}

// The yield as the yield command computes it: a what-if sale today at the average price for a
// card that still holds shares.
void yieldOf(AppState& s)
{
    CurrentCard& c = s.card;
    if (c.zend == 0 || (c.zend == 1 && c.line[1].type == LineType::CarryOver))
        return;
    if (c.sharesTotal > 0) {
        sortLines(s);
        const CardLine& last = c.line[c.zend];
        const QDate today = fixedToday();
        if (dayNumber(today.day(), today.month(), today.year()) <= dayNumber(last.day, last.month, last.year))
            return;
        c.saleDay = std::int16_t(today.day());
        c.saleMonth = std::int16_t(today.month());
        c.saleYear = std::int16_t(today.year());
        c.salePrice = std::fabs(roundHalfAway(c.avgPrice, 2));
        if (c.salePrice == 0 || !std::isfinite(c.salePrice))
            c.salePrice = 1;
    }
    if (calcYield(s)) {
        (void)balanceWithSale(c);
        (void)quoteDiff(c.avgPrice, c.salePrice);
    }
}

// Summary options picked by the input's size, so that the fuzzer reaches every row builder.
void chooseSummaryOptions(AppState& s, std::size_t size)
{
    SummarySettings& o = s.summary;
    switch (size % 4) {
    case 0: applySummaryFontSize(o, SummarySettings::OneColumnSize); break;
    case 1:
        applySummaryFontSize(o, SummarySettings::OneColumnSize);
        o.flexiChoice = {FlexiLastPurchase, FlexiNone};
        o.sortColumn = normaliseSortColumn(QStringLiteral("46"), o.twoColumns(), s.formats);
        break;
    case 2:
        applySummaryFontSize(o, SummarySettings::TwoColumnSize);
        o.flexiChoice = {FlexiLastEntry, FlexiInvestment};
        o.sortColumn = normaliseSortColumn(QStringLiteral("59"), o.twoColumns(), s.formats);
        break;
    default:
        applySummaryFontSize(o, SummarySettings::TwoColumnSize);
        o.flexiChoice = {FlexiTodaysValue, FlexiValueDiff};
        o.filterMask = 1;
        o.sortColumn = normaliseSortColumn(QStringLiteral("13"), o.twoColumns(), s.formats);
        break;
    }
}

} // namespace

int fuzzPortfolioFile(const std::uint8_t* data, std::size_t size)
{
    if (size > MaxInput)
        return 0;
    ensureApplication();
    const QString& path = portfolioPath();
    if (!writeFile(path, data, size))
        std::abort(); // the fuzzer itself is broken, not the reader

    ScriptedDialogs dialogs;
    AppState s(dialogs, usLocale());
    useFixedToday(s);
    // An old-format file is read as it is, never converted.
    dialogs.queue(Answer::No);
    s.portfolio.filePath = path;
    try {
        valdatei(s, OpenMode::Open);
        if (!s.portfolio.isOpen())
            return 0;
        QByteArray quotes;
        walkCards(s, [&] {
            // A damaged card is reported on its own; the walk goes on with the next one.
            try {
                readCard(s);
                computeTotals(s);
                (void)copyKeyData(s);
                quotes += quoteFor(s.card);
                yieldOf(s);
            } catch (const NuvexError&) {
            }
        });
        // Today's quotes for the cards just read, so that the summary and the statistics value
        // them.
        if (!writeFile(quotesFileName(s), reinterpret_cast<const std::uint8_t*>(quotes.constData()),
                std::size_t(quotes.size())))
            std::abort();
        chooseSummaryOptions(s, size);
        const SummaryList list = pv1(s);
        (void)summaryClipboardText(list);
        if (list.hasSelection())
            (void)summaryFileInfo(s, list, list.selectedRow);
        const SumStatistics st = pv4(s);
        (void)sumStatisticsTexts(s, st);
    } catch (const NuvexError&) {
    } catch (const ProgramEnd&) {
    }
    return 0;
}

int fuzzQuotesFile(const std::uint8_t* data, std::size_t size)
{
    if (size > MaxInput)
        return 0;
    ensureApplication();
    const QByteArray bytes = bytesOf(data, size);
    const QuotesTable table = QuotesTable::fromBytes(bytes);
    for (const char* title : {"", "Alpha Chemicals AG", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "   "})
        (void)table.lookup(QString::fromLatin1(title));
    (void)table.lookup(QStringLiteral("M\u00fcller \u00d6l & Gas"));
    // The first line's own title, so that a hit is parsed too.
    (void)table.lookupBytes(bytes.left(QuotesTitleWidth));
    return 0;
}

int fuzzCardText(const std::uint8_t* data, std::size_t size)
{
    if (size > MaxInput)
        return 0;
    ensureApplication();
    static const Formats us(usLocale());
    static const Formats german(germanLocale());
    const QString text = utf8Of(data, size);

    LanguageGuard guard;
    // Type texts follow the display language, numbers and dates the regional settings; any
    // pairing is possible.
    for (int language : {0, 1}) {
        setLanguage(language);
        for (const Formats* f : {&us, &german})
            for (bool keepComments : {false, true})
                (void)parseCardText(text, *f, keepComments);
    }

    for (int language : {0, 1}) {
        setLanguage(language);
        ScriptedDialogs dialogs;
        AppState s(dialogs, language == 1 ? germanLocale() : usLocale());
        useFixedToday(s);
        if (language == 1)
            s.portfolio.fileVersion = QString::fromLatin1(ProgramVersion); // keeps comments
        pasteCardText(s, text);
        (void)copyKeyData(s);
    }
    return 0;
}

int fuzzImportCsv(const std::uint8_t* data, std::size_t size)
{
    if (size > MaxInput)
        return 0;
    ensureApplication();
    cli::CsvReader reader(utf8Of(data, size));
    while (reader.next()) { }
    (void)reader.error();
    return 0;
}

int fuzzQuotesSource(const std::uint8_t* data, std::size_t size)
{
    if (size > MaxInput)
        return 0;
    ensureApplication();
    std::array<std::uint8_t, SettingsBytes> b {};
    const std::size_t head = std::min(size, SettingsBytes);
    for (std::size_t i = 0; i < head; ++i)
        b[i] = data[i];

    // The settings arrive as texts typed into the window; normalise() makes them usable. Odd
    // texts (signs, fractions, exponents) are part of what it has to cope with.
    static const std::array<const char*, 8> decimalSigns {".", ",", "", " ", "-", "e", "',", "0"};
    ImportSettings st;
    st.exactMatch = (b[0] & 1) == 0;
    st.debug = (b[0] & 2) != 0;
    st.decimalSign = QString::fromLatin1(decimalSigns[(b[0] >> 2) & 7]);
    st.trailingNumbers = QString::number(b[1] % 12);
    if (b[0] & 0x20)
        st.trailingNumbers.prepend(QLatin1Char('-'));
    st.linesPerSet = QString::number(b[2]);
    if (b[0] & 0x40)
        st.linesPerSet += QStringLiteral(".9");
    st.exactFrom = QString::number(int(b[3] % 32) - 2);
    st.exactTo = QString::number(int(b[4] % 32) - 2);
    st.untilChar = (b[0] & 0x80) ? QStringLiteral("1e%1").arg(b[5] % 4) : QString::number(b[5]);
    st.normalise();

    const QString text = decodeSource(bytesOf(data + head, size - head));
    const QList<SourceSet> sets = sourceSets(text, st.lines());
    (void)quoteFromRight(text, st.decimalSign, st.trailing());
    if (!sets.isEmpty())
        (void)quoteFromRight(sets.first().text, st.decimalSign, st.trailing());

    // An empty title matches every set: the dearest case.
    QStringList titles {QStringLiteral("Alpha Chemicals AG"), QString(),
        QStringLiteral("M\u00fcller \u00d6l & Gas"), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"),
        QStringLiteral("a title longer than twenty-six characters")};
    // A title from the source itself, so that exact matching finds something.
    if (!sets.isEmpty())
        titles << sets.first().text.left(QuotesTitleWidth);
    for (const QString& title : titles)
        (void)(st.exactMatch ? exactMatch(sets, title, st) : bestMatch(sets, title, st));
    // All titles at once over the text in small parts and pieces, as a source file is read.
    SourceMatcher matcher(titles, st);
    SetSplitter split(st.lines(), matcher, 1 + b[5] % 8);
    for (qsizetype at = 0; at < text.size(); at += 5)
        split.add(QStringView(text).mid(at, 5));
    split.finish();
    for (qsizetype i = 0; i < titles.size(); ++i)
        (void)matcher.result(i);
    return 0;
}

} // namespace nuvex::fuzz
