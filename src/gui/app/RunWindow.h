#pragma once

#include <QMainWindow>
#include <QString>

namespace nuvex {
struct AppState;
}

namespace nuvex::gui {

// A function window that runs over the portfolio. While it runs, its close box cancels the run and
// the window stays until the run has stopped; afterwards the close box leaves it. F1 opens its help
// topic, and a language switch relabels it.
class RunWindow : public QMainWindow {
    Q_OBJECT

public:
    // Stops a running walk and closes the window.
    virtual void cancel() = 0;

protected:
    RunWindow(AppState& s, QString helpTopic);

    virtual bool running() const = 0;
    // Back to the window that opened this one.
    virtual void leave() = 0;
    // The texts again, in the language now set.
    virtual void retranslate() = 0;
    // The window's help topic (F1 and its Help button).
    void showOwnHelp();

    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    AppState& m_state;
    QString m_helpTopic;
};

} // namespace nuvex::gui
