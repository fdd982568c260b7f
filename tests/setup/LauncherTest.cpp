// The setup launcher: the answer decides whether the installer starts, and with which arguments.
#include "Launcher.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// One table row: the scripted answer, current directory and start outcome, plus the arguments and
// return value runLauncher must produce.
struct Case {
    const char* name;
    bool ok; // the answer
    const char* dir; // the current directory
    bool startWorks;
    std::vector<const char*> expected; // arguments; empty: nothing started
    bool result;
};

TEST(Launcher, TheAnswerDecidesAndTheArgumentsAreJoinedAsTheyAre)
{
    // Each last argument is the directory, a slash and setup.inf joined as plain text, so "/"
    // gives "//setup.inf" and blanks or quotes stay inside one argument.
    const Case cases[] = {
        {"OK", true, "/home/anna/nuvex", true, {"DefaultInstall", "132", "/home/anna/nuvex/setup.inf"}, true},
        {"blanks stay one argument", true, "/home/anna/my setup files", true,
            {"DefaultInstall", "132", "/home/anna/my setup files/setup.inf"}, true},
        {"root keeps both separators", true, "/", true, {"DefaultInstall", "132", "//setup.inf"}, true},
        {"quote and semicolon are no shell", true, "/tmp/a\";rm -rf b", true,
            {"DefaultInstall", "132", "/tmp/a\";rm -rf b/setup.inf"}, true},
        {"Cancel or close box", false, "/home/anna/nuvex", true, {}, true},
        {"start fails", true, "/x", false, {"DefaultInstall", "132", "/x/setup.inf"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<setup::Start> started;
        int asked = 0;
        // The lambdas stand in for asking, reading the current directory and starting a program;
        // the last records every Start it receives.
        const setup::Seams seams {
            [&] {
                ++asked;
                return c.ok;
            },
            [&] { return QString::fromUtf8(c.dir); },
            [&](const setup::Start& s) {
                started.push_back(s);
                return c.startWorks;
            },
        };
        EXPECT_EQ(setup::runLauncher(QStringLiteral("/opt/kit/nuvex-install"), seams), c.result);
        // The question is asked once per run, whatever the answer or the start outcome.
        EXPECT_EQ(asked, 1);
        // A declined answer starts nothing yet still returns true, as the Cancel row expects.
        if (c.expected.empty()) {
            EXPECT_TRUE(started.empty());
            continue;
        }
        // ASSERT ends the whole test before started[0] is read if the count is not one.
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0].program, QStringLiteral("/opt/kit/nuvex-install"));
        QStringList expected;
        for (const char* a : c.expected)
            expected << QString::fromUtf8(a);
        // QStringList equality checks count and order, so splitting a path at a blank would fail
        // here.
        EXPECT_EQ(started[0].arguments, expected);
    }
}

} // namespace
