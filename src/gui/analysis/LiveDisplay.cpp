#include "gui/analysis/LiveDisplay.h"

#include <algorithm>

namespace nuvex::gui {

namespace {
LiveDisplay::Clock& defaultClock()
{
    static LiveDisplay::Clock clock;
    return clock;
}
} // namespace

void LiveDisplay::setDefaultClock(Clock clock)
{
    defaultClock() = std::move(clock);
}

LiveDisplay::LiveDisplay(QWidget* area, int perSecond, Clock clock)
    : m_area(area)
    , m_interval(1000 / std::max(1, perSecond))
    , m_clock(clock ? std::move(clock) : defaultClock())
{
    if (!m_clock) {
        m_timer.start();
        m_clock = [this] { return m_timer.elapsed(); };
    }
}

LiveDisplay::~LiveDisplay()
{
    if (m_running)
        allow(true);
}

void LiveDisplay::allow(bool on)
{
    // Held back on the area, its children (labels, progress box) are held back with it.
    if (m_area && m_area->updatesEnabled() != on)
        m_area->setUpdatesEnabled(on);
}

void LiveDisplay::begin()
{
    m_running = true;
    m_paints = 0;
    // The first card is shown at once.
    m_last = m_clock() - m_interval;
    allow(false);
}

bool LiveDisplay::step()
{
    if (!m_running)
        return true;
    const std::int64_t now = m_clock();
    if (now - m_last < m_interval) {
        allow(false);
        return false;
    }
    m_last = now;
    ++m_paints;
    // Re-enabling schedules one paint of the whole area for the events that run next.
    allow(true);
    return true;
}

void LiveDisplay::end()
{
    if (!m_running)
        return;
    m_running = false;
    ++m_paints;
    allow(true);
    if (m_area)
        m_area->update();
}

LiveProgress::LiveProgress(Dialogs*& shared, LiveDisplay& live, std::function<void()> beforePaint)
    : m_shared(shared)
    , m_inner(shared)
    , m_live(live)
    , m_beforePaint(std::move(beforePaint))
{
    m_inner->setBusy(true);
    m_shared = this;
}

LiveProgress::~LiveProgress()
{
    m_shared = m_inner;
    m_inner->setBusy(false);
}

void LiveProgress::message(const QString& text, Icon icon, const QString& caption)
{
    m_inner->message(text, icon, caption);
}

Answer LiveProgress::ask(const QString& text, Buttons buttons, Icon icon, Answer preselected)
{
    return m_inner->ask(text, buttons, icon, preselected);
}

void LiveProgress::beep()
{
    m_inner->beep();
}

void LiveProgress::setBusy(bool)
{
    // The hourglass of each card: already up for the whole run.
}

void LiveProgress::progress(double fraction, const QString& text)
{
    if (!m_live.step())
        return;
    if (m_beforePaint)
        m_beforePaint();
    // Cancel can be clicked with the normal pointer.
    m_inner->setBusy(false);
    m_inner->progress(fraction, text);
    m_inner->setBusy(true);
}

QString LiveProgress::chooseFile(
    FileChoice mode, const QString& title, const QString& filter, const QString& start)
{
    return m_inner->chooseFile(mode, title, filter, start);
}

void LiveProgress::endProgram()
{
    m_inner->endProgram();
}

} // namespace nuvex::gui
