// The user's text editor started as a Linux desktop starts it: $VISUAL, $EDITOR (in a terminal
// when it needs one), then the desktop's default; never through a shell.
#include "gui/ui/TextEditor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

using namespace nuvex::gui;

namespace {

// Each test gets a fresh temporary directory with a bin subdirectory. env() makes it the only PATH
// entry, so only programs written by fakeProgram can be found.
class TextEditor : public ::testing::Test {
protected:
    TextEditor() { QDir(dir.path()).mkdir(QStringLiteral("bin")); }

    // The expected commands name programs by these absolute paths, so bare names from VISUAL and
    // EDITOR must come back resolved against PATH.
    QString bin(const QString& name) const { return dir.filePath(QStringLiteral("bin/") + name); }
    QString record() const { return dir.filePath(QStringLiteral("args")); }

    // A program on the test's PATH that writes its arguments, one a line, to record().
    QString fakeProgram(const QString& name) const
    {
        // The script writes to record() plus ".tmp" and then moves the file into place. recorded()
        // waits only for record() to exist, so it never reads a half-written list. printf '%s\n'
        // "$@" puts each argument on its own line.
        const QString p = bin(name);
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + QFile::encodeName(record()) + ".tmp'\nmv '"
            + QFile::encodeName(record()) + ".tmp' '" + QFile::encodeName(record()) + "'\n");
        f.close();
        // Without the owner's execute bit the script could not be run as a program.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return p;
    }
    // The variables as given; an unset one is nullopt.
    QProcessEnvironment env(const std::optional<QString>& visual, const std::optional<QString>& editor) const
    {
        // Starts from an empty environment, not the system one, so the real user's VISUAL, EDITOR
        // and PATH cannot reach the code under test.
        QProcessEnvironment e;
        e.insert(QStringLiteral("PATH"), dir.filePath(QStringLiteral("bin")));
        if (visual)
            e.insert(QStringLiteral("VISUAL"), *visual);
        if (editor)
            e.insert(QStringLiteral("EDITOR"), *editor);
        return e;
    }
    // The editor runs as a separate process, so its arguments appear later. After 10 seconds a
    // marker line is returned instead, so the comparison fails with readable text.
    QStringList recorded() const
    {
        if (!QTest::qWaitFor([&] { return QFile::exists(record()); }, 10000))
            return {QStringLiteral("(nothing started)")};
        QFile f(record());
        f.open(QIODevice::ReadOnly);
        // SkipEmptyParts drops the empty piece after the final newline, and would also drop an
        // empty argument.
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QTemporaryDir dir;
    // The blank in this path checks that it reaches the editor as one argument. The file is never
    // created, because the fake programs only record the path.
    const QString file = QStringLiteral("/data/my depot.txt");
};

TEST_F(TextEditor, VisualThenEditorWithATerminalWhereNeeded)
{
    // x-terminal-emulator and xterm are present here, so editors that need a terminal get one.
    for (const char* name : {"gedit", "vi", "nano", "emacs", "my editor", "x-terminal-emulator", "xterm"})
        fakeProgram(QString::fromLatin1(name));
    const QString term = bin(QStringLiteral("x-terminal-emulator"));
    // Each row gives VISUAL, EDITOR and the expected commands in the order they are tried. gedit
    // and emacs run directly, while vi, nano, "my editor" and "emacs -nw" run through the terminal
    // with -e. Quotes and backslashes group words as a shell would, without starting one. An empty
    // VISUAL and a program not on PATH both produce no command.
    const struct {
        const char* name;
        std::optional<QString> visual, editor;
        QList<EditorCommand> commands;
    } rows[] = {
        {"desktop editor, then terminal editor", QStringLiteral("gedit --new-window"), QStringLiteral("vi"),
            {{bin(QStringLiteral("gedit")), {QStringLiteral("--new-window"), file}},
                {term, {QStringLiteral("-e"), bin(QStringLiteral("vi")), file}}}},
        {"quoted words, no shell", std::nullopt, QStringLiteral("'my editor' \"-c set x\""),
            {{term,
                {QStringLiteral("-e"), bin(QStringLiteral("my editor")), QStringLiteral("-c set x"), file}}}},
        {"escaped blank and quote", std::nullopt, QStringLiteral("my\\ editor \"a \\\"b\\\"\""),
            {{term,
                {QStringLiteral("-e"), bin(QStringLiteral("my editor")), QStringLiteral("a \"b\""), file}}}},
        {"a path", bin(QStringLiteral("nano")), std::nullopt,
            {{term, {QStringLiteral("-e"), bin(QStringLiteral("nano")), file}}}},
        {"Emacs opens its own window", QStringLiteral("emacs"), QStringLiteral("emacs -nw"),
            {{bin(QStringLiteral("emacs")), {file}},
                {term, {QStringLiteral("-e"), bin(QStringLiteral("emacs")), QStringLiteral("-nw"), file}}}},
        {"empty and missing programs are left out", QString(), QStringLiteral("notthere -x"), {}},
        {"unset", std::nullopt, std::nullopt, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The whole candidate list is compared, so both its order and its length matter.
        EXPECT_EQ(editorCommands(file, env(r.visual, r.editor)), r.commands);
    }

    // Without x-terminal-emulator xterm takes its place; without a terminal the editor is left out.
    QFile::remove(term);
    // With x-terminal-emulator removed, xterm is used as the terminal.
    EXPECT_EQ(editorCommands(file, env(std::nullopt, QStringLiteral("vi"))),
        (QList<EditorCommand> {
            {bin(QStringLiteral("xterm")), {QStringLiteral("-e"), bin(QStringLiteral("vi")), file}}}));
    QFile::remove(bin(QStringLiteral("xterm")));
    // With no terminal left, vi is dropped rather than started without one.
    EXPECT_EQ(editorCommands(file, env(std::nullopt, QStringLiteral("vi"))), QList<EditorCommand> {});
    // Only terminal editors are affected: vi from VISUAL disappears but gedit from EDITOR stays.
    EXPECT_EQ(editorCommands(file, env(QStringLiteral("vi"), QStringLiteral("gedit"))),
        (QList<EditorCommand> {{bin(QStringLiteral("gedit")), {file}}}));
}

TEST_F(TextEditor, TheEditorGetsThePathAsOneArgument)
{
    fakeProgram(QStringLiteral("gedit"));
    // Characters a shell would act on stay part of the name.
    const QString odd = dir.filePath(QStringLiteral("a;b $(touch gone) 'q'.txt"));
    int desktopCalls = 0;
    const auto desktop = [&](const QString&) {
        ++desktopCalls;
        return true;
    };
    // EDITOR "gedit -s" gives gedit the -s option followed by the path, and the desktop callback
    // counts any fallback use.
    ASSERT_TRUE(openInTextEditor(odd, env(std::nullopt, QStringLiteral("gedit -s")), desktop));
    EXPECT_EQ(recorded(), QStringList({QStringLiteral("-s"), odd}));
    EXPECT_EQ(desktopCalls, 0);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("gone"))));
}

