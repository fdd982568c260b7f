#pragma once

#include "core/analysis/TimeDevelopment.h"
#include "core/analysis/TopTen.h"
#include "gui/analysis/LiveDisplay.h"
#include "gui/app/RunWindow.h"

#include <QPointer>

#include <functional>
#include <memory>

class QFrame;
class QGroupBox;
class QLabel;
class QPrinter;
class QPushButton;
class QRadioButton;

namespace nuvex {
struct AppState;
}

namespace nuvex::gui {

class ChartBox;
class ProgressBox;

// The result window of a top-ten analysis (pie and bar chart) or a time development (diagram and
// list): two equal drawing areas, one visible at a time, the progress of the run, print, copy of
// the visible chart to the clipboard.
class frmGraph : public RunWindow {
    Q_OBJECT
public:
    static constexpr double ClientWidth = 9015;
    static constexpr double ClientHeight = 5880;
    static constexpr double PictureLeft = 240;
    static constexpr double PictureTop = 240;

    // Shows the window over `caller` (which stays hidden) without running; run() does that.
    // `onClosed` runs once the caller is shown again.
    static frmGraph* open(
        AppState& s, QWidget* caller, bool timeDevelopment, std::function<void()> onClosed = {});

    frmGraph(AppState& s, QWidget* caller, bool timeDevelopment);
    ~frmGraph() override;

    // topten or tdev into the window.
    void run();
    bool timeDevelopment() const { return m_timeDevelopment; }
    bool isRunning() const { return m_running; }
    bool isFinished() const { return m_finished; }
    const TopTenResult& topTenResult() const { return m_topTen; }
    const TdevResult& tdevResult() const { return m_tdev; }

    ChartBox* pic1() const { return m_pic1; }
    ChartBox* pic2() const { return m_pic2; }
    // 0: pic1 (pie chart, diagram), 1: pic2 (bar chart, list).
    void showView(int view);
    int visibleView() const;

    // cmdAbb: stops a running analysis and closes the window.
    void cancel() override;
    // cmdClc: the visible chart onto the clipboard as an image.
    void copyToClipboard();
    // cmdDr: the printer selection, then the print-out.
    void printChart();
    // The print-out on a printer already chosen.
    void printTo(QPrinter& printer);
    void setOnClosed(std::function<void()> f) { m_onClosed = std::move(f); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // How a control follows a client area larger than the window's own size, across and down.
    enum class Follow { Stay, Grow, Move };
    struct Placement {
        QWidget* control;
        QRect own; // at the window's own size
        Follow across;
        Follow down;
    };
    void place(QWidget* control, const QRect& own, Follow across, Follow down);
    QSize ownClientSize() const;
    void layoutClient();

    bool running() const override { return m_running; }
    void retranslate() override;
    void buildWindow();
    void applyTexts();
    void setBackground(const QColor& c);
    bool runTopTen();
    bool runTdev();
    void showCharts();
    void finishRun();
    void leave() override;

    AppState& m_s;
    QPointer<QWidget> m_caller;
    std::function<void()> m_onClosed;
    const bool m_timeDevelopment;
    TopTenResult m_topTen;
    TdevResult m_tdev;
    bool m_running = false;
    bool m_finished = false;
    bool m_cancelled = false;
    bool m_left = false;

    QWidget* m_client = nullptr;
    QList<Placement> m_placements;
    std::unique_ptr<LiveDisplay> m_live;
    QLabel* m_anzeige1 = nullptr;
    QFrame* m_figur1 = nullptr;
    QFrame* m_linie1 = nullptr;
    QFrame* m_linie2 = nullptr;
    ChartBox* m_pic1 = nullptr;
    ChartBox* m_pic2 = nullptr;
    QGroupBox* m_fra1 = nullptr;
    QRadioButton* m_optpie = nullptr;
    QRadioButton* m_optbar = nullptr;
    ProgressBox* m_picbar = nullptr;
    QPushButton* m_cmdDr = nullptr;
    QPushButton* m_cmdClc = nullptr;
    QPushButton* m_cmdAbb = nullptr;
    QPushButton* m_cmdH = nullptr;
};

} // namespace nuvex::gui
