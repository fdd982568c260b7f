/*
 * Shows the help contents list as one modeless window, tracked by a guarded pointer that clears
 * itself when the window is deleted on close. open() reuses or builds the window, selects the
 * topic stored in AppState and focuses the list. Choosing a topic closes this window and passes
 * the topic's body to the help text window. Closing by any route writes the current row back as
 * the last topic, so the next open selects it again.
 */
#include "gui/help/frmHC.h"

#include "core/AppState.h"
#include "core/help/HelpTopics.h"
#include "core/text/Texts.h"
#include "gui/help/HelpWindows.h"
#include "gui/help/frmH.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace nuvex::gui {

namespace {
// The QPointer becomes null once WA_DeleteOnClose deletes the window, so open() then builds a new
// one.
QPointer<frmHC> g_contents;
}

frmHC* frmHC::instance()
{
    return g_contents.data();
}

frmHC* frmHC::open(AppState& s, QWidget* near)
{
    frmHC* w = g_contents.data();
    if (!w) {
        w = new frmHC(s);
        g_contents = w;
        placeTopRight(w, near);
        w->show();
        // Once shown the window frame is known: its outer width decides the place.
        placeTopRight(w, near);
    }
    // The state pointer is refreshed on every call, so the latest caller's AppState receives the
    // topic written on close.
    w->m_state = &s;
    w->selectLastTopic();
    if (w->isMinimized())
        w->showNormal();
    w->show();
    w->raise();
    w->activateWindow();
    w->m_lstHC->setFocus();
    return w;
}

frmHC::frmHC(AppState& s)
    : QWidget(nullptr, Qt::Window)
    , m_state(&s)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmHC"));
    setWindowTitle(tx("Nuvex-Help Topics"));

    m_lblC = new QLabel(tx("Contents"), this);
    m_lblC->setObjectName(QStringLiteral("lblC"));
    m_lstHC = new QListWidget(this);
    m_lstHC->setObjectName(QStringLiteral("lstHC"));
    m_lstHC->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lstHC->addItems(helpTopicEntries());
    m_cmdO = new QPushButton(tx("Open"), this);
    m_cmdO->setObjectName(QStringLiteral("cmdO"));
    m_cmdC = new QPushButton(tx("Cancel"), this);
    m_cmdC->setObjectName(QStringLiteral("cmdC"));
    // Enter on a focused button clicks that button; elsewhere it opens the topic.
    m_cmdO->setAutoDefault(true);
    m_cmdC->setAutoDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cmdO);
    buttons->addWidget(m_cmdC);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lblC);
    layout->addWidget(m_lstHC, 1);
    layout->addLayout(buttons);

    connect(m_cmdO, &QPushButton::clicked, this, &frmHC::openSelected);
    connect(m_cmdC, &QPushButton::clicked, this, &QWidget::close);
    connect(m_lstHC, &QListWidget::itemDoubleClicked, this, &frmHC::openSelected);
    // With no current row, Open is disabled; openSelected() also rejects rows outside the topic
    // range.
    connect(
        m_lstHC, &QListWidget::currentRowChanged, this, [this](int row) { m_cmdO->setEnabled(row >= 0); });

    // Room for every entry and row without scrolling.
    int textWidth = 0;
    for (int i = 0; i < m_lstHC->count(); ++i)
        textWidth = std::max(textWidth, m_lstHC->fontMetrics().horizontalAdvance(m_lstHC->item(i)->text()));
    // Row height times the entry count plus the frame on both sides; e.g. 8 entries of 18 px with
    // no spacing and a 1 px frame give 146, and 4 more px are added.
    const int rows
        = m_lstHC->count() * (m_lstHC->sizeHintForRow(0) + m_lstHC->spacing()) + 2 * m_lstHC->frameWidth();
    m_lstHC->setMinimumHeight(rows + 4);
    resize(std::max(textWidth + 60, 320), minimumSizeHint().height());
}

void frmHC::selectLastTopic()
{
    m_lstHC->setCurrentRow(helpTopicIndex(m_state->lastHelpTopic));
}

void frmHC::openSelected()
{
    const int topic = m_lstHC->currentRow();
    if (topic < 0 || topic >= HelpTopicCount)
        return;
    AppState& s = *m_state;
    const QString body = helpBody(language(), topic);
    // The body is fetched before close(), whose close event stores the selected row as the last
    // topic.
    close();
    frmH::showText(s, body, this);
}

void frmHC::closeEvent(QCloseEvent* e)
{
    const int row = m_lstHC->currentRow();
    // The row is stored as a decimal string, the same form showHelp receives and helpTopicIndex
    // reads back in selectLastTopic.
    m_state->lastHelpTopic = row >= 0 ? QString::number(row) : QString();
    QWidget::closeEvent(e);
}

void frmHC::keyPressEvent(QKeyEvent* e)
{
    // Return and Enter that reach the window open the selected topic; Escape closes it, which also
    // records the row.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        openSelected();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace nuvex::gui
