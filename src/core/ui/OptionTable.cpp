/*
 * Splits a command line into positional arguments, flags and option values by looking each option
 * up in an OptionTable, and lays out the table's visible entries as aligned help lines.
 * parseOptions walks the arguments once, left to right, and on the first usage error returns with
 * the error set and whatever it had gathered up to then. optionHelp builds name and help rows, and
 * twoColumns pads each first column to the widest one.
 */
#include "core/ui/OptionTable.h"

#include "core/text/Texts.h"

#include <algorithm>
#include <optional>

namespace nuvex {

namespace {
// A linear search in which the first entry with the name wins, so a later duplicate in the table
// is never found.
const OptionSpec* find(const OptionTable& table, const QString& name)
{
    for (const OptionSpec& o : table)
        if (o.name == name)
            return &o;
    return nullptr;
}

// A lone "-" and negative numbers ("-2") stay arguments.
bool isOption(const QString& a)
{
    // "--" on its own is not an option, so parseOptions can treat it as the end marker; any other
    // single-dash argument except "-h" is positional.
    return (a.startsWith(QLatin1String("--")) && a != QLatin1String("--")) || a == QLatin1String("-h");
}
} // namespace

ParsedOptions parseOptions(const QStringList& args, const OptionTable& table, bool untilFirstPositional)
{
    ParsedOptions out;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (optionsEnded || !isOption(a)) {
            // Only the first "--" ends the options; with the options already ended, a later "--"
            // is kept as positional, so ["--", "--"] gives positional ["--"].
            if (!optionsEnded && a == QLatin1String("--")) {
                optionsEnded = true;
                continue;
            }
            out.positional << a;
            // With untilFirstPositional, ["a", "--json"] gives positional ["a", "--json"], because
            // "--json" comes after the first positional.
            optionsEnded = optionsEnded || untilFirstPositional;
            continue;
        }
        QString name = a == QLatin1String("-h") ? QStringLiteral("--help") : a;
        std::optional<QString> inlineValue;
        // The split is at the first "=", so "--out=a=b" gives name "--out" and value "a=b".
        if (const qsizetype eq = a.indexOf(QLatin1Char('=')); eq > 0) {
            name = a.left(eq);
            inlineValue = a.mid(eq + 1);
        }
        const OptionSpec* o = find(table, name);
        // A flag given an inline value is also reported as unknown, quoting the whole argument:
        // "--json=1" gives "unknown option --json=1".
        if (!o || (o->value.isEmpty() && inlineValue)) {
            out.error = tx("unknown option %1").arg(a);
            return out;
        }
        if (o->value.isEmpty()) {
            // A flag given twice is listed once.
            if (!out.flags.contains(name))
                out.flags << name;
            continue;
        }
        if (!inlineValue) {
            if (i + 1 >= args.size()) {
                out.error = tx("option %1 needs a value").arg(name);
                return out;
            }
            // The next argument is taken as the value whatever it looks like, so "--out --json"
            // stores "--json" as the value of "--out".
            inlineValue = args[++i];
        }
        // QHash::insert replaces, so for a repeated option the last value wins.
        out.values.insert(name, *inlineValue);
    }
    return out;
}

QString twoColumns(const QList<QPair<QString, QString>>& rows, int indent)
{
    qsizetype width = 0;
    for (const auto& r : rows)
        width = std::max(width, r.first.size());
    QString out;
    for (const auto& r : rows) {
        QString line = QString(indent, QLatin1Char(' ')) + r.first;
        if (!r.second.isEmpty())
            line += QString(width - r.first.size() + 2, QLatin1Char(' ')) + r.second;
        out += line + QLatin1Char('\n');
    }
    return out;
}

QString optionHelp(const OptionTable& table)
{
    QList<QPair<QString, QString>> rows;
    for (const OptionSpec& o : table)
        if (!o.hidden)
            rows.append({o.value.isEmpty() ? o.name : o.name + QLatin1Char(' ') + o.value, o.help});
    return twoColumns(rows);
}

} // namespace nuvex
