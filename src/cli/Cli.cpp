#include "cli/Cli.h"

#include "cli/Command.h"
#include "cli/Console.h"
#include "cli/ConsoleDialogs.h"

#include "core/AppState.h"
#include "core/portfolio/FileOps.h"
#include "core/portfolio/NuvexError.h"
#include "core/text/Texts.h"

#include <QLocale>

#include <optional>

namespace nuvex::cli {

namespace {

using CommandEntry = CommandInfo;

QList<CommandEntry> makeCommands()
{
    QList<CommandEntry> list {
        {"new", "new FILE", 1, {}, {}, cmdNew},
        {"info", "info FILE [--json]", 1, {QStringLiteral("--json")}, {}, cmdInfo},
        {"cards", "cards FILE [--json]", 1, {QStringLiteral("--json")}, {}, cmdCards},
        {"show", "show FILE SEGMENT [--from DATE] [--to DATE] [--json]", 2, {QStringLiteral("--json")},
            {QStringLiteral("--from"), QStringLiteral("--to")}, cmdShow},
        {"import", "import FILE CSV", 2, {}, {}, cmdImport},
        {"yield", "yield FILE SEGMENT [--sale-date DATE --sale-price P] [--save] [--json]", 2,
            {QStringLiteral("--save"), QStringLiteral("--json")},
            {QStringLiteral("--sale-date"), QStringLiteral("--sale-price")}, cmdYield},
        {"delete", "delete FILE SEGMENT", 2, {}, {}, cmdDelete},
        {"pack", "pack FILE", 1, {}, {}, cmdPack},
        {"upgrade", "upgrade FILE", 1, {}, {}, cmdUpgrade},
        {"annotate", "annotate FILE TEXT", 2, {}, {}, cmdAnnotate},
        {"check", "check FILE [--json] [--repair]", 1, {QStringLiteral("--json"), QStringLiteral("--repair")},
            {}, cmdCheck},
    };
    list += summaryCommands();
    list += quotesCommands();
    list += analysisCommands();
    list += tdevCommands();
    list += exchangeCommands();
    return list;
}

const QList<CommandEntry>& commands()
{
    static const QList<CommandEntry> list = makeCommands();
    return list;
}

QString usageText()
{
    QString t = QStringLiteral(
        "usage: nuvex-cli [--locale NAME] [--lang en|de] [--yes] COMMAND ARGS...\n"
        "\n"
        "  --locale NAME  regional settings for dates and numbers (e.g. de_DE; default: system)\n"
        "  --lang en|de   display language of messages\n"
        "  --yes          answer questions with Yes/OK instead of their default\n"
        "\n"
        "commands:\n");
    for (const auto& c : commands())
        t += QStringLiteral("  ") + QString::fromLatin1(c.synopsis) + QLatin1Char('\n');
    t += QStringLiteral("\n"
                        "SEGMENT is a card's segment number as the card window shows it and 'cards' lists it.\n"
                        "DATE is YYYY-MM-DD or the regional short form; CSV '-' reads standard input.\n"
                        "--png/--svg FILE draw a chart to an image (PNG 1138x562, SVG); --chart chooses it:\n"
                        "pie or bar for topten (default pie), diagram or list for tdev (default diagram).\n"
                        "Exit status: 0 ok, 1 error, 2 usage.\n");
    return t;
}

int usage(const QString& problem)
{
    writeErr(QStringLiteral("nuvex-cli: ") + problem + QStringLiteral("\n\n") + usageText());
    return 2;
}

std::optional<QLocale> localeNamed(const QString& name)
{
    QString base = name.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    if (base.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0
        || base.compare(QLatin1String("POSIX"), Qt::CaseInsensitive) == 0)
        return QLocale::c();
    QLocale l(base);
    if (base.isEmpty() || l.language() == QLocale::C)
        return std::nullopt;
    return l;
}

} // namespace

int run(const QStringList& args)
{
    QLocale locale = QLocale::system();
    std::optional<int> lang;
    bool yes = false;
    qsizetype i = 0;
    for (; i < args.size() && args[i].startsWith(QLatin1String("-")); ++i) {
        QString a = args[i];
        QString value;
        if (const qsizetype eq = a.indexOf(QLatin1Char('=')); eq > 0) {
            value = a.mid(eq + 1);
            a.truncate(eq);
            if (a != QLatin1String("--locale") && a != QLatin1String("--lang"))
                return usage(QStringLiteral("unknown option %1").arg(args[i]));
        } else if (a == QLatin1String("--locale") || a == QLatin1String("--lang")) {
            if (i + 1 >= args.size())
                return usage(QStringLiteral("option %1 needs a value").arg(a));
            value = args[++i];
        }
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            writeOut(usageText());
            return 0;
        } else if (a == QLatin1String("--yes")) {
            yes = true;
        } else if (a == QLatin1String("--locale")) {
            auto l = localeNamed(value);
            if (!l)
                return usage(QStringLiteral("unknown locale %1").arg(value));
            locale = *l;
        } else if (a == QLatin1String("--lang")) {
            if (value == QLatin1String("en"))
                lang = 0;
            else if (value == QLatin1String("de"))
                lang = 1;
            else
                return usage(QStringLiteral("--lang takes en or de, not %1").arg(value));
        } else {
            return usage(QStringLiteral("unknown option %1").arg(a));
        }
    }
    if (i >= args.size())
        return usage(QStringLiteral("no command given"));
    const QString name = args[i];
    const CommandEntry* entry = nullptr;
    for (const auto& c : commands())
        if (name == QLatin1String(c.name))
            entry = &c;
    if (!entry)
        return usage(QStringLiteral("unknown command %1").arg(name));

    if (lang)
        setLanguage(*lang);
    ConsoleDialogs dialogs;
    dialogs.setAlwaysYes(yes);
    AppState state(dialogs, locale);
    Context context(state, dialogs);
    int code = 1;
    try {
        const CommandArgs cmdArgs
            = parseCommandArgs(
                args.mid(i + 1), entry->flags, entry->valued, entry->positional, entry->maxPositional);
        code = entry->run(context, cmdArgs);
    } catch (const UsageError& e) {
        code = usage(QString::fromLatin1(entry->name) + QStringLiteral(": ") + e.message);
    } catch (const NuvexError& e) {
        dialogs.message(
            errorMessage(
                QStringLiteral("Sub_") + QString::fromLatin1(entry->name) + QStringLiteral(":  Error"), e),
            Icon::Exclamation);
        code = 1;
    } catch (const ProgramEnd&) {
        code = 1;
    }
    if (state.portfolio.isOpen())
        closePortfolio(state);
    return code;
}

} // namespace nuvex::cli
