#pragma once

#include "core/ui/Dialogs.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class QLabel;
class QWidget;

namespace nuvex {
struct AppState;
}

namespace nuvex::gui {

class ProgressBox;

// "desc|pattern|desc|pattern" as a QFileDialog name filter: "Portfolio Files (*.nvx);;All Files (*)".
// Patterns separated by ";" are kept; "*.*" becomes "*" (every file, with or without a dot).
QString qtFileFilter(const QString& filter);

// The program's windows in the order they were last active, most recent first: a message raised
// while none is active (a dialog just closed, the next window not active yet) still belongs to the
// window the person was working in.
class RecentWindows : public QObject {
public:
    RecentWindows();
    // The most recently active window that can carry a dialog now (shown, enabled), or nullptr.
    QWidget* current() const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    std::vector<QPointer<QWidget>> m_windows;
};

// Dialogs shown with Qt: message boxes captioned "Nuvex", the hourglass pointer, the progress box
// of the window running, the file dialogs. Each message box and file dialog is a child of the
// window it is about, so it opens over that window.
class QtDialogs : public Dialogs {
public:
    QtDialogs() = default;

    // The window message boxes and file dialogs belong to when no other window of the program can
    // carry them.
    void setParentWindow(QWidget* w) { m_parent = w; }
    // The window a dialog shown now opens over: an open modal dialog, else the active window, else
    // the window last active, else the one set above; nullptr when none is shown.
    QWidget* parentWindow() const;
    // Where progress() paints; the label (optional) shows the text of the step.
    void setProgressTarget(ProgressBox* box, QLabel* label = nullptr);
    // Replaces what endProgram() does (it ends the process by default).
    void setEndHandler(std::function<void()> h) { m_end = std::move(h); }

    void message(const QString& text, Icon icon, const QString& caption = {}) override;
    Answer ask(const QString& text, Buttons buttons, Icon icon, Answer preselected) override;
    Answer askWithLabels(const QString& text, Buttons buttons, const QStringList& labels, Icon icon,
        Answer preselected) override;
    void beep() override;
    void setBusy(bool busy) override;
    void progress(double fraction, const QString& text) override;
    void progressWithText(double fraction, const QString& boxText) override;
    QString chooseFile(
        FileChoice mode, const QString& title, const QString& filter, const QString& start) override;
    void endProgram() override;

private:
    RecentWindows m_recent;
    QPointer<QWidget> m_parent;
    QPointer<ProgressBox> m_box;
    QPointer<QLabel> m_label;
    int m_busy = 0;
    std::function<void()> m_end;
};

// Gives the program's dialogs the progress box a run paints into (nullptr: none); other dialogs
// (the tests') keep their own record.
void setRunProgressBox(AppState& s, ProgressBox* box);

} // namespace nuvex::gui
