// A converted portfolio checks clean whatever the factor, and damage in it is still found.
#include "core/portfolio/CardMath.h"
#include "core/portfolio/FileCheck.h"
#include "core/portfolio/PortfolioFixture.h"
#include "core/tools/Conversion.h"

#include <cmath>
#include <functional>
#include <random>

using namespace nuvex;
using namespace nuvex::test;

namespace {

// Joins the text of every finding, one per line, so a failed expectation prints what the check
// reported and not only how many findings there were.
QString texts(const CheckReport& r)
{
    QStringList t;
    for (const CheckFinding& f : r.findings)
        t << f.text;
    return t.join(QLatin1Char('\n'));
}

// Rounds to whole cents before narrowing to float, e.g. 12.345 gives round(1234.5) = 1235 and then
// 12.35, so every generated amount has at most two decimals.
float cents(double v)
{
    return float(std::round(v * 100) / 100);
}

// A card as the card window leaves it: lines in date order, now and then a carry-over first,
// prices per share from a cent to a few thousand, whole or fractional quantities, sometimes sold
// out.
std::vector<Slot> randomLines(std::mt19937& gen)
{
    std::uniform_real_distribution<double> unit(0, 1);
    // Log-uniform between 0.01 and 5000: u = 0 gives exp(log 0.01) = 0.01 and u = 1 gives 5000, so
    // each order of magnitude in that range is about equally likely.
    auto price = [&] { return std::exp(std::log(0.01) + unit(gen) * (std::log(5000.0) - std::log(0.01))); };
    auto quantity = [&] {
        // Log-uniform from 1 to 5000; about seven in ten draws are rounded up to whole shares, the
        // rest are kept to four decimals.
        const double q = std::exp(unit(gen) * std::log(5000.0));
        return float(unit(gen) < 0.7 ? std::ceil(q) : std::round(q * 10000) / 10000);
    };
    std::vector<Slot> lines;
    // About one card in five starts with a carry-over; (u - 0.5) * 2000 spans -1000 to 1000, so it
    // can be a profit or a loss.
    if (unit(gen) < 0.2)
        lines.push_back(carryOver(cents((unit(gen) - 0.5) * 2000)));
    // Squaring u skews toward short cards: n lies in 0..39 and is below 10 whenever u < 0.5, and n
    // = 0 gives a card without dated lines.
    const int n = int(std::pow(unit(gen), 2) * 40);
    int day = 0;
    double held = 0;
    for (int i = 0; i < n; ++i) {
        // Each line falls 1 to 60 days after the one before, so the lines stay in date order.
        day += 1 + int(unit(gen) * 60);
        // Months of 28 days and years of 336 days keep every date valid in any month; e.g. day 336
        // gives 1/1/2001, and d, m, y only grow together as day grows.
        const int d = 1 + day % 28, m = 1 + (day / 28) % 12, y = 2000 + day / 336;
        const double kind = unit(gen);
        // Sales and dividend or fee lines come only while shares are held; with nothing held every
        // line is a purchase.
        if (held > 0 && kind < 0.25) {
            // A sale is capped at the quantity held, so when the draw is larger the card sells
            // out.
            const float q = std::min(float(held), quantity());
            held -= q;
            lines.push_back(sale(q, d, m, y, cents(q * price())));
        } else if (held > 0 && kind < 0.45) {
            // (u - 0.1) * held * 2 is negative for about one draw in ten, giving a fee; otherwise
            // a dividend of up to 1.8 per held share.
            lines.push_back(divFee(float(held), d, m, y, cents((unit(gen) - 0.1) * held * 2)));
        } else {
            const float q = quantity();
            held += q;
            // Purchases carry negative amounts and sales positive ones, as on the fixed cards in
            // SetUp.
            lines.push_back(purchase(q, d, m, y, -cents(q * price())));
        }
    }
    // About three in ten cards still holding shares are sold out on 28/12/2030, after every
    // generated date, since at most 39 steps of 60 days stay within a few years of 2000.
    if (held > 0 && unit(gen) < 0.3)
        lines.push_back(sale(float(held), 28, 12, 2030, cents(held * price())));
    return lines;
}

class ConvertedCheck : public PortfolioTest {
protected:
    // A portfolio saved card by card as the card window saves it: a few cards of known shape and
    // many random ones.
    void SetUp() override
    {
        // A new portfolio is created at pf; every card below is saved into it.
        state.portfolio.filePath = pf;
        valdatei(state, OpenMode::Create);
        // The first segment heads of Held and Sold are kept because the damage test edits exactly
        // those heads.
        held = save(QStringLiteral("Held"),
            {carryOver(-120.5f), purchase(100, 15, 3, 2004, -1234.5f), divFee(100, 20, 5, 2004, 80),
                sale(40, 1, 2, 2005, 600.25f)});
        sold = save(
            QStringLiteral("Sold"), {purchase(5, 1, 1, 2000, -100), sale(5, 1, 1, 2001, 155.5f)}, 12.25f);
        // A card without any lines is checked along with the others.
        save(QStringLiteral("Nothing yet"), {});
        // A fixed seed makes the 400 random cards the same on every run, so a failing card can be
        // found again.
        std::mt19937 gen(20240611);
        for (int k = 0; k < 400; ++k)
            save(QStringLiteral("Card %1").arg(k), randomLines(gen));
        closePortfolio(state);
        // The file as saved; writeBase puts it back before each row.
        base = fileBytes();
    }

