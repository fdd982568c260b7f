/*
 * Builds ways to open a file in the user's editor from $VISUAL, then $EDITOR: each value is split
 * into words as a shell would, its program is looked up on the given environment's PATH, and an
 * editor outside the desktop list is wrapped in the first terminal found with -e. openInTextEditor
 * starts each resulting command detached in turn, stopping at the first that starts, and falls
 * back to the desktop-default callback. No shell runs, so the words reach the program exactly as
 * split, with no expansion.
 */
#include "gui/ui/TextEditor.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <optional>

namespace nuvex::gui {

namespace {

// Editors that open a window of their own.
const QStringList DesktopEditors = {
    QStringLiteral("gedit"),
    QStringLiteral("gnome-text-editor"),
    QStringLiteral("kate"),
    QStringLiteral("kwrite"),
    QStringLiteral("mousepad"),
    QStringLiteral("pluma"),
    QStringLiteral("xed"),
    QStringLiteral("leafpad"),
    QStringLiteral("l3afpad"),
    QStringLiteral("featherpad"),
    QStringLiteral("geany"),
    QStringLiteral("gvim"),
    QStringLiteral("code"),
    QStringLiteral("codium"),
    QStringLiteral("code-oss"),
    QStringLiteral("subl"),
    QStringLiteral("sublime_text"),
    QStringLiteral("notepadqq"),
    QStringLiteral("zed"),
    QStringLiteral("xdg-open"),
};

// Terminals that take "-e PROGRAM ARGS...", the first found is used.
const QStringList Terminals = {QStringLiteral("x-terminal-emulator"), QStringLiteral("xterm")};

// The program as PATH finds it (a name with a slash stands for itself), or nothing.
std::optional<QString> findProgram(const QString& name, const QProcessEnvironment& env)
{
    // A name with a slash is checked as a path (relative to the current directory) and never
    // searched for on PATH.
    if (name.contains(QLatin1Char('/'))) {
        const QFileInfo f(name);
        if (f.isFile() && f.isExecutable())
            return f.absoluteFilePath();
        return std::nullopt;
    }
    // PATH comes from the environment passed in, not the process's own, so a caller can supply its
    // own; empty entries from "::" or a trailing ':' are dropped.
    const QStringList path = env.value(QStringLiteral("PATH")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    const QString found = QStandardPaths::findExecutable(name, path);
    if (found.isEmpty())
        return std::nullopt;
    return found;
}

// The words of a command line as a POSIX shell splits them: blanks separate, '...' keeps every
// character, "..." keeps all but an escaped \ " $ `, a backslash outside quotes keeps the next
// character. Nothing is expanded.
QStringList shellWords(const QString& line)
{
    QStringList words;
    QString word;
    bool inWord = false;
    // Example: emacs -nw 'my file' gives the three words emacs, -nw and my file.
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
            continue;
        }
        // Set before any quote is handled, so '' or "" alone still yields one empty argument.
        inWord = true;
        if (c == QLatin1Char('\'')) {
            // An unclosed single quote takes the rest of the line.
            const qsizetype end = line.indexOf(QLatin1Char('\''), i + 1);
            const qsizetype stop = end < 0 ? line.size() : end;
            word += line.mid(i + 1, stop - i - 1);
            // i lands on the closing quote (or the end), and the loop's ++i steps past it.
            i = stop;
        } else if (c == QLatin1Char('"')) {
            for (++i; i < line.size() && line.at(i) != QLatin1Char('"'); ++i) {
                if (line.at(i) == QLatin1Char('\\') && i + 1 < line.size()
                    && QStringLiteral("\\\"$`").contains(line.at(i + 1)))
                    ++i;
                word += line.at(i);
            }
        } else if (c == QLatin1Char('\\') && i + 1 < line.size()) {
            word += line.at(++i);
        } else {
            word += c;
        }
    }
    if (inWord)
        words << word;
    return words;
}

std::optional<EditorCommand> commandOf(
    const QString& variable, const QString& file, const QProcessEnvironment& env)
{
    QStringList words = shellWords(env.value(variable));
    if (words.isEmpty())
        return std::nullopt;
    // takeFirst leaves only the arguments in words, which then go to editorNeedsTerminal and the
    // command.
    const auto program = findProgram(words.takeFirst(), env);
    if (!program)
        return std::nullopt;
    if (!editorNeedsTerminal(*program, words))
        return EditorCommand {*program, words << file};
    // Example: EDITOR="vim -u NONE" with only xterm on PATH gives xterm -e /path/of/vim -u NONE
    // FILE; with no terminal found the variable yields nothing.
    for (const QString& t : Terminals)
        if (const auto terminal = findProgram(t, env))
            return EditorCommand {*terminal, QStringList {QStringLiteral("-e"), *program} + words << file};
    return std::nullopt;
}

} // namespace

bool editorNeedsTerminal(const QString& program, const QStringList& arguments)
{
    // Only the file name is compared, so /usr/bin/gedit and gedit are treated alike.
    const QString name = QFileInfo(program).fileName();
    if (name == QLatin1String("emacs") || name == QLatin1String("emacsclient")) {
        // Arguments must match one of these exactly; a combined form such as -nwq is not
        // recognised.
        for (const char* stay : {"-nw", "-t", "--no-window-system", "-tty", "--tty"})
            if (arguments.contains(QLatin1String(stay)))
                return true;
        return false;
    }
    // Any unlisted program, e.g. vim or nano, is taken to need a terminal.
    return !DesktopEditors.contains(name);
}

QList<EditorCommand> editorCommands(const QString& file, const QProcessEnvironment& env)
{
    QList<EditorCommand> out;
    // When both variables name the same editor, the same command appears twice; nothing removes
    // duplicates.
    for (const QString& variable : {QStringLiteral("VISUAL"), QStringLiteral("EDITOR")})
        if (const auto c = commandOf(variable, file, env))
            out << *c;
    return out;
}

bool openWithDesktopDefault(const QString& file)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

bool openInTextEditor(const QString& file, const QProcessEnvironment& env,
    const std::function<bool(const QString&)>& desktopDefault)
{
    for (const EditorCommand& c : editorCommands(file, env))
        if (QProcess::startDetached(c.program, c.arguments))
            return true;
    // An empty desktopDefault function makes the result false instead of being called.
    return desktopDefault && desktopDefault(file);
}

} // namespace nuvex::gui
