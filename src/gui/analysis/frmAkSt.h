#pragma once

#include "core/analysis/SumStatistics.h"
#include "gui/analysis/LiveDisplay.h"
#include "gui/app/RunWindow.h"

#include <QPointer>

#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QPrinter;
class QPushButton;

namespace nuvex {
struct AppState;
}

namespace nuvex::gui {

class ProgressBox;

// The sum statistics: one pass over all cards, shown live card by card, then kept on screen to be
// read and printed.
class frmAkSt : public RunWindow {
    Q_OBJECT
public:
    static constexpr double ClientWidth = 9000;
    static constexpr double ClientHeight = 5880;

    // Shows the window over `caller` (hidden meanwhile) and runs the statistics into it. `onClosed`
    // runs once the caller is shown again. nullptr when the window is gone already (cancelled
    // during the run, or the run failed).
    static frmAkSt* open(AppState& s, QWidget* caller, std::function<void()> onClosed = {});

    frmAkSt(AppState& s, QWidget* caller);
    ~frmAkSt() override;

    // pv4 into the window.
    void run();
    bool isRunning() const { return m_running; }
    const SumStatistics& result() const { return m_result; }
    const LiveDisplay& liveDisplay() const { return *m_live; }

    // cmdAbb: stops a running walk and closes the window.
    void cancel() override;
    // cmdDr: the printer selection, then the print-out.
    void printStatistics();
    // The print-out on a printer already chosen.
    void printTo(QPrinter& printer);
    void setOnClosed(std::function<void()> f) { m_onClosed = std::move(f); }

private:
    bool running() const override { return m_running; }
    void retranslate() override;
    void buildWindow();
    void applyTexts();
    void showValues(const SumStatistics& st);
    void finishRun();
    void leave() override;

    AppState& m_s;
    QPointer<QWidget> m_caller;
    std::function<void()> m_onClosed;
    SumStatistics m_result;
    bool m_running = false;
    bool m_finished = false;
    bool m_cancelled = false;
    bool m_left = false;

    QWidget* m_client = nullptr;
    std::unique_ptr<LiveDisplay> m_live;
    QLabel* m_anzeige1 = nullptr;
    QWidget* m_figur1 = nullptr;
    QFrame* m_linie1 = nullptr;
    QFrame* m_linie2 = nullptr;
    QLabel* m_lblT1 = nullptr;
    QLabel* m_lblD = nullptr;
    QLabel* m_lblT3 = nullptr;
    QLabel* m_lblT4 = nullptr;
    QLabel* m_lblZ2 = nullptr;
    QLabel* m_lblT5p = nullptr;
    QLabel* m_lblT5 = nullptr;
    QLabel* m_lblZ3 = nullptr;
    QLabel* m_lblT6 = nullptr;
    QLabel* m_lblZ4 = nullptr;
    QLabel* m_lblT7 = nullptr;
    QLabel* m_lblZ5 = nullptr;
    QLabel* m_lblT8 = nullptr;
    QLabel* m_lblZ6 = nullptr;
    QLabel* m_lblT9 = nullptr;
    QLabel* m_lblZ7 = nullptr;
    QLabel* m_lblT10 = nullptr;
    QLabel* m_lblZ8 = nullptr;
    QLabel* m_lblT11 = nullptr;
    QLabel* m_lblZ9 = nullptr;
    QLabel* m_lblT11a = nullptr;
    QLabel* m_lblZ9a = nullptr;
    QLabel* m_lblT12p = nullptr;
    QLabel* m_lblT12 = nullptr;
    QLabel* m_lblZ10 = nullptr;
    QLabel* m_lblT13 = nullptr;
    QLabel* m_lblZ11 = nullptr;
    ProgressBox* m_picbar = nullptr;
    QPushButton* m_cmdDr = nullptr;
    QPushButton* m_cmdAbb = nullptr;
    QPushButton* m_cmdH = nullptr;
};

} // namespace nuvex::gui
