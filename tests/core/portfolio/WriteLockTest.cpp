#include "core/portfolio/PortfolioFixture.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace nuvex::test {
namespace {

class WriteLockTest : public PortfolioTest { };

TEST_F(WriteLockTest, AWriterWaitsForAnotherProgramThenGivesUpNamingTheFile)
{
    const auto before = FileBuilder::format3().card({"A"}, purchases(2));
    open(before);
    state.lockWaitMs = 50;
    // Another program writing: its own open file holds the lock.
    const int other = ::open(QFile::encodeName(pf).constData(), O_RDONLY);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);

    makeCard(QStringLiteral("New"), purchases(1), 1, -10);
    EXPECT_FALSE(speichern(state));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text,
        QStringLiteral("Sub_speichern:  Error 70,  'The file is being written by another program: ") + pf
            + QLatin1Char('\''));
    EXPECT_EQ(state.dialogResult, QStringLiteral(" 2"));
    EXPECT_EQ(state.card.cardStart, 0);
    EXPECT_EQ(fileBytes(), before.bytes());

    // Once the other program is done, the same save goes through.
    ::close(other);
    dialogs.clear();
    EXPECT_TRUE(speichern(state));
    EXPECT_EQ(state.card.cardStart, 38);
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

} // namespace
} // namespace nuvex::test
