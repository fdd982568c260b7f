/*
 * Entry point of the command-line tool: it parses global options, picks a command from the table
 * and runs it with its own options. runLine handles the global options in a fixed order. Language
 * comes first so that later messages are translated, then the out-of-memory handler, then errors,
 * help, version, completion and locale, and only then the command name. runCommand builds a fresh
 * AppState with console dialogs for each command, turns each caught exception into an exit code
 * and closes any portfolio left open. Exit codes are 0 for success, 1 for errors and 2 for usage
 * problems.
 */
#include "cli/Cli.h"

#include "cli/Command.h"
#include "cli/Completion.h"
#include "cli/Console.h"
#include "cli/ConsoleDialogs.h"
#include "cli/OutOfMemory.h"

#include "core/AppState.h"
#include "core/portfolio/FileOps.h"
#include "core/portfolio/NuvexError.h"
#include "core/portfolio/OutputTarget.h"
#include "core/text/Texts.h"

#include <QLocale>

#include <new>
#include <optional>
#include <unistd.h>

namespace nuvex::cli {

namespace {

const QString Program = QStringLiteral("nuvex-cli");

QString opt(const char* name)
{
    return QString::fromLatin1(name);
}

// The table is rebuilt on each call, so tx() returns text in whatever language is current at that
// moment. Each entry's trailing number equals the count of words in its argument synopsis.
QList<CommandInfo> fileCommands()
{
    const QString file = QStringLiteral("FILE");
    const QString fileSegment = QStringLiteral("FILE SEGMENT");
    return {
        {"new", file, tx("create an empty portfolio"), QStringLiteral("new savings.nvx"), {}, cmdNew, 1},
        {"info", file,
            tx("version, segment size, last segment head, segments, cards, free segments, annotation, size"),
            QStringLiteral("info demo.nvx --json"), {jsonOption()}, cmdInfo, 1},
        {"cards", file, tx("one entry per card: segment, title, shares, price, wide layout flag"),
            QStringLiteral("cards demo.nvx"), {jsonOption()}, cmdCards, 1},
        {"show", fileSegment, tx("one card with its lines and totals"),
            QStringLiteral("show demo.nvx 1 --from 2020-01-01"),
            {{opt("--from"), QStringLiteral("DATE"), tx("only lines from this date on")},
                {opt("--to"), QStringLiteral("DATE"), tx("only lines up to this date")}, jsonOption()},
            cmdShow, 2},
        {"import", QStringLiteral("FILE CSV"),
            tx("add cards from rows title,type,date,quantity,amount,comment ('-' reads standard input)"),
            QStringLiteral("import demo.nvx cards.csv"), {}, cmdImport, 2},
        {"yield", fileSegment, tx("yield per year (360 days) and internal rate of return (actual/365)"),
            QStringLiteral("yield demo.nvx 2 --sale-date 2024-06-28 --sale-price 105.5"),
            {{opt("--sale-date"), QStringLiteral("DATE"),
                 tx("what-if sale of the shares held on this date (with --sale-price)")},
                {opt("--sale-price"), QStringLiteral("P"), tx("what-if sale price per share (with --sale-date)")},
                {opt("--save"), {}, tx("store the yield of a card whose shares are all sold")}, jsonOption()},
            cmdYield, 2},
        {"delete", fileSegment, tx("delete a card"), QStringLiteral("delete demo.nvx 3"), {}, cmdDelete, 2},
        {"pack", file, tx("drop free segments"), QStringLiteral("pack demo.nvx"), {}, cmdPack, 1},
        {"upgrade", file, tx("convert an old-format file, keeping a .nv2 backup"),
            QStringLiteral("upgrade old.nvx"), {}, cmdUpgrade, 1},
        {"annotate", QStringLiteral("FILE TEXT"), tx("set the file annotation (80 characters)"),
            QStringLiteral("annotate demo.nvx \"Savings since 2004\""), {}, cmdAnnotate, 2},
        {"check", file, tx("look for damage segment by segment"), QStringLiteral("check demo.nvx --repair"),
            {jsonOption(),
                {opt("--repair"), {}, tx("mend what the file itself decides, keeping a backup")}},
            cmdCheck, 1},
    };
}

// This order is both the order shown in help and the search order of findCommand.
QList<CommandInfo> allCommands()
{
    return fileCommands() + summaryCommands() + quotesCommands() + analysisCommands() + tdevCommands()
        + exchangeCommands();
}

// Linear search by exact, case-sensitive name; an unknown command gives null.
const CommandInfo* findCommand(const QList<CommandInfo>& list, const QString& name)
{
    for (const auto& c : list)
        if (name == QLatin1String(c.name))
            return &c;
    return nullptr;
}

QString usageLine(const CommandInfo& c)
{
    QString line = tx("usage:") + QLatin1Char(' ') + Program + QStringLiteral(" [") + tx("GLOBAL OPTIONS")
        + QStringLiteral("] ") + QString::fromLatin1(c.name) + QLatin1Char(' ') + c.arguments;
    if (!c.options.isEmpty())
        line += QStringLiteral(" [") + tx("OPTIONS") + QLatin1Char(']');
    return line + QLatin1Char('\n');
}

QString notes()
{
    return tx("SEGMENT is a card's segment number as the card window shows it and 'cards' lists it.") + QLatin1Char('\n')
        + tx("DATE is YYYY-MM-DD or the regional short form; CSV '-' reads standard input.") + QLatin1Char('\n')
        + tx("Exit status: 0 ok, 1 error, 2 usage.") + QLatin1Char('\n');
}

QString commandHelp(const CommandInfo& c)
{
    QString t = usageLine(c) + c.summary + QStringLiteral(".\n");
    if (!c.options.isEmpty())
        t += QLatin1Char('\n') + tx("options:") + QLatin1Char('\n') + optionHelp(c.options);
    t += QLatin1Char('\n') + tx("example:") + QLatin1Char('\n') + QStringLiteral("  ") + Program + QLatin1Char(' ')
        + c.example + QLatin1Char('\n');
    return t + QLatin1Char('\n') + notes();
}

QString programHelp(const QList<CommandInfo>& list)
{
    QString t = tx("usage:") + QLatin1Char(' ') + Program + QStringLiteral(" [") + tx("GLOBAL OPTIONS")
        + QStringLiteral("] ") + tx("COMMAND ARGS...") + QStringLiteral("\n\n") + tx("global options:")
        + QLatin1Char('\n') + optionHelp(globalOptions()) + QLatin1Char('\n') + tx("commands:") + QLatin1Char('\n');
    QList<QPair<QString, QString>> rows;
    for (const auto& c : list)
        rows.append({QString::fromLatin1(c.name) + QLatin1Char(' ') + c.arguments, c.summary});
    t += twoColumns(rows);
    t += QLatin1Char('\n') + tx("%1 COMMAND --help shows a command's options and an example.").arg(Program)
        + QLatin1Char('\n');
    return t + notes();
}

int usage(const QString& problem, const QString& help)
{
    writeErr(Program + QStringLiteral(": ") + problem + QStringLiteral("\n\n") + help);
    return 2;
}

std::optional<QLocale> localeNamed(const QString& name)
{
    // Encoding and modifier suffixes are dropped, e.g. de_DE.UTF-8@euro becomes de_DE.
    QString base = name.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    // C and POSIX are accepted explicitly. QLocale also reports language C for names it cannot
    // resolve, and that case is treated as a failure below.
    if (base.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0
        || base.compare(QLatin1String("POSIX"), Qt::CaseInsensitive) == 0)
        return QLocale::c();
    QLocale l(base);
    // An empty name, or one that QLocale falls back to the C language for, is rejected as unknown.
    if (base.isEmpty() || l.language() == QLocale::C)
        return std::nullopt;
    return l;
}

// The command's help when asked for anywhere among its options.
bool asksForHelp(const QStringList& args)
{
    // Words after -- are positional, so a literal --help there reaches the command instead of
    // triggering help.
    for (const QString& a : args) {
        if (a == QLatin1String("--"))
            return false;
        if (a == QLatin1String("--help") || a == QLatin1String("-h"))
            return true;
    }
    return false;
}

// Standard output appended to a portfolio (">>") would spoil it, whatever the command prints.
bool outputAllowed()
{
    // Standard output is checked by its descriptor before any command runs, so a redirect into a
    // portfolio is refused with exit 1 before the file is touched.
    const QString refused = outputRefusal(STDOUT_FILENO, tx("standard output"));
    if (!refused.isEmpty())
        fail(refused);
    return refused.isEmpty();
}

int runCommand(const CommandInfo& entry, const QStringList& args, const QLocale& locale, bool yes)
{
    if (!outputAllowed())
        return 1;
    // Every command gets fresh dialogs and state; --yes makes the console dialogs answer Yes or
    // OK.
    ConsoleDialogs dialogs;
    dialogs.setAlwaysYes(yes);
    AppState state(dialogs, locale);
    Context context(state, dialogs);
    int code = 1;
    try {
        // Parsing sits inside the try, so a bad option or a wrong argument count becomes exit 2
        // with the command's own help.
        const CommandArgs cmdArgs = parseCommandArgs(args, entry.options, entry.positional, entry.maxPositional);
        code = entry.run(context, cmdArgs);
    } catch (const UsageError& e) {
        code = usage(QString::fromLatin1(entry.name) + QStringLiteral(": ") + e.message, commandHelp(entry));
    } catch (const NuvexError& e) {
        // Core errors are shown through the dialogs under a Sub_<command> heading, with exit code
        // 1.
        dialogs.message(
            errorMessage(
                QStringLiteral("Sub_") + QString::fromLatin1(entry.name) + QStringLiteral(":  Error"), e),
            Icon::Exclamation);
        code = 1;
    } catch (const ProgramEnd&) {
        // ProgramEnd only sets the code; no message is printed here.
        code = 1;
    } catch (const std::bad_alloc&) {
        // What was held is free again by now: enough for the message.
        dialogs.message(
            errorMessage(QStringLiteral("Sub_") + QString::fromLatin1(entry.name) + QStringLiteral(":  Error"),
                NuvexError(NuvexError::OutOfMemory, QStringLiteral("Out of memory"))),
            Icon::Exclamation);
        code = 1;
    }
    // Runs after the command's normal end and after every exception caught above, so an open
    // portfolio is closed before the code is returned.
    if (state.portfolio.isOpen())
        closePortfolio(state);
    return code;
}

} // namespace

// Rebuilt on each call so the help text follows the current language. Options with fixed choices
// (--lang, --completion) list them as their last element.
OptionTable globalOptions()
{
    return {
        {opt("--locale"), QStringLiteral("NAME"),
            tx("regional settings for dates and numbers (e.g. de_DE; default: system)")},
        {opt("--lang"), QStringLiteral("en|de"), tx("display language of messages"),
            {QStringLiteral("en"), QStringLiteral("de")}},
        {opt("--yes"), {}, tx("answer questions with Yes/OK instead of their default")},
        {opt("--help"), {}, tx("this help; COMMAND --help for one command")},
        {opt("--version"), {}, tx("print the program version")},
        {opt("--completion"), QStringLiteral("bash"), tx("print the bash completion script"),
            {QStringLiteral("bash")}},
    };
}

QList<CommandInfo> commandTable()
{
    return allCommands();
}

namespace {
int runLine(const QStringList& args)
{
    // Global options end at the command name.
    const ParsedOptions global = parseOptions(args, globalOptions(), true);
    // lang stays empty for an unrecognised value. That case is reported as a usage error further
    // down, after the memory handler is installed.
    std::optional<int> lang;
    if (const auto v = global.values.constFind(QStringLiteral("--lang")); v != global.values.constEnd()) {
        if (*v == QLatin1String("en"))
            lang = 0;
        else if (*v == QLatin1String("de"))
            lang = 1;
    }
    if (lang)
        setLanguage(*lang);
    endQuietlyWhenMemoryRunsOut(Program + QStringLiteral(": ") + tx("not enough memory"));
    const QList<CommandInfo> commands = allCommands();
    if (!global.error.isEmpty())
        return usage(global.error, programHelp(commands));
    // This case means --lang was given, but with a value other than en or de.
    if (!lang && global.values.contains(QStringLiteral("--lang")))
        return usage(tx("--lang takes en or de, not %1").arg(global.values.value(QStringLiteral("--lang"))),
            programHelp(commands));
    if (global.flags.contains(QStringLiteral("--help"))) {
        writeOut(programHelp(commands));
        return 0;
    }
    if (global.flags.contains(QStringLiteral("--version"))) {
        writeOut(Program + QLatin1Char(' ') + QString::fromLatin1(ProgramVersion) + QLatin1Char('\n'));
        return 0;
    }
    if (const auto shell = global.values.constFind(QStringLiteral("--completion"));
        shell != global.values.constEnd()) {
        // Only bash is supported; any other shell name is a usage error with exit 2.
        if (*shell != QLatin1String("bash"))
            return usage(tx("--completion takes bash, not %1").arg(*shell), programHelp(commands));
        writeOut(bashCompletion(Program, globalOptions(), commands));
        return 0;
    }
    // Without --locale, dates and numbers follow the system locale.
    QLocale locale = QLocale::system();
    if (const auto v = global.values.constFind(QStringLiteral("--locale")); v != global.values.constEnd()) {
        const auto l = localeNamed(*v);
        if (!l)
            return usage(tx("unknown locale %1").arg(*v), programHelp(commands));
        locale = *l;
    }
    if (global.positional.isEmpty())
        return usage(tx("no command given"), programHelp(commands));
    const QString name = global.positional.first();
    const CommandInfo* entry = findCommand(commands, name);
    if (!entry)
        return usage(tx("unknown command %1").arg(name), programHelp(commands));
    // Everything after the command name, its options included, belongs to the command.
    const QStringList rest = global.positional.mid(1);
    // Command help wins over running, even when required arguments are missing.
    if (asksForHelp(rest)) {
        writeOut(commandHelp(*entry));
        return 0;
    }
    return runCommand(*entry, rest, locale, global.flags.contains(QStringLiteral("--yes")));
}
} // namespace

int run(const QStringList& args)
{
    // An output failure thrown anywhere below and not caught on the way ends here, reported once,
    // with exit code 1.
    try {
        return runLine(args);
    } catch (const OutputError& e) {
        reportOutputError(e);
        return 1;
    }
}

} // namespace nuvex::cli
