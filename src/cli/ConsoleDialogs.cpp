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

void ConsoleDialogs::message(const QString& text, Icon, const QString&)
{
    ++m_messages;
    writeErr(consoleLines(text) + QLatin1Char('\n'));
}

Answer ConsoleDialogs::ask(const QString& text, Buttons buttons, Icon, Answer preselected)
{
    ++m_questions;
    Answer a = preselected;
    if (!m_answers.empty()) {
        a = m_answers.front();
        m_answers.pop_front();
    } else if (buttons == Buttons::RetryCancel) {
        // Nobody can mend the drive while we wait: retrying would only repeat the error.
        a = Answer::Cancel;
    } else if (m_alwaysYes) {
        a = buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? Answer::Yes : Answer::Ok;
    }
    writeErr(consoleLines(text) + QStringLiteral("\n[") + choices(buttons) + QStringLiteral("] ")
        + buttonText(a) + QLatin1Char('\n'));
    return a;
}

} // namespace nuvex::cli
