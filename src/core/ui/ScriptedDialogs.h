#pragma once

#include "core/ui/Dialogs.h"

#include <QList>
#include <QString>

#include <deque>
#include <functional>

namespace nuvex {

// Dialogs without a person: answers come from a queue (the preselected button when it is empty)
// and everything shown is recorded. Used by tests and by the command-line tool.
class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        QString text;
        Icon icon;
        bool question;
    };

    void message(const QString& text, Icon icon, const QString& caption = {}) override;
    Answer ask(const QString& text, Buttons buttons, Icon icon, Answer preselected) override;
    void beep() override { ++beeps; }
    void setBusy(bool busy) override { busyDepth += busy ? 1 : -1; }
    void progress(double fraction, const QString& text) override;
    void endProgram() override { ++programEnds; }
    // The next queued file name, or empty (cancelled).
    QString chooseFile(
        FileChoice mode, const QString& title, const QString& filter, const QString& start) override;

    // Answer the next question with `a`.
    void queue(Answer a) { answers.push_back(a); }
    // Answer every question with Yes/OK/Retry instead of its preselected button.
    bool alwaysYes = false;

    std::deque<Answer> answers;
    std::deque<QString> files;
    QStringList fileDialogTitles;
    QList<Shown> shown;
    QList<double> progressSteps;
    QStringList progressTexts;
    // Runs after every progress step is recorded, as a window's Cancel button could.
    std::function<void()> onProgress;
    // Runs when a message is shown, while it would be on the screen.
    std::function<void(const QString&)> onMessage;
    int beeps = 0;
    int busyDepth = 0;
    int programEnds = 0;

    QStringList texts() const;
    void clear();
};

} // namespace nuvex
