#pragma once

#include "core/ui/Dialogs.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>

namespace nuvex::gui {

// A window's area shown live during a long run. The run reports after every card, but the area is
// brought up to date, painted and given its pending events at most `perSecond` times a second:
// painting, formatting texts and waking the event loop for each of tens of thousands of cards
// would cost more than reading them. The state after the last card is always painted (end()).
class LiveDisplay {
public:
    // Milliseconds since some fixed start.
    using Clock = std::function<std::int64_t()>;

    // `clock` replaces the steady clock (tests); without one the default clock is used.
    explicit LiveDisplay(QWidget* area, int perSecond = 30, Clock clock = {});
    ~LiveDisplay();
    LiveDisplay(const LiveDisplay&) = delete;
    LiveDisplay& operator=(const LiveDisplay&) = delete;

    // The clock every display made from now on uses (empty: the steady clock); for tests.
    static void setDefaultClock(Clock clock);

    // Paints are held back from here on; the area keeps its picture meanwhile.
    void begin();
    // After a card: true when the display is due, and then the next pending events paint the area.
    bool step();
    // Paints are no longer held back; the last state is painted.
    void end();

    bool running() const { return m_running; }
    // Paints let through since begin() (end() included).
    int paints() const { return m_paints; }

private:
    void allow(bool on);

    QPointer<QWidget> m_area;
    std::int64_t m_interval;
    Clock m_clock;
    QElapsedTimer m_timer;
    std::int64_t m_last = 0;
    bool m_running = false;
    int m_paints = 0;
};

// The dialogs a run reports to, in place of the shared dialogs for the lifetime of a scope. A
// progress report reaches the shared dialogs (which paint the bar and let pending events run) only
// when the live display is due, after `beforePaint` has brought the window up to date. The
// hourglass stays up for the whole run, except while pending events run.
class LiveProgress : public Dialogs {
public:
    LiveProgress(Dialogs*& shared, LiveDisplay& live, std::function<void()> beforePaint = {});
    ~LiveProgress() override;
    LiveProgress(const LiveProgress&) = delete;
    LiveProgress& operator=(const LiveProgress&) = delete;

    void message(const QString& text, Icon icon, const QString& caption = {}) override;
    Answer ask(const QString& text, Buttons buttons, Icon icon, Answer preselected) override;
    void beep() override;
    void setBusy(bool busy) override;
    void progress(double fraction, const QString& text) override;
    QString chooseFile(
        FileChoice mode, const QString& title, const QString& filter, const QString& start) override;
    void endProgram() override;

private:
    Dialogs*& m_shared;
    Dialogs* m_inner;
    LiveDisplay& m_live;
    std::function<void()> m_beforePaint;
};

} // namespace nuvex::gui
