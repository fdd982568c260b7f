/*
 * Builds the built-in help from the topic list, a stored "last topic" string and per-language text
 * resources. helpBody joins the lines from helpBodyLines, so both show the same text.
 */
#include "core/help/HelpTopics.h"

#include "core/text/Texts.h"

#include <QFile>

namespace nuvex {

QStringList helpTopicEntries()
{
    return {
        tx("0  Introduction"),
        tx("1  Installation and De-Installation"),
        tx("2  How it Works: Portfolio Files and Cards"),
        tx("3  Edit/View Portfolio - 'P. Summary', 'New Cards'"),
        tx("4  Edit/View Portfolio - 'Today's Quotes' File"),
        tx("5  Portfolio Analysis - Sum Statistics"),
        tx("6  Portfolio Analysis - Graphical Analysis"),
        tx("7  Card Editing"),
    };
}

int helpTopicIndex(const QString& lastHelpTopic)
{
    bool ok = false;
    const int n = lastHelpTopic.trimmed().toInt(&ok);
    // Out-of-range numbers fall back to topic 0, like unparsable text: " 3 " gives 3, while "8" or
    // "x" give 0.
    return ok && n >= 0 && n < HelpTopicCount ? n : 0;
}

QStringList helpBodyLines(int language, int topic)
{
    if ((language != 0 && language != 1) || topic < 0 || topic >= HelpTopicCount)
        return {};
    // For example, language 1 and topic 3 open ":/help/de/3.txt"; a missing resource yields an
    // empty list.
    QFile f(QStringLiteral(":/help/%1/%2.txt")
                .arg(language == 1 ? QLatin1String("de") : QLatin1String("en"))
                .arg(topic));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(f.readAll());
    // CR is dropped before splitting, so CRLF and LF files give the same lines.
    text.remove(QLatin1Char('\r'));
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        // Only trailing spaces go; leading indentation stays.
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
    }
    // The blank lines that separate the blocks stay; those at the end of the file do not.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString helpBody(int language, int topic)
{
    QString body;
    for (const QString& line : helpBodyLines(language, topic))
        body += line + QLatin1String("\r\n");
    return body;
}

} // namespace nuvex
