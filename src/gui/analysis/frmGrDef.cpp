/*
 * Builds and drives the analysis definition window, where the user picks a predefined analysis
 * from a sorted list or makes a custom one from mask bits, and sets the period. Every edit writes
 * straight into m_s.analysis, and refresh then copies that state back into the check boxes, the
 * ranking buttons, the frame title and the date boxes. The constructor builds the widgets, sets
 * the texts, fixes up the dates and selects predefined mode while m_loading is still true, so list
 * signals fired during setup do not apply an entry a second time. accept checks the period, opens
 * frmGraph, hands it the caller and onClosed, closes this window and queues the run. leave makes
 * sure the caller is returned to at most once.
 */
#include "gui/analysis/frmGrDef.h"

#include "core/AppState.h"
#include "core/text/Texts.h"
#include "gui/analysis/AnalysisWindows.h"
#include "gui/analysis/frmGraph.h"
#include "gui/help/Help.h"
#include "gui/ui/Twips.h"
#include "gui/ui/WindowHelpers.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace nuvex::gui {

namespace {

// Layout of the definition frame in twips (relative to the frame): a label, two check boxes.
constexpr double RowLabelLeft = 240;
constexpr double RowLabelWidth = 3360;
constexpr double FirstBoxLeft = 3720;
constexpr double FirstBoxWidth = 2160;
constexpr double SecondBoxLeft = 6000;
constexpr double SecondBoxWidth = 2280;
constexpr double FirstRowTop = 330;
// Row r sits at FirstRowTop + r * RowPitch, so row 4 is at 330 + 1440 = 1770 twips, and each
// 285-twip row leaves a 75-twip gap before the next.
constexpr double RowPitch = 360;
constexpr double RowHeight = 285;

// Both the main Return key and the keypad Enter key count as Enter.
bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// WA_DeleteOnClose makes the window free itself on close. The list gets focus only after show,
// once the window is visible.
frmGrDef* frmGrDef::open(AppState& s, QWidget* caller, std::function<void()> onClosed)
{
    auto* w = new frmGrDef(s, caller);
    w->setOnClosed(std::move(onClosed));
    w->show();
    if (caller)
        caller->hide();
    w->m_lstpre->setFocus();
    return w;
}

// The mode is read from the mask only once, here. Later changes to the mask do not switch a window
// that is already open.
frmGrDef::frmGrDef(AppState& s, QWidget* caller)
    : QMainWindow(nullptr)
    , m_s(s)
    , m_caller(caller)
    , m_timeDevelopment((s.analysis.mask & AnalysisBit::TimeDevelopment) != 0)
{
    setObjectName(QStringLiteral("frmGrDef"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(shellFont());
    buildWindow();
    applyTexts();
    AnalysisSettings& a = m_s.analysis;
    // An unset until date defaults to today, so the period always has an end before any from date
    // is derived from it.
    if (!a.until.isValid())
        a.until = m_s.today();
    // In time development mode the period is always the year before until, and the from box stays
    // locked.
    if (m_timeDevelopment) {
        a.from = yearBefore(a.until);
        m_txtefd->setEnabled(false);
    }
    // This is only a starting state; refresh later checks whichever ranking button the mask says.
    m_opth->setChecked(true);
    showDates();
    // This runs while m_loading is true, so choosePredefined does not move focus and the
    // currentRowChanged handler skips the entry. The entry is applied once, through
    // choosePredefined's own chooseEntry call.
    m_optpre->setChecked(true);
    choosePredefined();
    // From here on, moving through the list applies the entry under the cursor.
    m_loading = false;
    adjustSize();
    placeWindow(this);
}

void frmGrDef::buildWindow()
{
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    setCentralWidget(m_client);
    // The client has a fixed size, so the window cannot be resized.
    m_client->setFixedSize(twipsRect(this, 0, 0, ClientWidth, ClientHeight).size());
    backgroundImage(m_client);
    buildTypeFrame();
    buildDefinitionFrame();

    // The three buttons share one row at top 5640 and are 2820 twips apart. The event filter lets
    // Enter click them and F1 open help.
    auto button = [&](const char* name, double left) {
        auto* b = new QPushButton(m_client);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(twipsRect(this, left, 5640, 1800, 420));
        b->installEventFilter(this);
        return b;
    };
    m_cmdOK = button("cmdOK", 720);
    m_cmdAbb = button("cmdAbb", 3540);
    m_cmdH = button("cmdH", 6360);
    connect(m_cmdOK, &QPushButton::clicked, this, [this] { accept(); });
    connect(m_cmdAbb, &QPushButton::clicked, this, [this] { cancel(); });
    // Help topic "6" is the same topic that F1 opens in keyPressEvent and keyPressed.
    connect(m_cmdH, &QPushButton::clicked, this, [this] { showHelp(m_s, QStringLiteral("6"), this); });
}

void frmGrDef::buildTypeFrame()
{
    m_fra1 = new QGroupBox(m_client);
    m_fra1->setObjectName(QStringLiteral("fra1"));
    m_fra1->setGeometry(twipsRect(this, 240, 120, 8400, 1560));

    m_optpre = new QRadioButton(m_fra1);
    m_optpre->setObjectName(QStringLiteral("optpre"));
    m_optpre->setGeometry(twipsRect(this, 240, 360, 2040, 285));
    m_lstpre = new QListWidget(m_fra1);
    m_lstpre->setObjectName(QStringLiteral("lstpre"));
    m_lstpre->setGeometry(twipsRect(this, 2400, 300, 3600, 780));
    // Sorting reorders rows, so a row number no longer matches the entry's position in
    // predefinedAnalyses.
    m_lstpre->setSortingEnabled(true);
    m_lstpre->setAutoFillBackground(true);
    m_lstpre->installEventFilter(this);
    // Each item keeps its index into predefinedAnalyses as UserRole. chooseEntry uses that index
    // to find its entry after sorting.
    const auto entries = predefinedAnalyses(m_timeDevelopment);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto* item = new QListWidgetItem(entries[i].name(), m_lstpre);
        item->setData(Qt::UserRole, int(i));
    }
    m_lstpre->sortItems();

    m_optcus = new QRadioButton(m_fra1);
    m_optcus->setObjectName(QStringLiteral("optcus"));
    m_optcus->setGeometry(twipsRect(this, 240, 1170, 2040, 285));
    m_txtcus = new QLineEdit(m_fra1);
    m_txtcus->setObjectName(QStringLiteral("txtcus"));
    m_txtcus->setGeometry(twipsRect(this, 2400, 1140, 3600, 300));
    m_txtcus->setAutoFillBackground(true);
    m_txtcus->installEventFilter(this);

    auto* kind = new QButtonGroup(this);
    kind->addButton(m_optpre);
    kind->addButton(m_optcus);
    connect(m_optpre, &QRadioButton::clicked, this, [this] { choosePredefined(); });
    connect(m_optcus, &QRadioButton::clicked, this, [this] { chooseCustom(); });
    connect(m_lstpre, &QListWidget::itemClicked, this, [this] { chooseEntry(); });
    // Keyboard moves apply the entry only after loading is done and while the list is enabled,
    // which means only in predefined mode.
    connect(m_lstpre, &QListWidget::currentRowChanged, this, [this] {
        if (!m_loading && m_lstpre->isEnabled())
            chooseEntry();
    });
    // A double click applies the clicked entry and then acts like OK.
    connect(m_lstpre, &QListWidget::itemDoubleClicked, this, [this] {
        chooseEntry();
        accept();
    });
    // textEdited fires only on user edits, not on setText. The caption set in applyTexts therefore
    // does not rename the analysis.
    connect(m_txtcus, &QLineEdit::textEdited, this, [this](const QString& t) {
        m_s.analysis.name = t;
        refresh();
    });
}

void frmGrDef::buildDefinitionFrame()
{
    m_fra2 = new QGroupBox(m_client);
    m_fra2->setObjectName(QStringLiteral("fra2"));
    m_fra2->setGeometry(twipsRect(this, 240, 1800, 8400, 3600));

    auto label = [&](const QString& name, double left, double top, double width) {
        auto* l = new QLabel(m_fra2);
        l->setObjectName(name);
        l->setTextFormat(Qt::PlainText);
        l->setGeometry(twipsRect(this, left, top, width, RowHeight));
        return l;
    };
    // There are five rows with two boxes each. Box k of a row drives mask bit 2*row + k, so
    // ctr0..ctr9 are bits 0 to 9; for example row 2's second box is bit 5. Row labels are named
    // lbl0, lbl2, …, lbl8.
    for (int row = 0; row < 5; ++row) {
        const double top = FirstRowTop + row * RowPitch;
        m_rowLabel[std::size_t(row)]
            = label(QStringLiteral("lbl%1").arg(2 * row), RowLabelLeft, top, RowLabelWidth);
        for (int k = 0; k < 2; ++k) {
            const int bit = 2 * row + k;
            auto* box = new QCheckBox(m_fra2);
            box->setObjectName(QStringLiteral("ctr%1").arg(bit));
            box->setGeometry(twipsRect(this, k == 0 ? FirstBoxLeft : SecondBoxLeft, top,
                k == 0 ? FirstBoxWidth : SecondBoxWidth, RowHeight));
            // A click writes the bit straight into the shared mask. refresh later shows the mask
            // back.
            connect(box, &QCheckBox::clicked, this, [this, bit](bool on) { setBit(bit, on); });
            m_ctr[std::size_t(bit)] = box;
        }
    }
    m_linie1 = decorationFrame(m_fra2, "Linie1", QFrame::HLine, twipsRect(this, 120, 2100, 8160, 30));

    m_lblRk = label(QStringLiteral("lblRk"), RowLabelLeft, 2250, RowLabelWidth);
    m_opth = new QRadioButton(m_fra2);
    m_opth->setObjectName(QStringLiteral("opth"));
    m_opth->setGeometry(twipsRect(this, FirstBoxLeft, 2250, 4440, RowHeight));
    m_optl = new QRadioButton(m_fra2);
    m_optl->setObjectName(QStringLiteral("optl"));
    m_optl->setGeometry(twipsRect(this, FirstBoxLeft, 2550, 4440, RowHeight));
    auto* order = new QButtonGroup(this);
    order->addButton(m_opth);
    order->addButton(m_optl);
    // Both ranking buttons drive bit 10. A click on opth sets it (it is checked), and a click on
    // optl clears it (!true).
    connect(m_opth, &QRadioButton::clicked, this, [this] { setBit(10, m_opth->isChecked()); });
    connect(m_optl, &QRadioButton::clicked, this, [this] { setBit(10, !m_optl->isChecked()); });
    m_linie2 = decorationFrame(m_fra2, "Linie2", QFrame::HLine, twipsRect(this, 120, 2940, 8160, 30));

    m_lblEv1 = label(QStringLiteral("lblEv1"), RowLabelLeft, 3120, 2520);
    // Both date boxes share top 3090 and width 1440. The event filter colours them on focus and
    // takes their date when focus leaves.
    auto dateBox = [&](const char* name, double left) {
        auto* e = new QLineEdit(m_fra2);
        e->setObjectName(QLatin1String(name));
        e->setGeometry(twipsRect(this, left, 3090, 1440, 300));
        e->setAlignment(Qt::AlignCenter);
        e->setAutoFillBackground(true);
        e->installEventFilter(this);
        return e;
    };
    m_txtefd = dateBox("txtefd", 2880);
    m_lblEv2 = label(QStringLiteral("lblEv2"), 4440, 3120, 600);
    m_lblEv2->setAlignment(Qt::AlignCenter);
    m_txtetd = dateBox("txtetd", 5160);
}

void frmGrDef::applyTexts()
{
    // The texts, the check box visibility and the ranking row all depend on the mode fixed at
    // construction.
    const DefinitionWindowTexts t = definitionWindowTexts(m_timeDevelopment);
    setWindowTitle(t.caption);
    m_fra1->setTitle(t.analysisType);
    m_optpre->setText(t.predefined);
    m_optcus->setText(t.custom);
    m_txtcus->setText(t.customName);
    // The text box starts with its cursor in front, so choosing "Custom" selects the whole name.
    m_txtcus->setCursorPosition(0);
    for (std::size_t row = 0; row < m_rowLabel.size(); ++row)
        m_rowLabel[row]->setText(t.rowLabel[row]);
    for (std::size_t bit = 0; bit < m_ctr.size(); ++bit) {
        m_ctr[bit]->setText(t.checkBox[bit]);
        // A box hidden in this mode still keeps its mask bit in refresh; it just cannot be seen or
        // clicked.
        m_ctr[bit]->setVisible(t.checkBoxVisible[bit]);
    }
    m_lblRk->setText(t.rankingLabel);
    m_opth->setText(t.highestFirst);
    m_optl->setText(t.smallestFirst);
    for (QWidget* w : std::initializer_list<QWidget*> {m_lblRk, m_opth, m_optl})
        w->setVisible(t.rankingVisible);
    m_lblEv1->setText(t.periodFrom);
    m_lblEv2->setText(t.periodTo);
    // The widths are fitted only after the captions are set, because they depend on the caption
    // text.
    for (QWidget* w : std::initializer_list<QWidget*> {m_optpre, m_optcus, m_opth, m_optl})
        fitToCaption(w);
    for (QCheckBox* box : m_ctr)
        fitToCaption(box);
    m_cmdOK->setText(t.ok);
    m_cmdAbb->setText(t.cancel);
    m_cmdH->setText(t.help);
}

void frmGrDef::choosePredefined()
{
    m_txtcus->setEnabled(false);
    m_lstpre->setEnabled(true);
    // When no row is current, row 0 is selected with m_loading forced on, so the row change does
    // not apply an entry before chooseEntry below does. std::exchange saves the old flag, so
    // during construction it stays true.
    if (m_lstpre->currentRow() < 0) {
        const bool loading = std::exchange(m_loading, true);
        m_lstpre->setCurrentRow(0);
        m_loading = loading;
    }
    if (!m_loading)
        m_lstpre->setFocus();
    chooseEntry();
}

void frmGrDef::chooseEntry()
{
    const QListWidgetItem* item = m_lstpre->currentItem();
    // In custom mode list signals must not overwrite the custom mask, so chooseEntry returns early
    // there. It also returns when nothing is selected.
    if (!item || !m_optpre->isChecked())
        return;
    const auto entries = predefinedAnalyses(m_timeDevelopment);
    const auto& entry = entries[std::size_t(item->data(Qt::UserRole).toInt())];
    applyPredefinedAnalysis(m_s.analysis, entry);
    // Whether the from box can be edited comes from each predefined entry.
    m_txtefd->setEnabled(entry.fromBoxEnabled);
    refresh();
}

void frmGrDef::chooseCustom()
{
    AnalysisSettings& a = m_s.analysis;
    m_lstpre->setEnabled(false);
    // The mask stays: a custom analysis starts as a copy of the last predefined one.
    if (m_timeDevelopment) {
        a.from = yearBefore(a.until);
        m_txtefd->setEnabled(false);
    } else {
        a.from = earliestDate();
        m_txtefd->setEnabled(true);
    }
    m_txtcus->setEnabled(true);
    // The text is selected from the cursor to the end. Because applyTexts put the cursor at 0, the
    // first switch selects the whole name. With the cursor at 3 in a 10-character name, 7
    // characters are selected.
    const int at = m_txtcus->cursorPosition();
    m_txtcus->setSelection(at, int(m_txtcus->text().size()) - at);
    m_txtcus->setFocus();
    // The custom name takes the box text at once, even if the user types nothing.
    a.name = m_txtcus->text();
    refresh();
}

// For bit 10, b is 1 << 10 = 1024. Setting ORs it in and clearing ANDs with its complement. The
// mask is 16 bits wide, so only bits 0 to 15 exist.
void frmGrDef::setBit(int bit, bool on)
{
    std::uint16_t& mask = m_s.analysis.mask;
    const auto b = std::uint16_t(1u << bit);
    mask = on ? std::uint16_t(mask | b) : std::uint16_t(mask & ~b);
}

void frmGrDef::refresh()
{
    const AnalysisSettings& a = m_s.analysis;
    const bool custom = m_optcus->isChecked();
    // Check boxes can be edited only in custom mode, but they always show mask bits 0 to 9.
    for (std::size_t bit = 0; bit < m_ctr.size(); ++bit) {
        m_ctr[bit]->setEnabled(custom);
        m_ctr[bit]->setChecked((a.mask >> bit) & 1u);
    }
    m_opth->setEnabled(custom);
    m_optl->setEnabled(custom);
    ((a.mask & AnalysisBit::HighestFirst) ? m_opth : m_optl)->setChecked(true);
    // The definition frame is titled with the mode's prefix followed by the current analysis name.
    m_fra2->setTitle(definitionWindowTexts(m_timeDevelopment).definitionPrefix + a.name);
    showDates();
}

void frmGrDef::showDates()
{
    m_txtefd->setText(m_s.formats.dateText(m_s.analysis.from));
    m_txtetd->setText(m_s.formats.dateText(m_s.analysis.until));
}

void frmGrDef::takeFromDate()
{
    // Invalid text beeps and keeps the stored date. Either way the box is rewritten in the stored
    // date's format.
    if (const auto d = m_s.formats.parseDate(m_txtefd->text()))
        m_s.analysis.from = *d;
    else
        m_s.dialogs->beep();
    m_txtefd->setText(m_s.formats.dateText(m_s.analysis.from));
}

void frmGrDef::takeUntilDate()
{
    AnalysisSettings& a = m_s.analysis;
    if (const auto d = m_s.formats.parseDate(m_txtetd->text())) {
        a.until = *d;
        // In time development a new until date also pulls from along, keeping the one-year span.
        if (m_timeDevelopment)
            a.from = yearBefore(a.until);
    } else {
        m_s.dialogs->beep();
    }
    // Both boxes are rewritten, because from may have changed too.
    showDates();
}

frmGraph* frmGrDef::accept()
{
    // A date still being typed is taken as if its box had been left.
    if (m_txtefd->hasFocus())
        takeFromDate();
    if (m_txtetd->hasFocus())
        takeUntilDate();
    // A non-empty refusal keeps this window open, with the from date selected for correction.
    if (const QString refusal = periodRefusal(m_s.analysis, m_s.formats); !refusal.isEmpty()) {
        m_s.dialogs->message(refusal, Icon::Exclamation);
        m_txtefd->setFocus(Qt::OtherFocusReason);
        m_txtefd->selectAll();
        return nullptr;
    }
    // The result window takes over the caller and onClosed, so the caller comes back only when the
    // result window ends.
    frmGraph* graph = frmGraph::open(m_s, m_caller, m_timeDevelopment, m_onClosed);
    // From here on the result window brings the caller back.
    m_left = true;
    close();
    // The analysis runs once this window is gone.
    QTimer::singleShot(0, graph, [graph] { graph->run(); });
    return graph;
}

void frmGrDef::cancel()
{
    // leave runs before close. The closeEvent that follows finds m_left set and does nothing more.
    leave();
    close();
}

void frmGrDef::leave()
{
    // This guard makes leave run at most once, whether it is reached from Cancel, Esc or closing
    // the window.
    if (m_left)
        return;
    m_left = true;
    returnToCaller(m_caller.data(), m_onClosed);
}

// Closing by the title bar also returns to the caller.
void frmGrDef::closeEvent(QCloseEvent* e)
{
    leave();
    e->accept();
}

// This handles F1 and Esc at window level, for keys that no filtered widget has consumed.
void frmGrDef::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1) {
        showHelp(m_s, QStringLiteral("6"), this);
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        cancel();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

bool frmGrDef::keyPressed(QObject* watched, int key)
{
    if (key == Qt::Key_F1) {
        showHelp(m_s, QStringLiteral("6"), this);
        return true;
    }
    const bool enter = isEnter(key);
    const bool escape = key == Qt::Key_Escape;
    // In the list, Enter applies the current entry and acts as OK, and Esc cancels.
    if (watched == m_lstpre && (enter || escape)) {
        if (escape) {
            cancel();
        } else {
            chooseEntry();
            accept();
        }
        return true;
    }
    // Esc first restores the stored text, so the take that follows parses the stored date; Enter
    // parses the typed one. Focus then moves from "from" to "until", and from "until" to OK. The
    // focus move fires FocusOut, which takes the already rewritten date once more.
    if ((watched == m_txtefd || watched == m_txtetd) && (enter || escape)) {
        // ESC brings back the stored date, Enter takes the typed one; both move on.
        if (escape)
            showDates();
        if (watched == m_txtefd) {
            takeFromDate();
            m_txtetd->setFocus(Qt::TabFocusReason);
        } else {
            takeUntilDate();
            m_cmdOK->setFocus(Qt::TabFocusReason);
        }
        return true;
    }
    // Enter in the custom name moves on to OK without accepting.
    if (watched == m_txtcus && enter) {
        m_cmdOK->setFocus(Qt::TabFocusReason);
        return true;
    }
    // Enter on a focused button clicks it.
    if (auto* button = qobject_cast<QPushButton*>(watched); button && enter) {
        button->click();
        return true;
    }
    return false;
}

bool frmGrDef::eventFilter(QObject* watched, QEvent* e)
{
    auto* field = qobject_cast<QWidget*>(watched);
    // Only these four input fields turn yellow while they have focus and white again when focus
    // leaves.
    const bool coloured
        = watched == m_lstpre || watched == m_txtcus || watched == m_txtefd || watched == m_txtetd;
    switch (e->type()) {
    case QEvent::FocusIn:
        if (coloured)
            setFieldColour(field, Yellow);
        break;
    case QEvent::FocusOut:
        if (coloured)
            setFieldColour(field, White);
        // Leaving a date box commits its text, so a typed date counts even without Enter.
        if (watched == m_txtefd)
            takeFromDate();
        else if (watched == m_txtetd)
            takeUntilDate();
        break;
    case QEvent::KeyPress:
        // A handled key is consumed; any other event goes on to the base filter.
        if (keyPressed(watched, static_cast<QKeyEvent*>(e)->key()))
            return true;
        break;
    default: break;
    }
    return QMainWindow::eventFilter(watched, e);
}

} // namespace nuvex::gui
