/*
 * The summary window: it lists the portfolio's cards, one fixed-pitch text row each, under a
 * heading and a column ruler, with two choosable columns, totals and an optional file-info panel.
 * All choices live in AppState's summary settings. Each control that changes them (filters, column
 * lists, expansion, sort field) writes them and calls rebuild, which runs pv1 behind the progress
 * box and then fills the controls through showList. Positions are given in twips and converted to
 * pixels on every layoutColumns pass. Closing goes through closeEvent, which postpones a close
 * requested during a build until pv1 returns.
 */
#include "gui/summary/frmAUe.h"

#include "core/AppState.h"
#include "core/portfolio/NuvexError.h"
#include "core/text/Texts.h"
#include "gui/card/frmKarte.h"
#include "gui/help/Help.h"
#include "gui/print/PrintFrm.h"
#include "gui/print/frmSelPr.h"
#include "gui/ui/ClickableLabel.h"
#include "gui/ui/FittingText.h"
#include "gui/ui/ProgressBox.h"
#include "gui/ui/QtDialogs.h"
#include "gui/ui/Twips.h"
#include "gui/ui/WindowHelpers.h"
#include "render/SummaryPrint.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace nuvex::gui {

namespace {

QFont listFont(double points)
{
    // A fixed-pitch face keeps heading, ruler, rows and totals aligned character for character;
    // the TypeWriter hint asks for a monospace fallback when Courier New is absent.
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSizeF(points);
    return f;
}

QColor totalColour(TotalColour c)
{
    // Black, and any value not listed, falls through to plain black.
    switch (c) {
    case TotalColour::Green: return QColor(0, 128, 0);
    case TotalColour::Red: return QColor(255, 0, 0);
    case TotalColour::Black: break;
    }
    return QColor(0, 0, 0);
}

// QtDialogs paints the progress of a run into the window's picture box; other dialogs (the tests')
// keep their own record.
// Window states as the remembered geometry keeps them: 0 normal, 1 minimised, 2 maximised.
int windowStateCode(Qt::WindowStates st)
{
    // Minimised is tested first, so a state that is both minimised and maximised is stored as 1.
    if (st & Qt::WindowMinimized)
        return 1;
    if (st & Qt::WindowMaximized)
        return 2;
    return 0;
}

} // namespace

