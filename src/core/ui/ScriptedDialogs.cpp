/*
 * Stands in for a person: each message and question is recorded in `shown`, questions are answered
 * from the queue, file choices come from the queued names, and progress steps are logged. The
 * onMessage and onProgress hooks run inside the call, so a test can act at the moment a message is
 * up or a step is reported, for example by cancelling.
 */
#include "core/ui/ScriptedDialogs.h"

namespace nuvex {

void ScriptedDialogs::message(const QString& text, Icon icon, const QString&)
{
    // The caption is not recorded. The entry is added before onMessage runs, so the hook already
    // finds it in `shown`.
    shown.append({text, icon, false});
    if (onMessage)
        onMessage(text);
}

Answer ScriptedDialogs::ask(const QString& text, Buttons buttons, Icon icon, Answer preselected)
{
    shown.append({text, icon, true});
    // A queued answer comes first, even when it is not one of the offered buttons, and before the
    // RetryCancel and alwaysYes rules.
    if (!answers.empty()) {
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    // Nobody can mend a failing drive here: retrying would only loop.
    if (buttons == Buttons::RetryCancel)
        return Answer::Cancel;
    if (alwaysYes)
        return buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? Answer::Yes : Answer::Ok;
    return preselected;
}

QString ScriptedDialogs::chooseFile(FileChoice, const QString& title, const QString&, const QString&)
{
    // The title is recorded even when no file is queued.
    fileDialogTitles << title;
    if (files.empty())
        return {};
    QString f = files.front();
    files.pop_front();
    return f;
}

void ScriptedDialogs::progress(double fraction, const QString& text)
{
    progressSteps.append(fraction);
    progressTexts.append(text);
    if (onProgress)
        onProgress();
}

QStringList ScriptedDialogs::texts() const
{
    QStringList out;
    for (const auto& s : shown)
        out << s.text;
    return out;
}

// Recordings and queues are reset, but alwaysYes, busyDepth and both hooks are kept.
void ScriptedDialogs::clear()
{
    shown.clear();
    progressSteps.clear();
    progressTexts.clear();
    answers.clear();
    files.clear();
    fileDialogTitles.clear();
    beeps = 0;
    programEnds = 0;
}

} // namespace nuvex
