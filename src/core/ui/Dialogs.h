#pragma once

#include <QString>
#include <QStringList>

namespace nuvex {

enum class Icon { None, Information, Exclamation, Question, Critical };
enum class Buttons { Ok, OkCancel, YesNo, RetryCancel, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No, Retry };
enum class FileChoice { Open, Save };

// The core's only way to talk to a person. The GUI shows message boxes, the CLI writes to stderr,
// tests script the answers.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A message with an OK button; caption is the program title unless given.
    virtual void message(const QString& text, Icon icon, const QString& caption = {}) = 0;
    // A question; returns the button chosen. `preselected` is the default button.
    virtual Answer ask(const QString& text, Buttons buttons, Icon icon, Answer preselected) = 0;
    // The same with buttons that say what they do: `labels` name the buttons of `buttons` in order.
    virtual Answer askWithLabels(
        const QString& text, Buttons buttons, const QStringList& labels, Icon icon, Answer preselected)
    {
        (void)labels;
        return ask(text, buttons, icon, preselected);
    }
    virtual void beep() = 0;
    // Hourglass pointer on/off.
    virtual void setBusy(bool busy) = 0;
    // Paints a progress fraction 0..1 with its text and lets pending events run.
    virtual void progress(double fraction, const QString& text) = 0;
    // The same, but the progress box shows `boxText` instead of its percent figure.
    virtual void progressWithText(double fraction, const QString& boxText) { progress(fraction, boxText); }
    // A file chosen by the person, or empty when cancelled. `filter` lists description and pattern
    // pairs separated by "|": "Portfolio Files (*.nvx)|*.nvx|All Files (*.*)|*.*".
    virtual QString chooseFile(
        FileChoice mode, const QString& title, const QString& filter, const QString& start)
        = 0;
    // Ends the program after an access error that could not be resolved. Returns only in tests;
    // the caller then throws ProgramEnd.
    virtual void endProgram() = 0;
};

// Thrown after Dialogs::endProgram() so that nothing more runs on the way out.
struct ProgramEnd { };
// Thrown instead of ending the program when the person gives up on an access error while what
// they typed is held only in memory: the operation fails, the input stays where it was typed.
struct AccessGivenUp { };

// Hourglass for the lifetime of a scope.
class BusyPointer {
public:
    explicit BusyPointer(Dialogs& d)
        : m_d(d)
    {
        m_d.setBusy(true);
    }
    ~BusyPointer() { m_d.setBusy(false); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    Dialogs& m_d;
};

} // namespace nuvex