void SummaryModel::setRows(QList<SummaryRow> rows)
{
    // A full reset drops the view's current index; showList sets it again after the rows are in.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int SummaryModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: only the invisible root has rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant SummaryModel::data(const QModelIndex& index, int role) const
{
    // Only display text is served; other roles and rows past the end get an empty value.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_rows.size())
        return {};
    return m_rows[index.row()].text;
}

frmAUe* frmAUe::open(AppState& s, QWidget* caller, std::function<void()> onClosed)
{
    // The window is shown before the caller is hidden. rebuild may close and delete the window
    // (pv1 failed, or a close was asked for during the build), so the QPointer turns that into a
    // null return rather than a dangling pointer.
    auto* w = new frmAUe(s, caller);
    w->setOnClosed(std::move(onClosed));
    w->show();
    if (caller)
        caller->hide();
    const QPointer<frmAUe> alive(w);
    w->rebuild();
    return alive.data();
}

frmAUe::frmAUe(AppState& s, QWidget* caller)
    : QMainWindow(nullptr)
    , m_s(s)
    , m_caller(caller)
{
    setObjectName(QStringLiteral("frmAUe"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(shellFont());
    SummarySettings& o = m_s.summary;
    // A size of 0 means none was ever chosen, so the window starts at the one-column size.
    if (o.listFontSize == 0)
        o.listFontSize = SummarySettings::OneColumnSize;
    buildWindow();
    applyTexts();
    resize(twipsX(this, DefaultWidth), twipsY(this, DefaultHeight));
    restoreGeometry();
    // A saved height of 0 means no geometry was remembered, so the window is centred on its screen
    // instead.
    if (o.savedHeight == 0) {
        if (QScreen* sc = screen())
            move(sc->availableGeometry().center() - rect().center());
    }
    applyFontSize();
    m_panel->setVisible(o.infoShown == 1);
}

frmAUe::~frmAUe()
{
    // Unregisters the progress box, so runs after this window no longer paint into it.
    setRunProgressBox(m_s, nullptr);
}

void frmAUe::buildWindow()
{
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    setCentralWidget(m_client);

    auto label = [this](const char* name, QWidget* parent = nullptr) {
        auto* l = new QLabel(parent ? parent : m_client);
        l->setObjectName(QLatin1String(name));
        // Plain text, so an '&' or '<' in card texts shows literally.
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    auto button = [this](const char* name) {
        auto* b = new QPushButton(m_client);
        b->setObjectName(QLatin1String(name));
        return b;
    };

    m_lblT5 = label("lblT5");
    m_lblT2 = label("lblT2");
    m_lblruler = label("lblruler");
    m_lblruler->hide();
    for (int k = 0; k < 2; ++k) {
        auto* c = new QComboBox(m_client);
        c->setObjectName(QStringLiteral("combiFl%1").arg(k));
        // The captured k tells flexiChosen which column changed. activated fires only on a user
        // choice, so setCurrentIndex in showList never loops back into a rebuild.
        connect(c, &QComboBox::activated, this, [this, k](int index) { flexiChosen(k, index); });
        m_combiFl[std::size_t(k)] = c;
    }
    m_cmdExpand = button("cmdExpand");
    connect(m_cmdExpand, &QPushButton::clicked, this, [this] { toggleExpansion(); });

    m_model = new SummaryModel(this);
    m_lstA = new QListView(m_client);
    m_lstA->setObjectName(QStringLiteral("lstA"));
    m_lstA->setModel(m_model);
    // Every row is one line of the same font: no per-row measuring.
    m_lstA->setUniformItemSizes(true);
    m_lstA->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lstA->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lstA->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_lstA->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_lstA->setWordWrap(false);
    colourWhileFocused(m_lstA);
    // The filter on the list handles keys and focus-out; the filter on its viewport handles mouse
    // releases (see eventFilter).
    m_lstA->installEventFilter(this);
    m_lstA->viewport()->installEventFilter(this);
    connect(m_lstA, &QListView::doubleClicked, this, [this] { openSelectedCard(); });

    for (int k = 0; k < 2; ++k) {
        QLabel* t = label(k == 0 ? "lblFCt0" : "lblFCt1");
        t->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_lblFCt[std::size_t(k)] = t;
    }

    m_cmdOC = button("cmdOC");
    m_cmdNKa = button("cmdNKa");
    m_cmdDr = button("cmdDr");
    m_cmdClc = button("cmdClc");
    m_cmdDI = button("cmdDI");
    m_cmdH = button("cmdH");
    m_cmdAbb = button("cmdAbb");
    connect(m_cmdOC, &QPushButton::clicked, this, [this] { openSelectedCard(); });
    connect(m_cmdNKa, &QPushButton::clicked, this, [this] { createNewCard(); });
    connect(m_cmdDr, &QPushButton::clicked, this, [this] { printSummary(); });
    connect(m_cmdClc, &QPushButton::clicked, this, [this] { copyToClipboard(); });
    connect(m_cmdDI, &QPushButton::clicked, this, [this] { toggleInfo(); });
    connect(m_cmdH, &QPushButton::clicked, this, [this] { showHelp(m_s, QStringLiteral("3"), this); });
    connect(m_cmdAbb, &QPushButton::clicked, this, [this] { close(); });

    m_picbar = new ProgressBox(m_client);
    m_picbar->setObjectName(QStringLiteral("picbar"));
    m_picbar->hide();

    buildPanel();
}

void frmAUe::buildPanel()
{
    m_panel = new QWidget(m_client);
    m_panel->setObjectName(QStringLiteral("panelFI"));
    // The 3000 twips height is provisional; the panel gets its final height once all its children
    // are placed.
    m_panel->setGeometry(0, 0, twipsX(this, PanelWidth), twipsY(this, 3000));
    m_shpFI = new QFrame(m_panel);
    m_shpFI->setObjectName(QStringLiteral("shpFI"));
    m_shpFI->setFrameShape(QFrame::Box);
    m_shpFI->setFrameShadow(QFrame::Plain);
    m_shpFI->setGeometry(m_panel->rect());
    m_shpFI->setAttribute(Qt::WA_TransparentForMouseEvents);

    // By default the left margin is 90 twips and the width leaves 90 on each side.
    auto label = [this](const char* name, double top, double height, double left = 90, double width = PanelWidth - 180) {
        auto* l = new ClickableLabel(m_panel);
        l->setObjectName(QLatin1String(name));
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        l->setGeometry(twipsRect(this, left, top, width, height));
        return l;
    };
    m_lblFI = label("lblFI", 60, 420);
    m_lblFIN = label("lblFIN", 510, 270);
    // The info figures stay on one line; refreshFileInfo shrinks the font instead of wrapping.
    m_lblFIN->setWordWrap(false);
    QFont bold = font();
    bold.setBold(true);
    m_lblFIN->setFont(bold);
    auto* line = new QFrame(m_panel);
    line->setObjectName(QStringLiteral("Linie1"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setGeometry(twipsRect(this, 60, 840, PanelWidth - 120, 30));

    auto check = [this](const char* name, double top) {
        auto* c = new QCheckBox(m_panel);
        c->setObjectName(QLatin1String(name));
        c->setGeometry(twipsRect(this, 90, top, 270, 270));
        return c;
    };
    m_chkbxSIC = check("chkbxSIC", 960);
    m_lblchkbxSIC = label("lblchkbxSIC", 960, 420, 390, PanelWidth - 480);
    m_chkbxSCC = check("chkbxSCC", 1440);
    m_lblchkbxSCC = label("lblchkbxSCC", 1440, 420, 390, PanelWidth - 480);
    connect(m_chkbxSIC, &QCheckBox::clicked, this, [this](bool on) { filterClicked(0, on); });
    connect(m_chkbxSCC, &QCheckBox::clicked, this, [this](bool on) { filterClicked(1, on); });
    // A caption click acts as a click on its box.
    connect(m_lblchkbxSIC, &ClickableLabel::clicked, this, [this] {
        // A disabled box ignores its caption too.
        if (m_chkbxSIC->isEnabled())
            m_chkbxSIC->click();
    });
    connect(m_lblchkbxSCC, &ClickableLabel::clicked, this, [this] {
        if (m_chkbxSCC->isEnabled())
            m_chkbxSCC->click();
    });

    auto* line2 = new QFrame(m_panel);
    line2->setObjectName(QStringLiteral("Linie2"));
    line2->setFrameShape(QFrame::HLine);
    line2->setFrameShadow(QFrame::Plain);
    line2->setGeometry(twipsRect(this, 60, 1920, PanelWidth - 120, 30));
    m_lblsortcol = label("lblsortcol", 2010, 420);
    m_txtsortcol = new QLineEdit(m_panel);
    m_txtsortcol->setObjectName(QStringLiteral("txtsortcol"));
    m_txtsortcol->setGeometry(twipsRect(this, 90, 2490, 600, 300));
    m_txtsortcol->setAutoFillBackground(true);
    setFieldColour(m_txtsortcol, White);
    // The filter switches the sort field in and out of editing mode.
    m_txtsortcol->installEventFilter(this);
    m_panel->setFixedHeight(twipsY(this, 2910));
    m_shpFI->setGeometry(m_panel->rect());
}

void frmAUe::applyTexts()
{
    setWindowTitle(summaryWindowTitle(m_s));
    m_cmdOC->setText(tx("&Open Selected Card"));
    m_cmdNKa->setText(tx("Create &New Card"));
    m_cmdDr->setText(tx("&Print Summary"));
    m_cmdClc->setText(tx("Clipboard &Copy"));
    m_cmdAbb->setText(tx("Clo&se"));
    m_cmdH->setText(tx("&Help"));
    m_cmdDI->setText(m_s.summary.infoShown == 1 ? tx("Hide &Info") : tx("List/File &Info >>"));
    m_lblFI->setText(tx("File: version/ cards/ segments/ current/ unused="));
    m_lblchkbxSIC->setText(tx("Show incomplete cards"));
    m_lblchkbxSCC->setText(tx("Show complete cards"));
    m_lblsortcol->setText(tx("Sort list by column (1-26, 28, 34, 46, 59):"));
    const QStringList items = flexiItems();
    for (QComboBox* c : m_combiFl) {
        // The chosen item survives retranslation; the -1 of an empty list is clamped to 0.
        const int current = c->currentIndex();
        c->clear();
        c->addItems(items);
        c->setCurrentIndex(std::max(0, current));
    }
    const SummarySettings& o = m_s.summary;
    m_txtsortcol->setText(QString::number(o.sortColumn));
    // Bit 0 of filterMask drives the incomplete-cards box and bit 1 the complete-cards box.
    m_chkbxSIC->setChecked((o.filterMask & 1) != 0);
    m_chkbxSCC->setChecked((o.filterMask & 2) != 0);
}

double frmAUe::charWidth() const
{
    // Averages ten digits; in a fixed-pitch font this is the width of one character, used to place
    // controls at character columns.
    return QFontMetricsF(m_lblT2->font()).horizontalAdvance(QStringLiteral("1234567890")) / 10.0;
}

double frmAUe::listTextLeft() const
{
    // Where the list draws the first character of a row, so that heading, ruler and totals line up.
    const int margin = m_lstA->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_lstA) + 1;
    // Adds the list's frame and the style's focus margin plus one pixel to the list's x.
    return m_lstA->x() + m_lstA->frameWidth() + margin;
}

void frmAUe::applyFontSize()
{
    SummarySettings& o = m_s.summary;
    // The stored size is passed through applySummaryFontSize first; the font is built from the
    // result.
    applySummaryFontSize(o, o.listFontSize);
    const QFont f = listFont(o.listFontSize);
    for (QWidget* w : std::initializer_list<QWidget*> {m_lblT2, m_lblruler, m_combiFl[0], m_combiFl[1], m_lstA,
             m_lblFCt[0], m_lblFCt[1]})
        w->setFont(f);
    const bool two = o.twoColumns();
    m_lblruler->setText(summaryRuler(two));
    m_cmdExpand->setText(two ? tx("<<") : tx(">>"));
    // The second list is hidden while the sort field is edited, because the ruler takes their row.
    m_combiFl[1]->setVisible(two && !m_editingSort);
    m_lblFCt[1]->setVisible(two);
    if (!two)
        m_combiFl[1]->setCurrentIndex(0);
    layoutColumns();
}

void frmAUe::layoutColumns()
{
    const QSize c = m_client->size();
    const double W = pxToTwips(c.width(), logicalDpiX());
    const double H = pxToTwips(c.height(), logicalDpiY());
    // The list takes all width left of the right column (RightColumn twips), but never less than
    // MinListWidth.
    const double listWidth = std::max(MinListWidth, W - RightColumn);
    const int lineHeight = QFontMetrics(m_lblT2->font()).height() + 2;

    m_lblT5->setGeometry(twipsRect(this, 120, 60, listWidth, 255));
    // Only the y and height of this rectangle are used, and only the x and width of the next one.
    const QRect combo = twipsRect(this, 120, 360, 0, 330);
    const QRect list = twipsRect(this, 120, 0, listWidth, 0);
    // The heading sits 8 px under the list row and the list starts one line lower; the totals sit
    // one line above a 360 twips bottom margin. For example, a combo bottom of 40 px and a line
    // height of 16 px give the heading at 48 and the list at 66.
    const int headerTop = combo.bottom() + 8;
    const int listTop = headerTop + lineHeight + 2;
    const int totalsTop = c.height() - twipsY(this, 360) - lineHeight - 2;
    // The list is kept at least 40 px tall, even in a short window.
    m_lstA->setGeometry(list.x(), listTop, list.width(), std::max(40, totalsTop - listTop - 2));
    const int textLeft = int(std::lround(listTextLeft()));
    const int textWidth = m_lstA->geometry().right() - textLeft;
    m_lblT2->setGeometry(textLeft, headerTop, textWidth, lineHeight);
    m_lblruler->setGeometry(textLeft, combo.y(), textWidth, combo.height());
    for (QLabel* t : m_lblFCt)
        t->setGeometry(textLeft, totalsTop, textWidth, lineHeight);
    m_picbar->setGeometry(twipsRect(this, 120, H - 330, 3000, 255));

    // The drop-down lists over their columns: 45 and 58 characters from the header's left edge.
    const double cw = charWidth();
    // For example, with cw = 8 px the lists are 120 px wide, at textLeft+360 and textLeft+464. In
    // two columns the first list then shrinks to min(120, 102) = 102.
    const int width = int(std::lround(15 * cw));
    const int left1 = textLeft + int(std::lround(58 * cw));
    const int left0 = textLeft + int(std::lround(45 * cw));
    // With the second column the first list ends before the second begins, arrow and all.
    const int width0 = m_s.summary.twoColumns() ? std::min(width, left1 - left0 - 2) : width;
    m_combiFl[0]->setGeometry(left0, combo.y(), width0, combo.height());
    m_combiFl[1]->setGeometry(left1, combo.y(), width, combo.height());
    fitFlexiTexts();
    const QComboBox* last = m_s.summary.twoColumns() ? m_combiFl[1] : m_combiFl[0];
    // The expand button sits 6 px right of the last visible list.
    m_cmdExpand->setGeometry(last->geometry().right() + 6, combo.y(), twipsX(this, 450), combo.height());
    placeRightColumn();
}

void frmAUe::fitFlexiTexts()
{
    const QFont base = listFont(m_s.summary.listFontSize);
    // Both lists in one size: the one that fits the narrower.
    QFont shared = base;
    // Only shown lists take part, so the hidden second list never shrinks the shared font.
    for (QComboBox* c : m_combiFl) {
        QStyleOptionComboBox o;
        o.initFrom(c);
        o.editable = false;
        const int space
            = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c).width();
        QString widest;
        // The widest item is measured in the base font; fontToFit then reduces the font until that
        // item fits the edit field less 2 px.
        for (int i = 0; i < c->count(); ++i)
            if (QFontMetrics(base).horizontalAdvance(c->itemText(i))
                > QFontMetrics(base).horizontalAdvance(widest))
                widest = c->itemText(i);
        const QFont fitting = fontToFit(base, widest, space - 2);
        const bool shown = c == m_combiFl[0] || m_s.summary.twoColumns();
        if (shown && fitting.pointSizeF() < shared.pointSizeF())
            shared = fitting;
    }
    for (QComboBox* c : m_combiFl)
        c->setFont(shared);
}

void frmAUe::placeRightColumn()
{
    const double W = pxToTwips(m_client->width(), logicalDpiX());
    // The buttons go 372 twips plus the panel width in from the right edge, each 375 twips high at
    // a 435 pitch. Seven buttons from 120 end at 3165, so the panel starts at 3285.
    const double left = W - PanelWidth - 372;
    double top = 120;
    for (QPushButton* b : {m_cmdOC, m_cmdNKa, m_cmdDr, m_cmdClc, m_cmdDI, m_cmdH, m_cmdAbb}) {
        b->setGeometry(twipsRect(this, left, top, PanelWidth, 375));
        top += 435;
    }
    m_panel->move(twipsPoint(this, left, top + 120));
}

bool frmAUe::rebuild()
{
    // A call made while pv1 is running is ignored; true because the window still stands.
    if (m_building)
        return true;
    const QPointer<frmAUe> alive(this);
    m_building = true;
    // The client is disabled so clicks during the build start nothing; the progress box is
    // registered for pv1 to paint.
    m_client->setEnabled(false);
    m_picbar->show();
    setRunProgressBox(m_s, m_picbar);
    for (QLabel* t : m_lblFCt)
        t->clear();
    SummaryList list = pv1(m_s);
    // pv1 may let events run, and the window can be deleted meanwhile; if so, nothing more is
    // touched.
    if (!alive)
        return false;
    setRunProgressBox(m_s, nullptr);
    m_picbar->hide();
    m_picbar->clear();
    m_client->setEnabled(true);
    m_building = false;
    if (list.failed) {
        // The error is shown; the main window comes back.
        m_closing = true;
        returnToCaller(m_caller.data(), m_onClosed);
        close();
        return false;
    }
    m_list = std::move(list);
    showList();
    // A close asked for during the build takes effect here, after the result was shown.
    if (m_closeAfterBuild) {
        close();
        return false;
    }
    return true;
}

void frmAUe::showList()
{
    const SummarySettings& o = m_s.summary;
    m_lblT5->setText(m_list.infoLine);
    m_lblT2->setText(m_list.headerLine);
    for (int k = 0; k < 2; ++k)
        m_combiFl[std::size_t(k)]->setCurrentIndex(o.flexiChoice[std::size_t(k)]);
    m_model->setRows(m_list.rows);
    if (m_list.hasSelection()) {
        const QModelIndex i = m_model->index(m_list.selectedRow);
        m_lstA->setCurrentIndex(i);
        m_lstA->scrollTo(i, QAbstractItemView::PositionAtCenter);
    }
    // The open button works only with a selected row.
    m_cmdOC->setEnabled(m_list.hasSelection());
    for (int k = 0; k < 2; ++k) {
        QLabel* t = m_lblFCt[std::size_t(k)];
        t->setText(m_list.totals[std::size_t(k)]);
        setTextColour(t, totalColour(m_list.totalColours[std::size_t(k)]));
    }
    m_txtsortcol->setText(QString::number(o.sortColumn));
    m_lstA->setFocus();
    refreshFileInfo();
}

QStringList frmAUe::rowTexts() const
{
    QStringList t;
    t.reserve(m_model->rows().size());
    for (const SummaryRow& r : m_model->rows())
        t << r.text;
    return t;
}

int frmAUe::currentRow() const
{
    const QModelIndex i = m_lstA->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void frmAUe::refreshFileInfo()
{
    // Skipped while the panel is hidden or while m_list is being replaced.
    if (m_s.summary.infoShown != 1 || m_building)
        return;
    const QString info = summaryFileInfo(m_s, m_list, currentRow());
    // Five-digit figures make the line longer than the panel is wide: smaller, never cut.
    QFont bold = font();
    bold.setBold(true);
    m_lblFIN->setFont(fontToFit(bold, info, m_lblFIN->width() - 2));
    m_lblFIN->setText(info);
}

void frmAUe::rememberRow()
{
    // While building, the list is about to be replaced, so its current row is not stored.
    if (!m_building)
        m_s.summary.selectedRow = currentRow();
}

void frmAUe::filterClicked(int bit, bool on)
{
    setSummaryFilter(m_s.summary, bit, on);
    // While the window is hidden, only the filter is stored; a visible window starts again at the
    // first row and rebuilds.
    if (isVisible()) {
        m_s.summary.selectedRow = 0;
        m_lstA->setFocus();
        rebuild();
    }
    refreshFileInfo();
}

void frmAUe::flexiChosen(int k, int index)
{
    SummarySettings& o = m_s.summary;
    // Ignores -1 and choosing the item already chosen, so no rebuild is needed.
    if (index < 0 || index == o.flexiChoice[std::size_t(k)])
        return;
    o.flexiChoice[std::size_t(k)] = index;
    rebuild();
}

void frmAUe::toggleExpansion()
{
    // Ignored during a build, so pv1 is never started twice.
    if (m_building)
        return;
    toggleSummaryExpansion(m_s.summary);
    applyFontSize();
    rebuild();
}

void frmAUe::toggleInfo()
{
    SummarySettings& o = m_s.summary;
    // Flips between 0 and 1; any other stored value becomes 1.
    o.infoShown = o.infoShown == 1 ? 0 : 1;
    m_panel->setVisible(o.infoShown == 1);
    m_cmdDI->setText(o.infoShown == 1 ? tx("Hide &Info") : tx("List/File &Info >>"));
    refreshFileInfo();
    m_lstA->setFocus();
}

void frmAUe::sortFieldEntered()
{
    m_editingSort = true;
    setFieldColour(m_txtsortcol, Yellow);
    // Selecting is deferred until the focus or click event is done, which would otherwise move the
    // cursor and drop the selection.
    QTimer::singleShot(0, m_txtsortcol, [e = m_txtsortcol] { e->selectAll(); });
    m_lblruler->show();
    for (QComboBox* c : m_combiFl)
        c->hide();
    m_cmdExpand->hide();
}

void frmAUe::sortFieldLeft()
{
    m_editingSort = false;
    SummarySettings& o = m_s.summary;
    // normaliseSortColumn checks the typed text against the current layout; the field then shows
    // the value actually used.
    o.sortColumn = normaliseSortColumn(m_txtsortcol->text(), o.twoColumns(), m_s.formats);
    m_txtsortcol->setText(QString::number(o.sortColumn));
    setFieldColour(m_txtsortcol, White);
    m_lblruler->hide();
    m_combiFl[0]->show();
    m_combiFl[1]->setVisible(o.twoColumns());
    m_cmdExpand->show();
    rebuild();
}

void frmAUe::rememberGeometry()
{
    SummarySettings& o = m_s.summary;
    // Stored in twips, so restoring at another DPI gives the same size.
    o.savedHeight = pxToTwips(height(), logicalDpiY());
    o.savedWidth = pxToTwips(width(), logicalDpiX());
    o.savedWindowState = windowStateCode(windowState());
}

void frmAUe::restoreGeometry()
{
    const SummarySettings& o = m_s.summary;
    // In the normal state each remembered dimension is applied only when it is positive.
    if (o.savedWindowState == 0) {
        if (o.savedHeight > 0)
            resize(width(), twipsY(this, o.savedHeight));
        if (o.savedWidth > 0)
            resize(twipsX(this, o.savedWidth), height());
    } else {
        setWindowState(o.savedWindowState == 1 ? Qt::WindowMinimized : Qt::WindowMaximized);
    }
}

void frmAUe::leaveForCard(QWidget* card)
{
    auto* editor = qobject_cast<frmKarte*>(card);
    if (!editor)
        return;
    // The callback does nothing if this window is gone by the time the card closes.
    editor->setOnClosed([self = QPointer<frmAUe>(this)] {
        if (self)
            self->cardClosed();
    });
}

void frmAUe::cardClosed()
{
    restoreGeometry();
    show();
    activateWindow();
    rebuild();
}

void frmAUe::openSelectedCard()
{
    // No card is opened while a build runs or while lesatz is 0.
    if (m_building || m_s.portfolio.lesatz == 0)
        return;
    const int row = currentRow();
    if (row < 0 || row >= m_model->rows().size())
        return;
    SummarySettings& o = m_s.summary;
    o.selectedRow = row;
    rememberGeometry();
    const SummaryRow& chosen = m_model->rows()[row];
    // The card's offset is its segment times the segment size: segment 3 at size 512 gives 1536.
    const std::int32_t start = chosen.segment * m_s.portfolio.segmentSize;
    // The list was read before; the card is opened only if it is still where the list saw it.
    frmKarte* card = nullptr;
    try {
        // The first TitleLength characters of the row are passed along with the offset.
        card = frmKarte::openStoredCard(m_s, start, this, chosen.text.left(TitleLength));
    } catch (const NuvexError& e) {
        // The error is reported and the summary stays as it is.
        m_s.dialogs->message(errorMessage(QStringLiteral("Sub_frmAUe.lstA:  Error"), e), Icon::Exclamation);
        return;
    }
    if (!card) {
        m_s.dialogs->message(tx("Another program changed the portfolio since this list was read: the card is "
                                "no longer where the list shows it. The list is read again."),
            Icon::Information);
        rebuild();
        return;
    }
    leaveForCard(card);
}

void frmAUe::createNewCard()
{
    if (m_building)
        return;
    rememberRow();
    frmKarte* card = frmKarte::openNewCard(m_s, this);
    // A null card means none was opened; focus goes back to the button.
    if (!card) {
        m_cmdNKa->setFocus();
        return;
    }
    rememberGeometry();
    leaveForCard(card);
}

void frmAUe::copyToClipboard()
{
    if (m_building)
        return;
    {
        BusyPointer busy(*m_s.dialogs);
        QClipboard* c = QGuiApplication::clipboard();
        // The clipboard is cleared before the new text is set.
        c->clear();
        c->setText(summaryClipboardText(m_list));
    }
    m_lstA->setFocus();
}

void frmAUe::printSummary()
{
    if (m_building)
        return;
    QPrinter printer(QPrinter::HighResolution);
    // If no printer is chosen, nothing is printed.
    if (!selectPrinter(m_s, printer, this))
        return;
    printTo(printer);
}

void frmAUe::printTo(QPrinter& printer)
{
    // The window is disabled while printing and enabled again afterwards, whether printing
    // succeeded or a NuvexError was reported.
    setEnabled(false);
    {
        BusyPointer busy(*m_s.dialogs);
        QPainter painter;
        try {
            // A painter that cannot start is raised as error 57, so it is reported like any other
            // print error.
            if (!painter.begin(&printer))
                throw NuvexError(57, QStringLiteral("Device I/O error"));
            QFont f = listFont(8.25);
            if (!fontCheck(QStringLiteral("Courier New"))) {
                m_s.dialogs->message(
                    tx("Printer font 'Courier New' not found. Using system font."), Icon::Information);
                f = QFont();
                // The fallback keeps the same 8.25 point size.
                f.setPointSizeF(8.25);
            }
            QFont listSize = f;
            // Rows print at the list's current font size; the other lines print in f.
            listSize.setPointSizeF(m_s.summary.listFontSize);
            QStringList rows;
            for (const SummaryRow& r : m_list.rows)
                rows << r.text;
            render::printSummary(printer, painter,
                {windowTitle(), m_list.infoLine, m_list.headerLine, rows, summaryPrintTotals(m_list)}, f,
                listSize);
            painter.end();
        } catch (const NuvexError& e) {
            // The painter is ended only if it was started.
            if (painter.isActive())
                painter.end();
            m_s.dialogs->message(errorMessage(QStringLiteral("Sub_frmAUe.cmdDr:  Error"), e), Icon::Exclamation);
        }
    }
    setEnabled(true);
    m_lstA->setFocus();
}

void frmAUe::closeSummary()
{
    // m_closing makes the close that follows pass straight through closeEvent.
    m_closing = true;
    resetSummaryOnClose(m_s.summary);
    returnToCaller(m_caller.data(), m_onClosed);
}

void frmAUe::closeEvent(QCloseEvent* e)
{
    if (m_closing) {
        e->accept();
        return;
    }
    if (m_building) {
        // Stops the walk; the window closes once pv1 has returned.
        m_s.card.cardStart = -1;
        // The close is refused for now; rebuild closes the window once m_closeAfterBuild is seen.
        m_closeAfterBuild = true;
        e->ignore();
        return;
    }
    closeSummary();
    e->accept();
}

void frmAUe::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1) {
        showHelp(m_s, QStringLiteral("3"), this);
        return;
    }
    // Escape is swallowed here, not passed to the base class.
    if (e->key() == Qt::Key_Escape)
        return;
    QMainWindow::keyPressEvent(e);
}

void frmAUe::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    // A minimised window has no useful size to lay out.
    if (isMinimized())
        return;
    // Compared in whole pixels: in twips the rounded minimum would look too narrow again and
    // the list would never be laid out.
    const int minWidth = twipsX(this, MinListWidth + RightColumn);
    if (width() < minWidth) {
        // The resize triggers a new resizeEvent, which then does the layout.
        resize(minWidth, height());
        return;
    }
    layoutColumns();
}

void frmAUe::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    // Each time the window becomes active, the file info is refreshed.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        refreshFileInfo();
    if (e->type() == QEvent::LanguageChange) {
        applyTexts();
        applyFontSize();
        // Header, info line and rows carry texts of the language too. A switch sends more than
        // one change; the list is built once after them.
        if (!m_relabelQueued) {
            // The flag folds several LanguageChange events into one deferred rebuild.
            m_relabelQueued = true;
            QTimer::singleShot(0, this, [this] {
                m_relabelQueued = false;
                rebuild();
            });
        }
    }
}

bool frmAUe::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_lstA) {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            // Return, Enter and Space open the selected card and are consumed.
            if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space) {
                openSelectedCard();
                return true;
            }
        } else if (e->type() == QEvent::KeyRelease) {
            // After a key moves the selection, the info line follows the new current row.
            refreshFileInfo();
        } else if (e->type() == QEvent::FocusOut) {
            rememberRow();
        }
    } else if (watched == m_lstA->viewport()) {
        if (e->type() == QEvent::MouseButtonRelease)
            QTimer::singleShot(0, this, [this] { refreshFileInfo(); });
    } else if (watched == m_txtsortcol) {
        switch (e->type()) {
        case QEvent::FocusIn: sortFieldEntered(); break;
        case QEvent::FocusOut:
            if (m_editingSort)
                QTimer::singleShot(0, this, [this] { sortFieldLeft(); });
            break;
        case QEvent::MouseButtonRelease:
            QTimer::singleShot(0, m_txtsortcol, [t = m_txtsortcol] { t->selectAll(); });
            break;
        case QEvent::KeyPress: {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                // Focus moves to the list; the focus-out that follows finishes editing the field.
                m_lstA->setFocus();
                return true;
            }
            if (k == Qt::Key_F1) {
                showHelp(m_s, QStringLiteral("3"), this);
                return true;
            }
            break;
        }
        default: break;
        }
    }
    // Events not consumed above go on to the base class.
    return QMainWindow::eventFilter(watched, e);
}

} // namespace nuvex::gui