    // Saves a new card; returns its first segment head.
    std::int32_t save(const QString& title, const std::vector<Slot>& lines, float yield = 0)
    {
        // Clearing the start and segment count left by the previous card makes this one a new
        // card; its start is read back after speichern.
        state.card.cardStart = 0;
        state.card.contSegments = 0;
        makeCard(title, lines);
        computeTotals(state);
        // A yield is set only on cards whose totals show no shares left; on held cards it stays as
        // computeTotals leaves it.
        if (state.card.sharesTotal == 0)
            state.card.yieldPa = yield;
        EXPECT_TRUE(speichern(state));
        return state.card.cardStart;
    }

    void convert(const char* factor)
    {
        // ASSERT_EQ in a void helper only returns from the helper, so a failed conversion still
        // lets the caller go on to the check.
        ASSERT_EQ(convertAmounts(state, pf, QString::fromLatin1(factor)), ConversionResult::Converted);
    }

    // Reads the card at `start` and saves it unchanged.
    void saveAgain(std::int32_t start)
    {
        state.portfolio.filePath = pf;
        valdatei(state, OpenMode::Open);
        state.card.cardStart = start;
        // The card must be read before computeTotals so the totals come from its stored lines.
        readCard(state);
        computeTotals(state);
        EXPECT_TRUE(speichern(state));
        closePortfolio(state);
    }

    void writeBase()
    {
        QFile f(pf);
        // Truncate matters because a file left longer by a step would otherwise keep a tail behind
        // the restored bytes.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(base);
    }

    std::int32_t held = 0, sold = 0;
    QByteArray base;
};

} // namespace

