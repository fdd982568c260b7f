/*
 * Routes the close box, F1 and a language change of a run window to the virtual hooks a subclass
 * supplies.
 */
#include "gui/app/RunWindow.h"

#include "gui/help/Help.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include <utility>

namespace nuvex::gui {

RunWindow::RunWindow(AppState& s, QString helpTopic)
    : QMainWindow(nullptr)
    , m_state(s)
    , m_helpTopic(std::move(helpTopic))
{
}

void RunWindow::showOwnHelp()
{
    showHelp(m_state, m_helpTopic, this);
}

void RunWindow::closeEvent(QCloseEvent* e)
{
    // While running, a close only asks for a cancel and ignores the event, so the window stays
    // until the run stops.
    if (running()) {
        cancel();
        e->ignore();
        return;
    }
    leave();
    e->accept();
}

void RunWindow::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1) {
        showOwnHelp();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

void RunWindow::changeEvent(QEvent* e)
{
    // The base class handles the event first; the texts follow the new language after it.
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::LanguageChange)
        retranslate();
}

} // namespace nuvex::gui
