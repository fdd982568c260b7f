#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace nuvex {

// One command-line option, declared once: the parser, the help and the shell completion all
// read it from here.
struct OptionSpec {
    QString name; // "--json"
    QString value; // name of its value ("FILE"); empty for a flag
    QString help; // one line in the display language
    QStringList choices = {}; // the values it takes, when they are few ("en", "de")
    bool hidden = false; // parsed, but neither listed nor completed
};
using OptionTable = QList<OptionSpec>;

// What a command line held.
struct ParsedOptions {
    QStringList positional;
    QStringList flags;
    QHash<QString, QString> values;
    QString error; // a usage error in the display language; empty when none
};

// Options as "--name value" or "--name=value", "-h" standing for "--help"; "--" ends the options,
// and "-" or "-2" is a positional argument. With `untilFirstPositional` the options
// end at the first positional argument and everything from there on is positional.
ParsedOptions parseOptions(
    const QStringList& args, const OptionTable& table, bool untilFirstPositional = false);

// The visible options as help lines ("  --name VALUE  help"), the help texts in one column.
QString optionHelp(const OptionTable& table);

// Help text rows laid out in two columns: the first column as wide as its widest entry.
QString twoColumns(const QList<QPair<QString, QString>>& rows, int indent = 2);

} // namespace nuvex
