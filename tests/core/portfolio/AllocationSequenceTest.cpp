#include "core/portfolio/CardMath.h"
#include "core/portfolio/CardFile.h"
#include "core/portfolio/FileFormat.h"
#include "core/portfolio/FileOps.h"
#include "support/CoreFixture.h"

#include <QFile>

#include <random>
#include <vector>

using namespace nuvex;

namespace {

// First fit computed from the file's bytes alone: the first run of n free heads, else the end.
std::int32_t expectedStart(const QString& path, int n)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    const std::int32_t lesatz
        = fileformat::getInt32(reinterpret_cast<const std::uint8_t*>(bytes.constData()));
    const int S = SegmentSize3;
    int run = 0;
    for (std::int64_t h = S; h <= lesatz; h += S) {
        const std::int64_t off = (h - 1) * RecordFile::RecordSize;
        const bool free = off >= bytes.size() || std::uint8_t(bytes[off]) == fileformat::FreeMark;
        run = free ? run + 1 : 0;
        if (run == n)
            return std::int32_t(h - (n - 1) * S);
    }
    return lesatz + S;
}

class AllocationSequence : public test::CoreFixture { };

} // namespace

// Many saves, growths, shrinks and deletes in one open session: every placement must be the one
// a full scan of the file gives, whatever the program remembers between saves.
TEST_F(AllocationSequence, EveryPlacementIsTheFirstFitOfTheFile)
{
    state.portfolio.filePath = path(QStringLiteral("seq.nvx"));
    valdatei(state, OpenMode::Create);
    ASSERT_TRUE(state.portfolio.isOpen());

    std::mt19937 rng(20261213);
    const int sizes[] = {0, 1, 18, 19, 36, 37, 60, 90};
    std::vector<std::int32_t> cards;

    auto fill = [&](int lines) {
        for (int i = 1; i <= LineSlots; ++i)
            state.card.line[i] = CardLine {};
        for (int i = 1; i <= lines; ++i)
            state.card.line[i] = CardLine {LineType::Purchase, 1.0f, std::int16_t(1 + (i - 1) % 28),
                std::int16_t(1 + (i - 1) / 28), 2010, -5.0f, 0.0f, {}};
        computeTotals(state);
    };
    auto segmentsFor = [](int lines) { return std::abs(lines - 1) / LinesPerSegment + 1; };

    for (int step = 0; step < 300; ++step) {
        SCOPED_TRACE(step);
        const int op = cards.empty() ? 0 : int(rng() % 3);
        if (op == 0) { // a new card
            const int lines = sizes[rng() % std::size(sizes)];
            clearCard(state.card);
            state.card.cardTitle = QStringLiteral("Card %1").arg(step);
            state.card.cardStart = 0;
            state.card.contSegments = 0;
            fill(lines);
            const std::int32_t want = expectedStart(state.portfolio.filePath, segmentsFor(lines));
            ASSERT_TRUE(speichern(state));
            ASSERT_EQ(state.card.cardStart, want);
            cards.push_back(state.card.cardStart);
        } else {
            const std::size_t k = rng() % cards.size();
            state.card.cardStart = cards[k];
            readCard(state);
            if (op == 1) { // resize: may move, may free a surplus
                const int lines = sizes[rng() % std::size(sizes)];
                fill(lines);
                const bool moves = segmentsFor(lines) > state.card.contSegments + 1;
                const std::int32_t want
                    = moves ? expectedStart(state.portfolio.filePath, segmentsFor(lines)) : cards[k];
                ASSERT_TRUE(speichern(state));
                ASSERT_EQ(state.card.cardStart, want);
                cards[k] = state.card.cardStart;
            } else { // delete
                karloe(state);
                cards.erase(cards.begin() + std::ptrdiff_t(k));
            }
        }
        ASSERT_TRUE(dialogs.texts().filter(QStringLiteral("Error")).isEmpty())
            << dialogs.texts().join(QLatin1Char('|')).toStdString();
    }

    // Every card is still where the list says, and nothing else is a card.
    std::vector<std::int32_t> walked;
    walkCards(state, [&] { walked.push_back(state.card.cardStart); });
    std::sort(cards.begin(), cards.end());
    EXPECT_EQ(walked, cards);
}
