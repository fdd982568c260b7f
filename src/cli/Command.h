#pragma once

#include "cli/ConsoleDialogs.h"

#include "core/AppState.h"
#include "core/portfolio/WriteLock.h"
#include "core/text/FixedWidth.h"
#include "core/ui/OptionTable.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace nuvex::cli {

// Wrong command-line syntax: unknown option, missing or surplus argument. Exit code 2.
struct UsageError {
    QString message;
};

// The arguments after the command name.
struct CommandArgs {
    QStringList positional;
    QStringList flags;
    QHash<QString, QString> values;

    bool has(const char* flag) const { return flags.contains(QString::fromLatin1(flag)); }
    std::optional<QString> value(const char* option) const;
};

// Options of the table anywhere after the command (parseOptions); positionalCount arguments are
// needed, up to maxPositional (when larger) are taken. A UsageError otherwise.
CommandArgs parseCommandArgs(
    const QStringList& args, const OptionTable& options, int positionalCount, int maxPositional = -1);

// What one command works with: the program state and the console.
class Context {
public:
    Context(AppState& state, ConsoleDialogs& dialogs)
        : s(state)
        , dialogs(dialogs)
    {
    }

    AppState& s;
    ConsoleDialogs& dialogs;

private:
    std::optional<ReadLock> m_readLock;
    std::optional<WriteLock> m_writeLock;

public:

    // Opens the portfolio as the program does (messages through the dialogs); false when none
    // is open afterwards. The file stays locked until the command ends: a command that writes
    // decides everything on the file as it is under its lock, and one that reads sees no other
    // program's change half done.
    enum class Access { Read, Write };
    bool openPortfolio(const QString& path, Access access = Access::Read);
    // A card's segment number as the card window shows it (first head's record / segment size),
    // given on the command line: the record number of that head, also set as cardStart; a
    // message and none when no card starts there.
    std::optional<std::int32_t> cardSegment(const QString& arg);
    // The segment number of a segment head's record number.
    std::int64_t segmentNumber(std::int64_t record) const;
    // A date argument (ISO or regional short form); a message and none when it is not a date.
    std::optional<QDate> dateArg(const QString& option, const QString& text);
    std::optional<double> numberArg(const QString& option, const QString& text);

    // Counts of the file's segments from their first bytes.
    struct Census {
        std::int64_t segments = 0;
        std::int64_t cards = 0;
        std::int64_t free = 0;
    };
    Census census();

    // A single-precision value as text with the regional decimal separator.
    QString number(float v) const;
    QString money(float v) const;
    // Date of stored parts in the regional short form, or "?".
    QString lineDate(int day, int month, int year) const;
};


// An error of the command itself (the core reports its own): to stderr.
void fail(const QString& message);

// One command of the command line, declared once for the parser, the help and the completion:
// its name, arguments, what it does, an example (the words after "nuvex-cli"), its options,
// what runs it, and how many positional arguments it needs and takes.
struct CommandInfo {
    const char* name;
    QString arguments; // "FILE SEGMENT"
    QString summary;
    QString example;
    OptionTable options;
    int (*run)(Context&, const CommandArgs&);
    int positional;
    int maxPositional = -1;
};

// Options several commands share.
OptionSpec jsonOption(const QString& help = {});

// Names on standard error the lines of the quotes file that match no card: a report that values
// cards by the file says what it could not use.
void reportUnmatchedQuotes(Context& c);

// Commands defined in their own files.
QList<CommandInfo> summaryCommands();
QList<CommandInfo> quotesCommands();
QList<CommandInfo> analysisCommands();
QList<CommandInfo> tdevCommands();
QList<CommandInfo> exchangeCommands();

int cmdNew(Context& c, const CommandArgs& a);
int cmdInfo(Context& c, const CommandArgs& a);
int cmdCards(Context& c, const CommandArgs& a);
int cmdShow(Context& c, const CommandArgs& a);
int cmdImport(Context& c, const CommandArgs& a);
int cmdYield(Context& c, const CommandArgs& a);
int cmdDelete(Context& c, const CommandArgs& a);
int cmdPack(Context& c, const CommandArgs& a);
int cmdUpgrade(Context& c, const CommandArgs& a);
int cmdAnnotate(Context& c, const CommandArgs& a);
int cmdCheck(Context& c, const CommandArgs& a);

} // namespace nuvex::cli
