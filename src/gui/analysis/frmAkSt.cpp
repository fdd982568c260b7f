/*
 * The sum statistics window: it walks the portfolio's cards with pv4, showing the card being read
 * and the running totals, and then shows the final totals with printing enabled. open() shows the
 * window, hides the caller and runs at once; the window deletes itself on close. m_running,
 * m_finished, m_cancelled and m_left make run() happen only once, let cancel() stop pv4 through
 * card.cardStart, and make sure the caller returns only once. During the run, the progress box is
 * registered with setRunProgressBox and the shared dialogs are replaced by LiveProgress, so the
 * window is painted at a limited rate.
 */
#include "gui/analysis/frmAkSt.h"

#include "core/AppState.h"
#include "core/text/Texts.h"
#include "gui/analysis/AnalysisWindows.h"
#include "gui/print/PrintFrm.h"
#include "gui/print/frmSelPr.h"
#include "gui/ui/ProgressBox.h"
#include "gui/ui/Twips.h"
#include "gui/ui/WindowHelpers.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

namespace nuvex::gui {

namespace {

// Layout in twips: captions on the left, values right-aligned in a column on the right.
constexpr double CaptionLeft = 360;
constexpr double CaptionWidth = 5160;
// The value column starts 120 twips after the caption column: 360 + 5160 = 5520, and 5520 + 120 =
// 5640.
constexpr double ValueLeft = 5640;
constexpr double ValueWidth = 3000;
constexpr double RowHeight = 255;
constexpr double BigRowHeight = 330;

} // namespace

frmAkSt* frmAkSt::open(AppState& s, QWidget* caller, std::function<void()> onClosed)
{
    // The window is not deleted here; WA_DeleteOnClose deletes it when it closes.
    auto* w = new frmAkSt(s, caller);
    w->setOnClosed(std::move(onClosed));
    w->show();
    if (caller)
        caller->hide();
    const QPointer<frmAkSt> alive(w);
    w->run();
    // The pointer is null when run() deleted the window or left it (cancel or failure), so the
    // caller must use only a non-null result.
    return alive && !alive->m_left ? alive.data() : nullptr;
}

frmAkSt::frmAkSt(AppState& s, QWidget* caller)
    : RunWindow(s, QStringLiteral("5"))
    , m_s(s)
    , m_caller(caller)
{
    setObjectName(QStringLiteral("frmAkSt"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(shellFont());
    buildWindow();
    m_live = std::make_unique<LiveDisplay>(m_client);
    applyTexts();
    SumStatistics empty;
    // Until the run starts, the date shown is the analysis end date, or today when that date is
    // invalid.
    empty.until = m_s.analysis.until.isValid() ? m_s.analysis.until : m_s.today();
    showValues(empty);
    m_cmdDr->setEnabled(false);
    adjustSize();
    placeWindow(this);
}

frmAkSt::~frmAkSt()
{
    // Destroyed during a run, the window unregisters its progress box so the shared state no
    // longer refers to a box this window owns.
    if (m_running)
        setRunProgressBox(m_s, nullptr);
}

void frmAkSt::buildWindow()
{
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    setCentralWidget(m_client);
    m_client->setFixedSize(twipsRect(this, 0, 0, ClientWidth, ClientHeight).size());
    // The background is created first and lowered, so every later control lies above it.
    m_anzeige1 = backgroundImage(m_client);
    m_figur1 = decorationShape(m_client, "Figur1", twipsRect(this, 180, 150, 8640, 4890));

    QFont big = font();
    big.setPointSize(12);
    big.setBold(true);
    QFont bigUnderlined = big;
    bigUnderlined.setUnderline(true);

    auto label = [&](const char* name, double left, double top, double width, Qt::Alignment align,
                     double height = RowHeight) {
        auto* l = new QLabel(m_client);
        l->setObjectName(QLatin1String(name));
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(align | Qt::AlignVCenter);
        l->setGeometry(twipsRect(this, left, top, width, height));
        return l;
    };
    auto caption = [&](const char* name, double top) {
        return label(name, CaptionLeft, top, CaptionWidth, Qt::AlignLeft);
    };
    auto value = [&](const char* name, double top) {
        return label(name, ValueLeft, top, ValueWidth, Qt::AlignRight);
    };
    auto countRow = [&](QLabel*& mark, QLabel*& text, QLabel*& count, const char* markName,
                        const char* textName, const char* countName, double top) {
        // Each count row has a 480-twip mark, the text in the rest of the caption column, and the
        // count in the value column, all in the big font.
        mark = label(markName, CaptionLeft, top, 480, Qt::AlignLeft, BigRowHeight);
        text = label(textName, CaptionLeft + 480, top, CaptionWidth - 480, Qt::AlignLeft, BigRowHeight);
        count = label(countName, ValueLeft, top, ValueWidth, Qt::AlignRight, BigRowHeight);
        for (QLabel* l : {mark, text})
            l->setFont(bigUnderlined);
        count->setFont(big);
    };

    m_lblT1 = caption("lblT1", 300);
    m_lblD = value("lblD", 300);
    m_lblT3 = caption("lblT3", 630);
    m_lblT4 = label("lblT4", ValueLeft - 600, 630, 2880, Qt::AlignLeft);
    // This label ends exactly at the right edge of the value column: 5640 + 2400 + 600 = 8640 =
    // ValueLeft + ValueWidth.
    m_lblZ2 = label("lblZ2", ValueLeft + 2400, 630, 600, Qt::AlignRight);
    m_linie1 = decorationFrame(m_client, "Linie1", QFrame::HLine, twipsRect(this, 240, 975, 8520, 30));
    countRow(m_lblT5p, m_lblT5, m_lblZ3, "lblT5p", "lblT5", "lblZ3", 1110);
    m_lblT6 = caption("lblT6", 1500);
    m_lblZ4 = value("lblZ4", 1500);
    m_lblT7 = caption("lblT7", 1800);
    m_lblZ5 = value("lblZ5", 1800);
    m_lblT8 = caption("lblT8", 2100);
    m_lblZ6 = value("lblZ6", 2100);
    m_lblT9 = caption("lblT9", 2400);
    m_lblZ7 = value("lblZ7", 2400);
    m_lblT10 = caption("lblT10", 2700);
    m_lblZ8 = value("lblZ8", 2700);
    m_lblT11 = caption("lblT11", 3000);
    m_lblZ9 = value("lblZ9", 3000);
    m_lblT11a = caption("lblT11a", 3300);
    m_lblZ9a = value("lblZ9a", 3300);
    m_linie2 = decorationFrame(m_client, "Linie2", QFrame::HLine, twipsRect(this, 240, 3675, 8520, 30));
    countRow(m_lblT12p, m_lblT12, m_lblZ10, "lblT12p", "lblT12", "lblZ10", 3810);
    m_lblT13 = caption("lblT13", 4200);
    m_lblZ11 = value("lblZ11", 4200);

    m_picbar = new ProgressBox(m_client);
    m_picbar->setObjectName(QStringLiteral("picbar"));
    // The progress box sits in the caption column below the last row, which runs from 4200 to
    // 4455.
    m_picbar->setGeometry(twipsRect(this, CaptionLeft, 4620, CaptionWidth, 255));
    m_picbar->hide();

    auto button = [&](const char* name, double left) {
        auto* b = new QPushButton(m_client);
        b->setObjectName(QLatin1String(name));
        // With a width of 1800 at 960, 3600 and 6240, the buttons leave equal 840-twip gaps
        // between them.
        b->setGeometry(twipsRect(this, left, 5220, 1800, 420));
        return b;
    };
    m_cmdDr = button("cmdDr", 960);
    m_cmdAbb = button("cmdAbb", 3600);
    m_cmdH = button("cmdH", 6240);
    connect(m_cmdDr, &QPushButton::clicked, this, [this] { printStatistics(); });
    connect(m_cmdAbb, &QPushButton::clicked, this, [this] { cancel(); });
    connect(m_cmdH, &QPushButton::clicked, this, [this] { showOwnHelp(); });
}

void frmAkSt::applyTexts()
{
    const SumStatisticsLabels l = sumStatisticsLabels();
    setWindowTitle(tx("Nuvex-Sum Statistics - ") + m_s.portfolio.filePath);
    m_lblT1->setText(m_s.portfolio.filePath);
    m_lblT3->setText(l.cardBeingRead);
    m_lblT5p->setText(l.incompleteMark);
    m_lblT5->setText(l.incompleteCards);
    m_lblT6->setText(l.sharesTotal);
    m_lblT7->setText(l.carryOverSum);
    m_lblT8->setText(l.purchasesSum);
    m_lblT9->setText(l.salesSum);
    m_lblT10->setText(l.divFeeSum);
    m_lblT11->setText(l.investmentTotal);
    m_lblT11a->setText(l.totalValue);
    m_lblT12p->setText(l.completeMark);
    m_lblT12->setText(l.completeCards);
    m_lblT13->setText(l.completeBalanceSum);
    m_cmdDr->setText(l.print);
    // The caption follows the finished state, so retranslate() shows Close or Cancel correctly.
    m_cmdAbb->setText(m_finished ? l.close : l.cancel);
    m_cmdH->setText(l.help);
}

void frmAkSt::showValues(const SumStatistics& st)
{
    const SumStatisticsTexts t = sumStatisticsTexts(m_s, st);
    m_lblD->setText(t.until);
    m_lblT4->setText(t.cardTitle);
    m_lblZ2->setText(t.cardNumber);
    m_lblZ3->setText(t.incompleteCount);
    m_lblZ4->setText(t.sharesSum);
    m_lblZ5->setText(t.carryOverSum);
    m_lblZ6->setText(t.purchasesSum);
    m_lblZ7->setText(t.salesSum);
    m_lblZ8->setText(t.divFeeSum);
    m_lblZ9->setText(t.investmentTotal);
    m_lblZ9a->setText(t.totalValue);
    m_lblZ10->setText(t.completeCount);
    m_lblZ11->setText(t.completeBalanceSum);
}

void frmAkSt::run()
{
    // A window runs only once; a finished, running or left window ignores the call.
    if (m_running || m_finished || m_left)
        return;
    // Pending events run during pv4 and can delete this window, so every use of it after pv4 is
    // guarded.
    const QPointer<frmAkSt> alive(this);
    m_running = true;
    m_picbar->show();
    setRunProgressBox(m_s, m_picbar);
    m_live->begin();
    SumStatistics latest;
    // The date is taken as it is, even when invalid, unlike in the constructor.
    latest.until = m_s.analysis.until;
    SumStatistics st;
    {
        // The labels show the card just read whenever the window is painted; a window cancelled
        // meanwhile is not touched again.
        const LiveProgress live(m_s.dialogs, *m_live, [this, alive, &latest] {
            if (alive && !m_cancelled)
                showValues(latest);
        });
        // Each card only updates `latest`; the labels show it only when the live display is due.
        st = pv4(m_s, [&latest](const SumStatistics& card) { latest = card; });
    }
    // A deleted window returns without touching any member.
    if (!alive)
        return;
    m_running = false;
    // The progress box is unregistered before end() paints the last state.
    setRunProgressBox(m_s, nullptr);
    m_live->end();
    if (m_cancelled) {
        // cancel() has already returned to the caller; close() now deletes the window.
        close();
        return;
    }
    if (st.failed) {
        // The error is shown; the main window comes back.
        leave();
        close();
        return;
    }
    // The result is kept so retranslate() can format it again.
    m_result = st;
    showValues(st);
    finishRun();
}

void frmAkSt::finishRun()
{
    m_finished = true;
    m_picbar->hide();
    // The "card being read" row only matters during the run.
    m_lblT3->hide();
    m_lblT4->hide();
    m_lblZ2->hide();
    m_cmdDr->setEnabled(true);
    m_cmdAbb->setText(tx("Clo&se"));
}

void frmAkSt::cancel()
{
    // Stops a running walk at the next card.
    m_s.card.cardStart = -1;
    // The caller comes back at once, even while pv4 is still walking.
    leave();
    if (m_running) {
        // Gone at once; closed for good once pv4 has returned.
        m_cancelled = true;
        // The window is hidden, not closed: closing would delete it while run() is still inside
        // pv4 on this object. run() closes it after pv4 returns.
        hide();
    } else {
        close();
    }
}

void frmAkSt::leave()
{
    // Guarded so the caller is returned to only once, whether through cancel(), failure or both.
    if (m_left)
        return;
    m_left = true;
    returnToCaller(m_caller.data(), m_onClosed);
}

void frmAkSt::printStatistics()
{
    if (!m_finished)
        return;
    QPrinter printer(QPrinter::HighResolution);
    if (!selectPrinter(m_s, printer, this))
        return;
    printTo(printer);
}

void frmAkSt::printTo(QPrinter& printer)
{
    BusyPointer hourglass(*m_s.dialogs);
    // Only controls visible at this point are hidden, and only those are shown again, so controls
    // that were already hidden stay hidden.
    const QList<QWidget*> screenOnly {m_cmdDr, m_cmdAbb, m_cmdH, m_figur1, m_linie1, m_linie2, m_anzeige1};
    QList<QWidget*> hidden;
    for (QWidget* w : screenOnly) {
        if (w->isVisibleTo(this)) {
            w->hide();
            hidden << w;
        }
    }
    QPainter painter;
    // A printer that cannot start is reported by PrintFrm.
    painter.begin(&printer);
    PrintFrm(m_s, this, printer, painter);
    // The painter is ended only if it was started and is still active.
    if (painter.isActive())
        painter.end();
    for (QWidget* w : hidden)
        w->show();
}

void frmAkSt::retranslate()
{
    applyTexts();
    // Values are formatted for the display language, so the finished result is shown again; before
    // the run has finished there is no result to show.
    if (m_finished)
        showValues(m_result);
}

} // namespace nuvex::gui