TEST_F(ConvertedCheck, EveryConversionChecksClean)
{
    // Each row step is a std::function; f points to a string literal, so it stays valid after the
    // lambda returns.
    const auto convert
        = [this](const char* f) { return std::function<void()>([this, f] { this->convert(f); }); };
    const struct {
        const char* name;
        std::vector<std::function<void()>> steps;
    } rows[] = {
        {"saved only", {}},
        {"1.95583", {convert("1.95583")}},
        {"3", {convert("3")}},
        {"0.5", {convert("0.5")}},
        {"1 / 1.95583", {convert("0.511291881196")}},
        {"0.51129", {convert("0.51129")}},
        {"-2", {convert("-2")}},
        {"1000", {convert("1000")}},
        {"0.001", {convert("0.001")}},
        {"40.3399", {convert("40.3399")}},
        {"there and back", {convert("1.95583"), convert("0.511291881196")}},
        {"three in a row", {convert("3"), convert("0.5"), convert("6.55957")}},
        {"converted, a card saved, converted again",
            {convert("1.95583"), [this] { saveAgain(held); }, convert("2")}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row starts from the same file, so the conversions of one row never carry over to
        // the next.
        writeBase();
        for (const auto& step : row.steps)
            step();
        const CheckReport r = checkPortfolioFile(state, pf);
        EXPECT_TRUE(r.clean()) << r.findings.size() << " findings:\n" << texts(r).toStdString();
        // 403 cards: Held, Sold, Nothing yet and the 400 random ones.
        EXPECT_EQ(r.cards, 403);
    }
}

// A conversion changes the cached price or balance and no other head value, and that one only as
// it changes the amounts of the lines.
TEST_F(ConvertedCheck, DamageInAConvertedFileIsStillFound)
{
    auto at = [](QByteArray& f, std::int64_t record, int byte) {
        // Records are counted from 1 and are 40 bytes long, so record r starts at byte (r - 1) *
        // 40.
        return reinterpret_cast<std::uint8_t*>(f.data()) + (record - 1) * 40 + byte;
    };
    const struct {
        const char* name;
        std::function<void(QByteArray&)> damage;
        // The segment the single finding must name.
        std::int32_t head;
    } rows[] = {
        {"average price one percent off",
            [&](QByteArray& f) { le::putFloat(at(f, held, 30), le::getFloat(at(f, held, 30)) * 1.01f); },
            held},
        {"average price of the card before the last sale",
            [&](QByteArray& f) { le::putFloat(at(f, held, 30), float(-12.75 * 1.95583)); }, held},
        {"balance half a unit off",
            [&](QByteArray& f) { le::putFloat(at(f, sold, 30), le::getFloat(at(f, sold, 30)) + 0.5f); },
            sold},
        {"shares of an older state", [&](QByteArray& f) { le::putFloat(at(f, held, 26), 100); }, held},
        {"yield kept on a card still held", [&](QByteArray& f) { le::putFloat(at(f, held, 36), 3.5f); },
            held},
        {"price not a number", [&](QByteArray& f) { le::putFloat(at(f, sold, 30), std::nanf("")); }, sold},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        writeBase();
        // The damage follows a conversion by 1.95583, so the check has to tell a converted head
        // value from a wrong one.
        convert("1.95583");
        QByteArray bytes = fileBytes();
        row.damage(bytes);
        QFile f(pf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        const CheckReport r = checkPortfolioFile(state, pf);
        // Exactly one finding, so the damage is not lost among findings the conversion itself
        // would cause.
        ASSERT_EQ(r.findings.size(), 1) << texts(r).toStdString();
        EXPECT_EQ(r.findings.front().kind, CheckFinding::Kind::HeadValues);
        EXPECT_EQ(r.findings.front().segment, row.head);
    }
}

using ConvertedOlderFormat = PortfolioTest;

// In a 2.xx file the narrow layout caches the price or balance at another place.
TEST_F(ConvertedOlderFormat, FileChecksClean)
{
    std::vector<Slot> wide;
    // Nineteen purchases on one card; it is built with the Wide layout, the two other cards with
    // the default.
    for (int i = 1; i <= 19; ++i)
        wide.push_back(purchase(0.5f, i, 2, 2003, -5.55f * float(i)));
    const FileBuilder two
        = FileBuilder::format2()
              .card({"Narrow"}, {purchase(30, 2, 3, 2001, -1000.01f), divFee(30, 5, 6, 2002, 12.5f)})
              .card({"Wide"}, wide, Layout::Wide)
              .card({"Sold"}, {purchase(3, 2, 3, 2001, -10.01f), sale(3, 5, 6, 2002, 12.34f)});
    // The heads as the program saves them.
    open(two);
    // Each card is read and saved again, so every head holds the values computeTotals gives for
    // its lines.
    for (const std::int32_t start : two.cardStarts) {
        state.card.cardStart = start;
        readCard(state);
        computeTotals(state);
        ASSERT_TRUE(speichern(state));
    }
    closePortfolio(state);
    const QByteArray saved = fileBytes();
    for (const char* factor : {"1.95583", "3", "0.511291881196"}) {
        SCOPED_TRACE(factor);
        // Each factor starts from the file as saved above, not from the result of the previous
        // factor.
        QFile f(pf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(saved);
        f.close();
        ASSERT_EQ(convertAmounts(state, pf, QString::fromLatin1(factor)), ConversionResult::Converted);
        const CheckReport r = checkPortfolioFile(state, pf);
        EXPECT_TRUE(r.clean()) << texts(r).toStdString();
        EXPECT_EQ(r.segmentSize, 7);
    }
}
