/*
 * Builds a valid six-card portfolio, then in 400 seeded rounds damages copies of its bytes and
 * opens, walks and totals each copy that still opens. A damaged file may be refused or read as
 * nonsense. The only failure the test admits is a NuvexError numbered SubscriptOutOfRange, and
 * zend must never pass MaxLines + 1.
 */
#include "core/portfolio/CardMath.h"
#include "core/portfolio/CardFile.h"
#include "core/portfolio/FileOps.h"
#include "core/portfolio/NuvexError.h"
#include "support/CoreFixture.h"

#include <QFile>

#include <random>

using namespace nuvex;

namespace {
class DamagedFile : public test::CoreFixture { };
} // namespace

// A damaged portfolio may be refused or read as nonsense, but opening it, walking it and
// computing every card never runs past the card's slots and never ends in anything but a
// reported error.
TEST_F(DamagedFile, RandomDamageIsReportedNeverFatal)
{
    const QString good = path(QStringLiteral("good.nvx"));
    state.portfolio.filePath = good;
    valdatei(state, OpenMode::Create);
    for (int k = 0; k < 6; ++k) {
        clearCard(state.card);
        state.card.cardTitle = QStringLiteral("Card %1").arg(k);
        state.card.cardStart = 0;
        // Cards hold 0, 17, 34, 51, 68 and 85 lines, so the largest stays below 90, and card 3
        // starts with a carry-over.
        const int lines = k * 17;
        for (int i = 1; i <= lines; ++i)
            state.card.line[i] = CardLine {i == 1 && k == 3 ? LineType::CarryOver : LineType::Purchase, 2.0f,
                std::int16_t(1 + i % 28), std::int16_t(1 + i % 12), std::int16_t(2000 + i), -3.0f, 0.0f, {}};
        computeTotals(state);
        ASSERT_TRUE(speichern(state));
    }
    closePortfolio(state);
    QFile f(good);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray original = f.readAll();
    f.close();

    // A fixed seed makes every round repeatable, and SCOPED_TRACE names a failing round.
    std::mt19937 rng(7);
    const QString bad = path(QStringLiteral("bad.nvx"));
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        QByteArray bytes = original;
        // Each round makes 1 to 40 hits.
        const int hits = 1 + int(rng() % 40);
        for (int i = 0; i < hits; ++i) {
            const auto at = qsizetype(rng() % std::uint32_t(bytes.size()));
            // Favour the bytes that steer the reader: markers, record 1, and whole random bytes.
            switch (rng() % 4) {
            case 0: bytes[at] = char(0xFE); break;
            case 1: bytes[at] = char(0xFF); break;
            // This case aims at one of the first four bytes, whatever position was drawn.
            case 2: bytes[qsizetype(rng() % 4)] = char(rng()); break;
            default: bytes[at] = char(rng()); break;
            }
        }
        // About one round in five also cuts the file short at a random length.
        if (rng() % 5 == 0)
            bytes.truncate(qsizetype(rng() % std::uint32_t(bytes.size())));
        QFile out(bad);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        out.close();

        dialogs.clear();
        state.portfolio.filePath = bad;
        valdatei(state, OpenMode::Open);
        // A refused file is an accepted outcome.
        if (!state.portfolio.isOpen())
            continue;
        int cards = 0;
        try {
            walkCards(state, [&] {
                readCard(state);
                computeTotals(state);
                ASSERT_LE(state.card.zend, MaxLines + 1);
                // The count bounds a walk that a damaged chain could keep going.
                if (++cards > 100000)
                    state.card.cardStart = -1;
            });
        } catch (const NuvexError& e) {
            // Any other error number fails the check, and any other exception leaves the test
            // uncaught.
            EXPECT_EQ(e.number(), NuvexError::SubscriptOutOfRange);
        }
        closePortfolio(state);
    }
}
