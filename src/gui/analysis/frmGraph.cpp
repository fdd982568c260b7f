/*
 * Shows the result of an analysis. run() carries out the top-ten or the time development analysis
 * in one call with live progress, then paints two charts into picture boxes that the user can
 * switch between, copy or print. Each control is set through place, which records its own
 * rectangle and how it follows window growth; layoutClient applies that on every client resize and
 * around printing. The flags m_running, m_finished, m_cancelled and m_left order the life cycle.
 * Cancelling during a run only hides the window, and run closes it once the analysis has returned.
 * leave brings back the caller at most once and resets the period start.
 */
#include "gui/analysis/frmGraph.h"

#include "core/AppState.h"
#include "core/analysis/AnalysisDefinition.h"
#include "core/portfolio/NuvexError.h"
#include "core/text/Texts.h"
#include "gui/analysis/AnalysisWindows.h"
#include "gui/analysis/ChartBox.h"
#include "gui/print/PrintFrm.h"
#include "gui/print/frmSelPr.h"
#include "gui/ui/ProgressBox.h"
#include "gui/ui/Twips.h"
#include "gui/ui/WindowHelpers.h"
#include "render/TdevCharts.h"
#include "render/TopTenCharts.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <exception>

namespace nuvex::gui {

namespace {

// This is the on-screen background. printTo switches it to white for the print-out and back
// afterwards.
const QColor LightGrey(192, 192, 192);

} // namespace

// open does not start the analysis; the caller has to call run, as frmGrDef does through a queued
// timer.
frmGraph* frmGraph::open(AppState& s, QWidget* caller, bool timeDevelopment, std::function<void()> onClosed)
{
    auto* w = new frmGraph(s, caller, timeDevelopment);
    w->setOnClosed(std::move(onClosed));
    w->show();
    if (caller)
        caller->hide();
    return w;
}

frmGraph::frmGraph(AppState& s, QWidget* caller, bool timeDevelopment)
    : RunWindow(s, QStringLiteral("6"))
    , m_s(s)
    , m_caller(caller)
    , m_timeDevelopment(timeDevelopment)
{
    setObjectName(QStringLiteral("frmGraph"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(shellFont());
    buildWindow();
    m_live = std::make_unique<LiveDisplay>(m_client);
    applyTexts();
    // Print and copy stay disabled until finishRun, and both also check m_finished themselves.
    m_cmdDr->setEnabled(false);
    m_cmdClc->setEnabled(false);
    placeWindow(this);
}

// When destroyed during a run, the progress box handed to the app state in run is cleared there,
// so the app state is not left holding m_picbar.
frmGraph::~frmGraph()
{
    if (m_running)
        setRunProgressBox(m_s, nullptr);
}

// The window opens at its own size and may be made larger: the charts grow with it (keeping their
// proportions), the controls below them keep to the bottom and the buttons to the right.
void frmGraph::buildWindow()
{
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    setCentralWidget(m_client);
    // The window can grow but never shrink below its own size, so layoutClient's extra size is
    // never negative in practice.
    m_client->setMinimumSize(ownClientSize());
    m_client->setAutoFillBackground(true);
    // The client's resize events drive layoutClient through eventFilter.
    m_client->installEventFilter(this);
    setBackground(LightGrey);
    // Only a background bitmap covers the window's grey.
    m_anzeige1 = backgroundImage(m_client, false);
    place(m_anzeige1, QRect(QPoint(0, 0), ownClientSize()), Follow::Grow, Follow::Grow);
    m_figur1 = decorationShape(m_client, "Figur1", twipsRect(this, 120, 120, 8775, 4455));
    place(m_figur1, m_figur1->geometry(), Follow::Grow, Follow::Grow);

    // Both picture boxes share one rectangle and grow in both directions; showView keeps only one
    // of them visible.
    auto picture = [&](const char* name) {
        auto* b = new ChartBox(m_client);
        b->setObjectName(QLatin1String(name));
        place(b, twipsRect(this, PictureLeft, PictureTop, render::ChartWidth, render::ChartHeight),
            Follow::Grow, Follow::Grow);
        return b;
    };
    m_pic1 = picture("pic1");
    m_pic2 = picture("pic2");
    m_pic2->hide();

    m_fra1 = new QGroupBox(m_client);
    m_fra1->setObjectName(QStringLiteral("fra1"));
    // Stay across and Move down keep the group at the left edge while it follows the bottom edge.
    // It stays hidden until the run has finished.
    place(m_fra1, twipsRect(this, 240, 4680, 2055, 975), Follow::Stay, Follow::Move);
    m_optpie = new QRadioButton(m_fra1);
    m_optpie->setObjectName(QStringLiteral("optpie"));
    m_optpie->setGeometry(twipsRect(this, 120, 150, 1815, 300));
    m_optbar = new QRadioButton(m_fra1);
    m_optbar->setObjectName(QStringLiteral("optbar"));
    m_optbar->setGeometry(twipsRect(this, 120, 540, 1815, 300));
    m_optpie->setChecked(true);
    m_fra1->hide();
    // View 0 is the pie chart or diagram, and view 1 is the bar chart or list.
    connect(m_optpie, &QRadioButton::clicked, this, [this] { showView(0); });
    connect(m_optbar, &QRadioButton::clicked, this, [this] { showView(1); });

    m_picbar = new ProgressBox(m_client);
    m_picbar->setObjectName(QStringLiteral("picbar"));
    place(m_picbar, twipsRect(this, 240, 5040, 5415, 255), Follow::Grow, Follow::Move);
    m_picbar->hide();

    m_linie1 = decorationFrame(m_client, "Linie1", QFrame::VLine, twipsRect(this, 5805, 4680, 30, 1020));
    place(m_linie1, m_linie1->geometry(), Follow::Move, Follow::Move);
    m_linie2 = decorationFrame(m_client, "Linie2", QFrame::HLine, twipsRect(this, 120, 5775, 8775, 30));
    place(m_linie2, m_linie2->geometry(), Follow::Grow, Follow::Move);

    // Buttons move both ways, keeping their distance from the bottom-right corner.
    auto button = [&](const char* name, double left, double top, double width, double height) {
        auto* b = new QPushButton(m_client);
        b->setObjectName(QLatin1String(name));
        place(b, twipsRect(this, left, top, width, height), Follow::Move, Follow::Move);
        return b;
    };
    m_cmdDr = button("cmdDr", 7560, 4680, 1215, 330);
    m_cmdClc = button("cmdClc", 7560, 5040, 1215, 330);
    m_cmdAbb = button("cmdAbb", 6000, 4860, 1335, 420);
    m_cmdH = button("cmdH", 7560, 5400, 1215, 330);
    connect(m_cmdDr, &QPushButton::clicked, this, [this] { printChart(); });
    connect(m_cmdClc, &QPushButton::clicked, this, [this] { copyToClipboard(); });
    connect(m_cmdAbb, &QPushButton::clicked, this, [this] { cancel(); });
    connect(m_cmdH, &QPushButton::clicked, this, [this] { showOwnHelp(); });
    resize(ownClientSize());
}

QSize frmGraph::ownClientSize() const
{
    return twipsRect(this, 0, 0, ClientWidth, ClientHeight).size();
}

// The rectangle given here is the control's position at the window's own size. layoutClient always
// works from it, never from the current geometry.
void frmGraph::place(QWidget* control, const QRect& own, Follow across, Follow down)
{
    control->setGeometry(own);
    m_placements.append({control, own, across, down});
}

void frmGraph::layoutClient()
{
    // Extra is clamped at zero. With a client 100 px wider and 40 px taller, a Grow/Grow chart
    // gets 100 px wider and 40 px taller, a Move/Move button shifts by (100, 40), and the
    // Stay/Move group only moves down 40.
    const QSize extra = (m_client->size() - ownClientSize()).expandedTo(QSize(0, 0));
    for (const Placement& p : std::as_const(m_placements)) {
        QRect r = p.own;
        if (p.across == Follow::Grow)
            r.setWidth(r.width() + extra.width());
        else if (p.across == Follow::Move)
            r.translate(extra.width(), 0);
        if (p.down == Follow::Grow)
            r.setHeight(r.height() + extra.height());
        else if (p.down == Follow::Move)
            r.translate(0, extra.height());
        p.control->setGeometry(r);
    }
}

bool frmGraph::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_client && e->type() == QEvent::Resize)
        layoutClient();
    return RunWindow::eventFilter(watched, e);
}

void frmGraph::applyTexts()
{
    setWindowTitle(resultWindowCaption(m_timeDevelopment, m_s.portfolio.filePath));
    m_cmdDr->setText(tx("&Print"));
    m_cmdClc->setText(tx("Clipb. Copy"));
    // After a finished run, Cancel reads Close, and a retranslate keeps it that way.
    m_cmdAbb->setText(m_finished ? tx("Clo&se") : tx("&Cancel"));
    m_cmdH->setText(tx("&Help"));
    m_optpie->setText(m_timeDevelopment ? tx("&Diagram") : tx("P&ie chart"));
    m_optbar->setText(m_timeDevelopment ? tx("&List") : tx("&Bar chart"));
    fitToCaption(m_optpie);
    fitToCaption(m_optbar);
}

void frmGraph::setBackground(const QColor& c)
{
    QPalette pal = m_client->palette();
    pal.setColor(QPalette::Window, c);
    m_client->setPalette(pal);
}

void frmGraph::run()
{
    // The run happens at most once and never after the window has left its caller.
    if (m_running || m_finished || m_left)
        return;
    // alive notices if this window was deleted during the analysis; if so, nothing below may touch
    // members.
    const QPointer<frmGraph> alive(this);
    m_running = true;
    m_picbar->show();
    setRunProgressBox(m_s, m_picbar);
    // The time development shows its list header while it runs.
    if (m_timeDevelopment) {
        m_pic2->setChart(render::tdevListPaint(tdevStart(m_s)));
        showView(1);
    }
    m_live->begin();
    bool done = false;
    {
        // Live progress is bound to this scope, so it ends before the window is checked or closed.
        const LiveProgress live(m_s.dialogs, *m_live);
        done = m_timeDevelopment ? runTdev() : runTopTen();
    }
    if (!alive)
        return;
    m_running = false;
    setRunProgressBox(m_s, nullptr);
    m_live->end();
    // cancel has already hidden the window and brought back the caller; it is closed for good only
    // now.
    if (m_cancelled) {
        close();
        return;
    }
    // On failure the caller comes back before the window closes.
    if (!done) {
        // The error is shown; the main window comes back.
        leave();
        close();
        return;
    }
    showCharts();
    finishRun();
}

bool frmGraph::runTopTen()
{
    m_topTen = topten(m_s);
    // The result is kept either way, and success is its finished flag.
    return m_topTen.finished;
}

bool frmGraph::runTdev()
{
    m_tdev = tdev(m_s);
    return m_tdev.finished();
}

void frmGraph::showCharts()
{
    if (m_timeDevelopment) {
        m_pic1->setChart(render::tdevDiagramPaint(m_tdev));
        m_pic2->setChart(render::tdevListPaint(m_tdev));
        return;
    }
    const TopTenTexts texts = topTenTexts(m_s, m_topTen);
    m_pic1->setChart(render::pieChartPaint(m_topTen, texts));
    m_pic2->setChart(render::barChartPaint(m_topTen, texts));
}

void frmGraph::finishRun()
{
    m_finished = true;
    m_picbar->hide();
    m_cmdDr->setEnabled(true);
    m_cmdClc->setEnabled(true);
    m_cmdAbb->setText(tx("Clo&se"));
    m_fra1->show();
    showView(0);
}

void frmGraph::showView(int view)
{
    m_pic1->setVisible(view == 0);
    m_pic2->setVisible(view != 0);
    (view == 0 ? m_optpie : m_optbar)->setChecked(true);
}

int frmGraph::visibleView() const
{
    return m_pic2->isVisibleTo(this) ? 1 : 0;
}

void frmGraph::cancel()
{
    // Stops a running analysis at its next card.
    m_s.card.cardStart = -1;
    // The caller comes back at once, even while a run is still under way.
    leave();
    if (m_running) {
        // Gone at once; closed for good once the analysis has returned.
        m_cancelled = true;
        // Only hidden, because run is still in progress; m_cancelled makes run close the window
        // after the analysis returns.
        hide();
    } else {
        close();
    }
}

void frmGraph::leave()
{
    if (m_left)
        return;
    m_left = true;
    // The next analysis starts without a period start unless its definition sets one.
    m_s.analysis.from = earliestDate();
    returnToCaller(m_caller.data(), m_onClosed);
}

void frmGraph::copyToClipboard()
{
    if (!m_finished)
        return;
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    // Only the chart in the visible view is copied.
    clipboard->setImage((visibleView() == 0 ? m_pic1 : m_pic2)->image());
    m_cmdAbb->setFocus();
}

void frmGraph::printChart()
{
    if (!m_finished)
        return;
    QPrinter printer(QPrinter::HighResolution);
    // A cancelled printer choice ends here with nothing printed.
    if (!selectPrinter(m_s, printer, this))
        return;
    printTo(printer);
}

void frmGraph::printTo(QPrinter& printer)
{
    BusyPointer hourglass(*m_s.dialogs);
    // Controls for the screen are hidden for printing. Only those that were visible are
    // remembered, so restoring does not show anything that was hidden before.
    const QList<QWidget*> screenOnly {
        m_cmdDr, m_cmdClc, m_cmdAbb, m_cmdH, m_fra1, m_figur1, m_linie1, m_linie2, m_anzeige1};
    QList<QWidget*> hidden;
    for (QWidget* w : screenOnly) {
        if (w->isVisibleTo(this)) {
            w->hide();
            hidden << w;
        }
    }
    // Printed at the window's own size, whatever size it has on screen.
    const QSize shown = m_client->size();
    m_client->resize(ownClientSize());
    layoutClient();
    setBackground(White);
    m_client->repaint();
    QPainter painter;
    // A printer that cannot start is reported by PrintFrm.
    painter.begin(&printer);
    // An exception while printing is reported as printer error 482, and the screen is still
    // restored below.
    try {
        if (PrintFrm(m_s, this, printer, painter, true)) {
            // The visible picture box with its chart, unscaled at its window position.
            const ChartBox* pic = visibleView() == 0 ? m_pic1 : m_pic2;
            // The printer's dots per twip, falling back to 72 dpi when the printer reports no
            // positive resolution. Screen pixels become twips through the window's dpi and then
            // printer units through sx and sy.
            const double sx = (printer.logicalDpiX() > 0 ? printer.logicalDpiX() : 72) / double(TwipsPerInch);
            const double sy = (printer.logicalDpiY() > 0 ? printer.logicalDpiY() : 72) / double(TwipsPerInch);
            const QRect r = pic->geometry();
            const double dpiX = logicalDpiX(), dpiY = logicalDpiY();
            pic->paintInto(painter,
                QRectF(pxToTwips(r.x(), dpiX) * sx, pxToTwips(r.y(), dpiY) * sy,
                    pxToTwips(r.width(), dpiX) * sx, pxToTwips(r.height(), dpiY) * sy));
        }
    } catch (const std::exception&) {
        m_s.dialogs->message(
            errorMessage(tx("Sub_frmGraph.cmdDr:  Error"), NuvexError(482, QStringLiteral("Printer error"))),
            Icon::Exclamation);
    }
    // The painter is ended only when it is active, because begin may have failed.
    if (painter.isActive())
        painter.end();
    m_client->resize(shown);
    layoutClient();
    setBackground(LightGrey);
    for (QWidget* w : hidden)
        w->show();
    m_cmdAbb->setFocus();
}

// Only the texts change; the layout and the chart contents stay as they are.
void frmGraph::retranslate()
{
    applyTexts();
}

} // namespace nuvex::gui
