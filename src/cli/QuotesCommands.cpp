// The quotes run without its window: create, complete or import the quotes file.
#include "cli/Command.h"
#include "cli/Console.h"

#include "core/quotes/QuotesFile.h"
#include "core/quotes/QuotesRun.h"

namespace nuvex::cli {

namespace {

int wholeNumber(const QString& text, int low, int high, const QString& problem)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok || v < low || v > high)
        throw UsageError {problem};
    return v;
}

// The import settings from the options; the run normalises them as the window does.
ImportSettings importSettings(const CommandArgs& a)
{
    ImportSettings st;
    if (auto v = a.value("--decimal")) {
        if (v->size() != 1)
            throw UsageError {tx("--decimal takes one character")};
        st.decimalSign = *v;
    }
    if (auto v = a.value("--after"))
        st.trailingNumbers = QString::number(wholeNumber(*v, 0, 9, tx("--after takes a number from 0 to 9")));
    if (auto v = a.value("--lines"))
        st.linesPerSet = QString::number(wholeNumber(*v, 1, 99, tx("--lines takes a number from 1 to 99")));
    const auto exact = a.value("--exact");
    const auto best = a.value("--best");
    if (exact && best)
        throw UsageError {tx("--exact and --best exclude each other")};
    if (exact) {
        const QString problem = tx("--exact takes FROM-TO, two character positions from 1 to 26");
        const QStringList parts = exact->split(QLatin1Char('-'));
        if (parts.size() != 2)
            throw UsageError {problem};
        st.exactFrom = QString::number(wholeNumber(parts[0], 1, 26, problem));
        st.exactTo = QString::number(wholeNumber(parts[1], 1, 26, problem));
    }
    if (best) {
        st.exactMatch = false;
        st.untilChar
            = QString::number(wholeNumber(*best, 0, 99, tx("--best takes a character number from 0 to 99")));
    }
    st.debug = a.has("--debug");
    return st;
}

// Prints the quotes file's path when the window would open it in an editor; nothing when
// create or import had nothing to write (an empty portfolio). The editor's information message
// is left out.
int cmdQuotes(Context& c, const CommandArgs& a)
{
    const QString action = a.positional[1];
    QuotesOption option;
    if (action == QLatin1String("create"))
        option = QuotesOption::Create;
    else if (action == QLatin1String("complete"))
        option = QuotesOption::Complete;
    else if (action == QLatin1String("import"))
        option = QuotesOption::Import;
    else
        throw UsageError {tx("unknown action %1 (create, complete or import)").arg(action)};

    std::optional<QString> source;
    if (option == QuotesOption::Import) {
        if (a.positional.size() < 3)
            throw UsageError {tx("import needs a SOURCE file")};
        source = a.positional[2];
    } else if (a.positional.size() > 2 || !a.values.isEmpty() || !a.flags.isEmpty()) {
        throw UsageError {tx("%1 takes no source file and no import options").arg(action)};
    }
    ImportSettings settings = importSettings(a);

    // The quotes file is written under the portfolio's lock: taken as a writer's from the start, so
    // that two runs never wait for each other to give up a reader's lock.
    if (!c.openPortfolio(a.positional[0], Context::Access::Write))
        return 1;
    const QuotesRunResult r = pv5(c.s, option, settings, source);
    if (r.failed || r.cancelled)
        return 1;
    if (const QString unmatched = quotesRunUnmatchedText(r); !unmatched.isEmpty())
        writeErr(unmatched + QLatin1Char('\n'));
    if (r.show)
        writeOut(r.path + QLatin1Char('\n'));
    return 0;
}

} // namespace

void reportUnmatchedQuotes(Context& c)
{
    if (const QString text = unmatchedLinesText(unmatchedQuotesLines(c.s)); !text.isEmpty())
        writeErr(text + QLatin1Char('\n'));
}

QList<CommandInfo> quotesCommands()
{
    return {
        {"quotes", QStringLiteral("FILE create|complete|import [SOURCE]"),
            tx("write the today's-quotes file beside the portfolio (FILE.txt) and print its path; import fills "
               "it from a text file"),
            QStringLiteral("quotes demo.nvx import prices.txt --best 20"),
            {{QStringLiteral("--decimal"), QStringLiteral("C"), tx("import: the source's decimal sign (default '.')")},
                {QStringLiteral("--after"), QStringLiteral("N"), tx("import: numbers after the quote (0-9)")},
                {QStringLiteral("--lines"), QStringLiteral("N"), tx("import: lines per set (1-99)")},
                {QStringLiteral("--exact"), QStringLiteral("FROM-TO"),
                    tx("import: title positions to find exactly (default 20-25)")},
                {QStringLiteral("--best"), QStringLiteral("UNTIL"),
                    tx("import: best title match up to this character (0-99)")},
                {QStringLiteral("--debug"), {}, tx("import: add how each line was found")}},
            cmdQuotes, 2, 3},
    };
}

} // namespace nuvex::cli
