// nuvex-cli prints its own words only: what the libraries it loads have to say stays off the
// console, while its own messages still arrive.
#include "cli/CliRunner.h"

namespace nuvex::test {
namespace {

class OwnWords : public CliTest {};

// As started from a plain console session: no display, no runtime folder.
CliRun bare(const QStringList& args)
{
    return runCliVia({QStringLiteral("env"), QStringLiteral("-u"), QStringLiteral("XDG_RUNTIME_DIR"),
                         QStringLiteral("-u"), QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("-u"),
                         QStringLiteral("DISPLAY"), QStringLiteral("-u"), QStringLiteral("WAYLAND_DISPLAY")},
        args);
}

TEST_F(OwnWords, ChartExportsWriteNothingButTheirReport)
{
    const QString file = portfolioWith("A,p,2026-06-10,10,1000\nB,p,2026-07-10,5,500\n");
    const QString until = QStringLiteral("2026-12-13");
    const QStringList runs[] = {
        {QStringLiteral("topten"), file, QStringLiteral("--analysis"), QStringLiteral("investment"),
            QStringLiteral("--until"), until, QStringLiteral("--png"), path(QStringLiteral("t.png"))},
        {QStringLiteral("tdev"), file, QStringLiteral("--until"), until, QStringLiteral("--svg"),
            path(QStringLiteral("d.svg")), QStringLiteral("--chart"), QStringLiteral("list")},
    };
    for (const QStringList& args : runs) {
        SCOPED_TRACE(args.first().toStdString());
        const CliRun r = bare(args);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.err.toStdString(), "");
        EXPECT_FALSE(r.out.isEmpty());
    }
    // A failure is still told, in the tool's words.
    const CliRun failed = bare({QStringLiteral("tdev"), path(QStringLiteral("none.nvx")), QStringLiteral("--png"),
        path(QStringLiteral("x.png"))});
    EXPECT_NE(failed.code, 0);
    EXPECT_TRUE(failed.err.startsWith(path(QStringLiteral("none.nvx")) + QStringLiteral("\nnot found"))) << failed.err.toStdString();
}

} // namespace
} // namespace nuvex::test