TEST_F(TextEditor, ATerminalEditorRunsInTheTerminal)
{
    fakeProgram(QStringLiteral("x-terminal-emulator"));
    const QString vi = fakeProgram(QStringLiteral("vi"));
    // The desktop callback is empty here, since starting vi in the fake terminal succeeds before
    // any fallback would be needed.
    ASSERT_TRUE(openInTextEditor(file, env(QStringLiteral("vi"), std::nullopt), {}));
    EXPECT_EQ(recorded(), QStringList({QStringLiteral("-e"), vi, file}));
}

TEST_F(TextEditor, WithoutAnEditorTheDesktopDefaultOpensTheFile)
{
    QStringList asked;
    bool answer = true;
    const auto desktop = [&](const QString& f) {
        asked << f;
        return answer;
    };
    // No fake programs exist in this test, so notthere is missing and vi has no terminal. No
    // command is left, the desktop callback gets the file, and its true answer is returned.
    EXPECT_TRUE(openInTextEditor(file, env(QStringLiteral("notthere"), QStringLiteral("vi")), desktop));
    EXPECT_EQ(asked, QStringList {file});
    answer = false;
    // The {} gives an empty optional, so EDITOR is unset as well. The callback's false is passed
    // back, and the last check shows no program was started.
    EXPECT_FALSE(openInTextEditor(file, env(std::nullopt, {}), desktop));
    EXPECT_FALSE(QFile::exists(record()));
}

} // namespace
