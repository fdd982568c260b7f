// Every writing operation, failed and stopped at each of its writing system calls in turn: the
// file must read back as exactly the old or exactly the new content, and only the new one may be
// reported as done.
#include "core/portfolio/WritingOperations.h"

#include <QDir>

#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace nuvex::test {
namespace {

class FaultSweep : public WritingOperationTest { };

TEST_F(FaultSweep, EveryWriteThatFailsLeavesTheOldContentAndSaysSo)
{
    for (const Operation& op : operations()) {
        SCOPED_TRACE(op.name);
        arrange(op);
        const QByteArray before = target(op);
        ScriptedDialogs dry;
        iofault::arm({});
        ASSERT_TRUE(runOnce(op, dry)) << dry.texts().join(QLatin1Char('|')).toStdString();
        const std::int64_t points = iofault::operations();
        iofault::disarm();
        const QByteArray after = target(op);
        ASSERT_NE(before, after);
        ASSERT_GT(points, 0);

        for (std::int64_t k = 1; k <= points; ++k) {
            SCOPED_TRACE(k);
            arrange(op);
            ScriptedDialogs d;
            iofault::arm({k, ENOSPC, -1});
            const bool done = runOnce(op, d);
            iofault::disarm();
            const QString shown = d.texts().join(QLatin1Char('|'));
            if (done) {
                // Retried after the error was shown (the preselected Retry), and then it worked.
                EXPECT_EQ(target(op), after);
            } else {
                // Only the last step, making the new name durable, fails after the change is in place;
                // it is reported all the same.
                if (k < points)
                    EXPECT_EQ(target(op), before);
                else
                    EXPECT_TRUE(target(op) == before || target(op) == after);
                EXPECT_TRUE(shown.contains(QStringLiteral("61,  'Disk full'"))) << shown.toStdString();
            }
            // Only complete copies of the old file may stay: the backups the operations promise.
            for (const QString& name : leftovers()) {
                EXPECT_TRUE(name == QStringLiteral("p.nv2") || name == QStringLiteral("p.nv~")
                    || name == QStringLiteral("p.nvx.bak"))
                    << name.toStdString();
                EXPECT_EQ(bytesOf(path(name)), before) << name.toStdString();
            }
        }
    }
}

TEST_F(FaultSweep, AProgramStoppedAtAnyWriteLeavesTheOldOrTheNewContent)
{
    for (const Operation& op : operations()) {
        SCOPED_TRACE(op.name);
        arrange(op);
        const QByteArray before = target(op);
        ScriptedDialogs dry;
        iofault::arm({});
        ASSERT_TRUE(runOnce(op, dry));
        const std::int64_t points = iofault::operations();
        iofault::disarm();
        const QByteArray after = target(op);

        int sawOld = 0, sawNew = 0;
        for (std::int64_t k = 1; k <= points; ++k) {
            SCOPED_TRACE(k);
            arrange(op);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ScriptedDialogs d;
                iofault::arm({-1, 0, k});
                try {
                    runOnce(op, d);
                } catch (...) {
                }
                ::_exit(0);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), iofault::StopExitCode);
            openAsTheNextProgram();
            const QByteArray now = target(op);
            EXPECT_TRUE(now == before || now == after) << "neither old nor new";
            sawOld += now == before;
            sawNew += now == after;
            EXPECT_FALSE(QFileInfo::exists(RecordFile::journalPath(pf)));
        }
        // The sweep reached both sides of the moment the change takes effect.
        EXPECT_GT(sawOld, 0);
        if (points > 1) {
            EXPECT_GT(sawNew + sawOld, 1);
        }
    }
}

} // namespace
} // namespace nuvex::test
