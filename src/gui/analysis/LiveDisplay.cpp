#include "gui/analysis/LiveDisplay.h"

#include <algorithm>

namespace nuvex::gui {

LiveDisplay::LiveDisplay(QWidget* area, int perSecond, Clock clock)
    : m_area(area)
    , m_interval(1000 / std::max(1, perSecond))
    , m_clock(std::move(clock))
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
    // The first card is painted at once.
    m_last = m_clock() - m_interval;
    allow(false);
}

void LiveDisplay::step()
{
    if (!m_running)
        return;
    const std::int64_t now = m_clock();
    if (now - m_last >= m_interval) {
        m_last = now;
        ++m_paints;
        // Re-enabling schedules one paint of the whole area for the events that run next.
        allow(true);
    } else {
        allow(false);
    }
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

LiveProgress::LiveProgress(Dialogs*& shared, LiveDisplay& live)
    : m_shared(shared)
    , m_inner(shared)
    , m_live(live)
{
    m_shared = this;
}

LiveProgress::~LiveProgress()
{
    m_shared = m_inner;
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

void LiveProgress::setBusy(bool busy)
{
    m_inner->setBusy(busy);
}

void LiveProgress::progress(double fraction, const QString& text)
{
    m_live.step();
    m_inner->progress(fraction, text);
}

QString LiveProgress::chooseFile(FileChoice mode, const QString& title, const QString& filter, const QString& start)
{
    return m_inner->chooseFile(mode, title, filter, start);
}

void LiveProgress::endProgram()
{
    m_inner->endProgram();
}

} // namespace nuvex::gui
