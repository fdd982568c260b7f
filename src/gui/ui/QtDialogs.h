#pragma once

#include "core/ui/Dialogs.h"

#include <QPointer>
#include <QString>

#include <functional>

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

// Dialogs shown with Qt: message boxes captioned "Nuvex", the hourglass pointer, the progress box
// of the window running, the file dialogs.
class QtDialogs : public Dialogs {
public:
    QtDialogs() = default;

    // The window message boxes and file dialogs belong to (the active window when not set).
    void setParentWindow(QWidget* w) { m_parent = w; }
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
    QWidget* parentWindow() const;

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
