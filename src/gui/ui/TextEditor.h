#pragma once

#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>

namespace nuvex::gui {

// A text file shown in the user's editor as a Linux desktop starts it: never through a shell,
// never waited for.

// One way to start an editor on the file.
struct EditorCommand {
    QString program; // the path of the program found
    QStringList arguments; // the file last
    bool operator==(const EditorCommand&) const = default;
};

// Whether an editor named so (with these arguments) runs in a terminal: every editor but the
// known desktop ones, and Emacs only when told to stay in the terminal.
bool editorNeedsTerminal(const QString& program, const QStringList& arguments);

// The editors to try, in order: $VISUAL, then $EDITOR, each split into program and arguments as
// a shell splits words (quotes kept together), without running one. An editor that needs a
// terminal runs in x-terminal-emulator (else xterm) with -e. One whose program, or whose terminal,
// is not found on the environment's PATH is left out; so are empty variables.
QList<EditorCommand> editorCommands(const QString& file, const QProcessEnvironment& env);

// The desktop's default application for the file (xdg-open behind QDesktopServices).
bool openWithDesktopDefault(const QString& file);

// Starts the first of editorCommands() that starts, else the desktop's default for the file.
// False when nothing could be started.
bool openInTextEditor(const QString& file,
    const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
    const std::function<bool(const QString&)>& desktopDefault = openWithDesktopDefault);

} // namespace nuvex::gui
