#pragma once

#include "core/ui/Dialogs.h"

#include <deque>

namespace nuvex::cli {

// Dialogs for the console: messages go to stderr, a question is printed with the answer taken
// (its preselected button, or Yes/OK when alwaysYes is set); busy pointer and progress are silent.
class ConsoleDialogs : public Dialogs {
public:
    void message(const QString& text, Icon icon, const QString& caption = {}) override;
    Answer ask(const QString& text, Buttons buttons, Icon icon, Answer preselected) override;
    Answer askWithLabels(const QString& text, Buttons buttons, const QStringList& labels, Icon icon,
        Answer preselected) override;
    void beep() override { }
    void setBusy(bool) override { }
    void progress(double, const QString&) override { }
    void endProgram() override { m_programEnded = true; }
    // Nobody can pick a file here: the choice counts as cancelled.
    QString chooseFile(FileChoice, const QString&, const QString&, const QString&) override { return {}; }

    void setAlwaysYes(bool on) { m_alwaysYes = on; }
    // Answer the next question with `a` whatever its default.
    void queue(Answer a) { m_answers.push_back(a); }
    void clearQueue() { m_answers.clear(); }

    bool programEnded() const { return m_programEnded; }
    int messageCount() const { return m_messages; }
    int questionCount() const { return m_questions; }

private:
    bool m_alwaysYes = false;
    bool m_programEnded = false;
    int m_messages = 0;
    int m_questions = 0;
    std::deque<Answer> m_answers;
};

} // namespace nuvex::cli
