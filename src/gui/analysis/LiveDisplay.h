#pragma once

#include "core/ui/Dialogs.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>

namespace nuvex::gui {

// A window's area shown live during a long run: its controls may change after every card, but it
// is painted at most `perSecond` times a second, so that painting never slows the run down. The
// state after the last card is always painted (end()).
class LiveDisplay {
public:
    // Milliseconds since some fixed start; replaceable in tests.
    using Clock = std::function<std::int64_t()>;

    explicit LiveDisplay(QWidget* area, int perSecond = 30, Clock clock = {});
    ~LiveDisplay();
    LiveDisplay(const LiveDisplay&) = delete;
    LiveDisplay& operator=(const LiveDisplay&) = delete;

    // Paints are held back from here on; the area keeps its picture meanwhile.
    void begin();
    // After a card: lets the next pending events paint the area when a paint is due.
    void step();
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

// The dialogs a run reports to, with the live display's step taken at every progress report;
// everything else passes on unchanged. In place of the shared dialogs for the lifetime of a scope.
class LiveProgress : public Dialogs {
public:
    LiveProgress(Dialogs*& shared, LiveDisplay& live);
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
};

} // namespace nuvex::gui
