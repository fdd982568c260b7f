/*
 * Builds a bash completion script as one string from the global option table and each command's
 * option table. The helper for option words fills the `opts` variable of each command, valueCases
 * writes case arms keyed "command:previous word" that offer an option's choices or end the
 * completion, and functionName makes the shell function's name. In the script, a scan first passes
 * over the global options, and over the value of each global option that takes one, to find the
 * command word. It then completes an option value, an option name or a command name, in that
 * order.
 */
#include "cli/Completion.h"

namespace nuvex::cli {

namespace {

// Names of the options that are not hidden, space-separated; withHelp adds --help when the table
// lacks it, so every command offers it while the global list does not.
QString words(const OptionTable& options, bool withHelp)
{
    QStringList out;
    for (const OptionSpec& o : options)
        if (!o.hidden)
            out << o.name;
    if (withHelp && !out.contains(QStringLiteral("--help")))
        out << QStringLiteral("--help");
    return out.join(QLatin1Char(' '));
}

// "cmd:--option) COMPREPLY=(...); return ;;" for options with choices; valued options without
// choices end the completion so that bash falls back to file names.
QString valueCases(const QString& command, const OptionTable& options)
{
    QString out;
    for (const OptionSpec& o : options) {
        // An option that takes no value has no argument to complete, so it gets no arm; hidden
        // ones stay out of the script as they stay out of the word lists.
        if (o.value.isEmpty() || o.hidden)
            continue;
        // For the global table the command is empty, which gives an arm such as ":--name)"; it
        // only matches while no command word has been found yet.
        out += QStringLiteral("        %1:%2) ").arg(command, o.name);
        if (o.choices.isEmpty())
            out += QStringLiteral("return ;;\n");
        else
            out += QStringLiteral("COMPREPLY=($(compgen -W \"%1\" -- \"$cur\")); return ;;\n")
                       .arg(o.choices.join(QLatin1Char(' ')));
    }
    return out;
}

// Hyphens are not kept in the function name: "nuvex-cli" becomes "_nuvex_cli".
QString functionName(const QString& program)
{
    QString f = program;
    f.replace(QLatin1Char('-'), QLatin1Char('_'));
    return QLatin1Char('_') + f;
}

} // namespace

QString bashCompletion(const QString& program, const OptionTable& global, const QList<CommandInfo>& commands)
{
    QStringList names, globalValued;
    QString optionCases, valueCaseText = valueCases(QString(), global);
    for (const CommandInfo& c : commands) {
        const QString name = QString::fromLatin1(c.name);
        names << name;
        optionCases += QStringLiteral("        %1) opts=\"%2\" ;;\n").arg(name, words(c.options, true));
        valueCaseText += valueCases(name, c.options);
    }
    // These names are joined with '|' into a case pattern of the scan, where ((i++)) steps over
    // the option's value so that the value is not taken for the command.
    for (const OptionSpec& o : global)
        if (!o.value.isEmpty())
            globalValued << o.name;
    const QString f = functionName(program);
    // `complete -o default` makes bash use its own file-name completion when COMPREPLY stays
    // empty, which the "return ;;" arms rely on.
    return QStringLiteral(
        "# bash completion for %1, made by \"%1 --completion bash\" from its option tables.\n"
        "%2()\n"
        "{\n"
        "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
        "    local cmd= i\n"
        "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
        "        case ${COMP_WORDS[i]} in\n"
        "        %3) ((i++)) ;;\n"
        "        -*) ;;\n"
        "        *) cmd=${COMP_WORDS[i]}; break ;;\n"
        "        esac\n"
        "    done\n"
        "    case $cmd:$prev in\n"
        "%4"
        "    esac\n"
        "    local opts=\"%5\"\n"
        "    case $cmd in\n"
        "%6"
        "    esac\n"
        "    if [[ $cur == -* ]]; then\n"
        "        COMPREPLY=($(compgen -W \"$opts\" -- \"$cur\"))\n"
        "    elif [[ -z $cmd ]]; then\n"
        "        COMPREPLY=($(compgen -W \"%7\" -- \"$cur\"))\n"
        "    fi\n"
        "}\n"
        "complete -o default -F %2 %1\n")
        .arg(program, f, globalValued.join(QLatin1Char('|')), valueCaseText, words(global, false),
            optionCases, names.join(QLatin1Char(' ')));
}

} // namespace nuvex::cli
