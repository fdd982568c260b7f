/*
 * Answers the core's dialogs on the console without reading any input: messages and questions go
 * to standard error, and each question returns an answer chosen by rule. The helpers map a button
 * set to its words and to its answers, both in the same order. askWithLabels takes the answer from
 * the queue first, then refuses Retry, then applies alwaysYes, and else keeps the preselected
 * button. It prints the question, the choices and the answer taken, and counts messages and
 * questions so that commands can tell whether a dialog came up.
 */
#include "cli/ConsoleDialogs.h"

#include "cli/Console.h"

namespace nuvex::cli {

namespace {
QString buttonText(Answer a)
{
    switch (a) {
    case Answer::Ok: return tx("OK");
    case Answer::Cancel: return tx("Cancel");
    case Answer::Yes: return tx("Yes");
    case Answer::No: return tx("No");
    case Answer::Retry: return tx("Retry");
    }
    return {};
}

// Same order as choices lists them, so the i-th custom label belongs to the i-th answer here.
QList<Answer> answersOf(Buttons b)
{
    switch (b) {
    case Buttons::Ok: return {Answer::Ok};
    case Buttons::OkCancel: return {Answer::Ok, Answer::Cancel};
    case Buttons::YesNo: return {Answer::Yes, Answer::No};
    case Buttons::RetryCancel: return {Answer::Retry, Answer::Cancel};
    case Buttons::YesNoCancel: return {Answer::Yes, Answer::No, Answer::Cancel};
    }
    return {};
}

QString choices(Buttons b)
{
    auto pair
        = [](Answer x, Answer y) -> QString { return buttonText(x) + QLatin1Char('/') + buttonText(y); };
    switch (b) {
    case Buttons::Ok: return buttonText(Answer::Ok);
    case Buttons::OkCancel: return pair(Answer::Ok, Answer::Cancel);
    case Buttons::YesNo: return pair(Answer::Yes, Answer::No);
    case Buttons::RetryCancel: return pair(Answer::Retry, Answer::Cancel);
    case Buttons::YesNoCancel: return pair(Answer::Yes, Answer::No) + QLatin1Char('/') + buttonText(Answer::Cancel);
    }
    return {};
}
} // namespace

// Icon and caption do not show on the console; the count lets a command see that something was
// reported.
void ConsoleDialogs::message(const QString& text, Icon, const QString&)
{
    ++m_messages;
    writeErr(consoleLines(text) + QLatin1Char('\n'));
}

Answer ConsoleDialogs::ask(const QString& text, Buttons buttons, Icon icon, Answer preselected)
{
    return askWithLabels(text, buttons, {}, icon, preselected);
}

Answer ConsoleDialogs::askWithLabels(
    const QString& text, Buttons buttons, const QStringList& labels, Icon, Answer preselected)
{
    ++m_questions;
    Answer a = preselected;
    // A queued answer wins over every rule below, even for a Retry/Cancel question.
    if (!m_answers.empty()) {
        a = m_answers.front();
        m_answers.pop_front();
    } else if (buttons == Buttons::RetryCancel) {
        // Nobody can mend the drive while we wait: retrying would only repeat the error.
        a = Answer::Cancel;
    } else if (m_alwaysYes) {
        // With alwaysYes a Yes/No set answers Yes and every other set OK; OkCancel gives Ok, and
        // RetryCancel never gets here.
        a = buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? Answer::Yes : Answer::Ok;
    }
    QString shown = choices(buttons);
    QString chosen = buttonText(a);
    if (!labels.isEmpty()) {
        const QList<Answer> order = answersOf(buttons);
        QStringList plain;
        // The '&' characters of a label are dropped before it is shown: "&Keep" prints as "Keep".
        for (const QString& l : labels)
            plain << QString(l).remove(QLatin1Char('&'));
        shown = plain.join(QLatin1Char('/'));
        // When the answer is not in the set or there are fewer labels than answers, the button
        // word stays as the answer shown.
        if (const qsizetype i = order.indexOf(a); i >= 0 && i < plain.size())
            chosen = plain[i];
    }
    writeErr(consoleLines(text) + QStringLiteral("\n[") + shown + QStringLiteral("] ") + chosen + QLatin1Char('\n'));
    return a;
}

} // namespace nuvex::cli
