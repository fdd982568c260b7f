/*
 * The card editor window shows the card held in the shared AppState (s.card) in a grid with its
 * totals below, and drives every edit through menus, grid clicks and in-place inputs. Editing a
 * line runs askType, askQuantity, askDate, askAmount and askComment in turn, each waiting in a
 * nested event loop. Meanwhile a Busy guard turns off the Card and Clipboard menus, and m_busy
 * makes other commands return at once. Every change ends in refreshCard, which rebuilds menus,
 * grid and totals from s.card. Closing passes readyToClose (the save query), then resetCardState
 * and leave, which hands control back to the calling window.
 */
#include "gui/card/frmKarte.h"

#include "core/AppState.h"
#include "core/card/CardEditing.h"
#include "core/card/CardText.h"
#include "core/portfolio/CardFile.h"
#include "core/portfolio/CardMath.h"
#include "core/portfolio/FileOps.h"
#include "core/portfolio/HeldCard.h"
#include "core/portfolio/NuvexError.h"
#include "core/text/Texts.h"
#include "gui/app/Pictures.h"
#include "gui/app/frmSpAb.h"
#include "gui/app/frmTitel.h"
#include "gui/card/InPlaceInputs.h"
#include "gui/card/frmNKa.h"
#include "gui/help/Help.h"
#include "gui/print/PrintFrm.h"
#include "gui/print/frmSelPr.h"
#include "gui/ui/ClickableLabel.h"
#include "gui/ui/FittingText.h"
#include "gui/ui/Twips.h"
#include "gui/ui/WindowHelpers.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace nuvex::gui {

namespace {

// A fixed-pitch font, so the title lines up character by character with titleRuler and with the
// title input.
QFont courierFont(int points, bool bold = false)
{
    QFont f(QStringLiteral("Courier New"), points);
    f.setStyleHint(QFont::TypeWriter);
    f.setBold(bold);
    return f;
}

bool clipboardHasText()
{
    const QMimeData* m = QGuiApplication::clipboard()->mimeData();
    return m && m->hasText();
}

// The frames ignore the mouse, so clicks on them reach the grid or labels underneath.
QFrame* decoration(QWidget* parent, const char* name, QFrame::Shape shape, const QRect& r)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFrameShape(shape);
    f->setFrameShadow(QFrame::Plain);
    f->setGeometry(r);
    f->setAttribute(Qt::WA_TransparentForMouseEvents);
    return f;
}

} // namespace

// Marks an operation running: the Card and Clipboard menus are off until it ends, so no second
// operation can start from them while one waits for input.
class frmKarte::Busy {
public:
    // The window is held through a QPointer because it can be closed and deleted while an input
    // waits in a nested loop. The destructor then finds it null and does nothing.
    explicit Busy(frmKarte& w)
        : m_w(&w)
    {
        w.m_busy = true;
        w.setCommandMenusEnabled(false);
    }
    ~Busy()
    {
        if (!m_w)
            return;
        m_w->m_busy = false;
        m_w->setCommandMenusEnabled(true);
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    QPointer<frmKarte> m_w;
};

// The window is top level (no parent); the caller is only remembered so that leave() can hand
// control back to it. With WA_DeleteOnClose the window deletes itself when closed, which is why
// the asking methods check a QPointer after each wait.
frmKarte::frmKarte(AppState& s, QWidget* caller)
    : QMainWindow(nullptr)
    , m_s(s)
    , m_caller(caller)
{
    setObjectName(QStringLiteral("frmKarte"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(shellFont());
    buildWindow();
    buildMenus();
    // The grid, the totals and the print-out are laid out for this size: the window keeps it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    placeWindow(this);
}

frmKarte::~frmKarte() = default;

frmKarte* frmKarte::openStoredCard(
    AppState& s, std::int32_t cardStart, QWidget* caller, const std::optional<QString>& expectedTitle)
{
    // When the card cannot be loaded, no window is created and the caller gets nullptr.
    if (!loadCardForEditing(s, cardStart, expectedTitle))
        return nullptr;
    return openCardInMemory(s, caller);
}

frmKarte* frmKarte::openCardInMemory(AppState& s, QWidget* caller)
{
    // The card window is shown before the caller is hidden, so one of them is always visible.
    // Totals are computed before refreshCard so the labels show current numbers. autoCommentColumn
    // comes last because it may lay the grid out again.
    auto* w = new frmKarte(s, caller);
    w->show();
    if (caller)
        caller->hide();
    computeTotals(s);
    w->refreshCard();
    w->autoCommentColumn();
    return w;
}

frmKarte* frmKarte::openNewCard(AppState& s, QWidget* caller)
{
    // The title is cleared so the title dialog starts empty; an empty answer means cancelled, and
    // no window opens.
    s.card.cardTitle.clear();
    const QString title = frmNKa::askTitle(s, caller);
    if (title.isEmpty())
        return nullptr;
    BusyPointer busy(*s.dialogs);
    CurrentCard& c = s.card;
    clearCard(c);
    c.cardTitle = title;
    // cardStart 0 marks a card not yet stored, which keeps Delete Card disabled in refreshCard.
    // cardChanged is set so that closing even an empty new card brings up the save query.
    c.cardStart = 0;
    c.contSegments = 0;
    c.zend = 0;
    c.clearSaleDate();
    c.salePrice = 0;
    c.cardChanged = true;
    return openCardInMemory(s, caller);
}

void frmKarte::buildWindow()
{
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    setCentralWidget(m_client);
    m_client->setFixedSize(twipsRect(this, 0, 0, ClientWidth, ClientHeight).size());

    m_anzeige1 = new QLabel(m_client);
    m_anzeige1->setObjectName(QStringLiteral("Anzeige1"));
    m_anzeige1->setGeometry(m_client->rect());
    m_anzeige1->setPixmap(panelBackground(m_client->size()));
    showBackground(m_anzeige1);

    const QFont titleFont = courierFont(10, true);
    // The ruler's width in twips in the title font. The title label, its frame lblT0 (26/27 of it
    // plus 240 twips) and the title input are all sized from it, so the title's full length fits.
    const double rulerWidth = pxToTwips(QFontMetrics(titleFont).horizontalAdvance(titleRuler()), logicalDpiX());

    m_img1 = new ClickableLabel(m_client);
    m_img1->setObjectName(QStringLiteral("Img1"));
    m_img1->setGeometry(twipsRect(this, 120, 90, 480, 480));
    m_img1->setPixmap(shellPicture(Picture::Card, m_img1->width()));
    m_img1->setCursor(Qt::PointingHandCursor);
    m_img1->setToolTip(tx("Edit Card &Title ...").remove(QLatin1Char('&')));
    // Clicking the card picture edits the title, but only while no operation runs.
    connect(m_img1, &ClickableLabel::clicked, this, [this] {
        if (!m_busy)
            editTitle();
    });
    m_img2 = new ClickableLabel(m_client);
    m_img2->setObjectName(QStringLiteral("Img2"));
    m_img2->setGeometry(twipsRect(this, ClientWidth - 600, 90, 480, 480));
    m_img2->setPixmap(shellPicture(Picture::List, m_img2->width()));
    // The filter lets a right click on either picture open the Card menu.
    for (QLabel* img : {static_cast<QLabel*>(m_img1), static_cast<QLabel*>(m_img2)})
        img->installEventFilter(this);

    m_lblT0 = new QLabel(m_client);
    m_lblT0->setObjectName(QStringLiteral("lblT0"));
    m_lblT0->setGeometry(twipsRect(this, 720, 120, rulerWidth * 26.0 / 27.0 + 240, 420));
    m_lblT0->setFrameShape(QFrame::Box);
    m_lblT0->setAutoFillBackground(true);
    setFieldColour(m_lblT0, White);
    m_lblT0->setBackgroundRole(QPalette::Base);

    m_lblT = new QLabel(m_client);
    m_lblT->setObjectName(QStringLiteral("lblT"));
    m_lblT->setFont(titleFont);
    m_lblT->setTextFormat(Qt::PlainText);
    m_lblT->setGeometry(twipsRect(this, 840, 180, rulerWidth + 60, 300));

    m_lblruler = new QLabel(titleRuler(), m_client);
    m_lblruler->setObjectName(QStringLiteral("lblruler"));
    m_lblruler->setFont(titleFont);
    m_lblruler->setGeometry(twipsRect(this, 840, 0, rulerWidth + 60, 240));
    // The ruler is shown only while the title is being edited.
    m_lblruler->hide();

    m_linie1 = decoration(m_client, "Linie1", QFrame::HLine, twipsRect(this, 120, 630, GridWidth, 30));

    m_grd1 = new QTableWidget(m_client);
    m_grd1->setObjectName(QStringLiteral("grd1"));
    // The header and 18 rows fit exactly.
    const QRect g = twipsRect(this, GridLeft, GridTop, GridWidth, 0);
    // 19 rows of RowHeight: the header and 18 card lines, plus the frame at top and bottom.
    m_grd1->setGeometry(g.x(), g.y(), g.width(), 19 * twipsY(this, RowHeight) + 2 * m_grd1->frameWidth());
    // No edit triggers and no selection: all input goes through the in-place widgets laid over the
    // cells, and rows are marked only by highlightRow.
    m_grd1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grd1->setSelectionMode(QAbstractItemView::NoSelection);
    m_grd1->setFocusPolicy(Qt::StrongFocus);
    m_grd1->verticalHeader()->hide();
    m_grd1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grd1->horizontalHeader()->setHighlightSections(false);
    m_grd1->horizontalHeader()->setFixedHeight(twipsY(this, RowHeight));
    m_grd1->verticalHeader()->setMinimumSectionSize(1);
    m_grd1->verticalHeader()->setDefaultSectionSize(twipsY(this, RowHeight));
    m_grd1->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_grd1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grd1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The viewport filter catches mouse presses for gridPressed; the grid filter catches ESC.
    m_grd1->viewport()->installEventFilter(this);
    m_grd1->installEventFilter(this);
    // A long comment is drawn smaller rather than cut.
    m_grd1->setItemDelegate(new FittingTextDelegate(m_grd1));

    m_shp1 = decoration(m_client, "shp1", QFrame::Box, twipsRect(this, 60, 5370, ClientWidth - 120, 1320));
    m_shp1->setProperty("nuvexShape", true);
    m_linie2 = decoration(m_client, "Linie2", QFrame::HLine, twipsRect(this, 120, 6075, GridWidth, 30));
    buildTotals();

    m_txtIn = new InPlaceLineEdit(QStringLiteral("txtIn"), m_client);
    m_txtT = new InPlaceLineEdit(QStringLiteral("txtT"), m_client);
    m_txtT->setFont(courierFont(10));
    // The limit keeps a typed title within TitleLength; editTitle pads it to that length
    // afterwards.
    m_txtT->setMaxLength(TitleLength);
    m_txtT->setGeometry(twipsRect(this, 840, 240, rulerWidth + 60, 330));
    m_combipsdc = new InPlaceTypeList(QStringLiteral("combipsdc"), m_client);
}

void frmKarte::buildTotals()
{
    auto label = [this](const char* name, double left, double top, double width, Qt::Alignment align) {
        auto* l = new QLabel(m_client);
        l->setObjectName(QLatin1String(name));
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(align | Qt::AlignVCenter);
        l->setGeometry(twipsRect(this, left, top, width, 240));
        return l;
    };
    const auto L = Qt::AlignLeft, R = Qt::AlignRight;
    // Captions lbl7 .. lbl11 and values lblS(1..4), two to a row.
    m_lblCaption[0] = label("lbl7", 120, 5400, 1080, L);
    m_lblCaption[1] = label("lbl8", 1260, 5400, 2700, L);
    m_lblCaption[2] = label("lbl9", 5340, 5400, 2520, L);
    m_lblCaption[3] = label("lbl10", 1260, 5640, 2700, L);
    m_lblCaption[4] = label("lbl11", 5340, 5640, 2520, L);
    QFont bold = font();
    bold.setBold(true);
    m_lblCaption[0]->setFont(bold);

    // Entries are indexed 1 to 18 to match lblS1 to lblS18. Entry 0 is empty and never used.
    const struct {
        double left, top, width;
        Qt::Alignment align;
        bool bold;
    } values[19] = {
        {},
        {3960, 5400, 1320, R, false}, // carry-over total
        {7860, 5400, 1440, R, false}, // purchases
        {3960, 5640, 1320, R, false}, // sales
        {7860, 5640, 1440, R, false}, // dividends/fees
        {120, 5880, 1800, L, true}, // SHARES TOTAL:
        {1920, 5880, 960, R, true}, // shares
        {3000, 5880, 1740, L, false}, // effect. avrg. price
        {4740, 5880, 1200, R, false}, // average price
        {7860, 5880, 1440, R, true}, // balance
        {120, 6120, 3540, L, false}, // BALANCE with sale on / YIELD p.a.
        {3720, 6120, 1320, R, false}, // sale date
        {5100, 6120, 360, L, false}, // for
        {5460, 6120, 1260, R, false}, // sale price
        {6780, 6120, 900, L, false}, // /share
        {7860, 6120, 1440, R, true}, // balance with sale / yield
        {120, 6360, 4560, L, false}, // QUOTE DIFF.(%) and YIELD p.a. would be
        {4740, 6360, 1200, R, false}, // quote difference
        {7860, 6360, 1440, R, true}, // yield
    };
    for (int i = 1; i <= 18; ++i) {
        const QByteArray name = "lblS" + QByteArray::number(i);
        m_lblS[std::size_t(i)] = label(name.constData(), values[i].left, values[i].top, values[i].width, values[i].align);
        if (values[i].bold)
            m_lblS[std::size_t(i)]->setFont(bold);
    }
    m_lblsz = label("lblsz", 7860, 6720, 1440, R);
}

void frmKarte::buildMenus()
{
    QMenuBar* bar = menuBar();
    m_mnuKb = bar->addMenu(tx("&Card"));
    m_mnuKb->setObjectName(QStringLiteral("mnuKb"));
    m_mnuKs = m_mnuKb->addAction(QString(), this, [this] { closeCard(); });
    m_mnuKs->setObjectName(QStringLiteral("mnuKs"));
    m_mnuKb->addSeparator();
    m_mnuZa = m_mnuKb->addAction(tx("&Add Line ..."), this, [this] { addLine(); });
    m_mnuZa->setObjectName(QStringLiteral("mnuZa"));
    m_mnuZkh = m_mnuKb->addMenu(tx("&Edit Line ..."));
    m_mnuZkh->setObjectName(QStringLiteral("mnuZkh"));
    m_mnuZlh = m_mnuKb->addMenu(tx("&Delete Line"));
    m_mnuZlh->setObjectName(QStringLiteral("mnuZlh"));
    m_mnuZvh = m_mnuKb->addMenu(tx("Com&bine 2 lines"));
    m_mnuZvh->setObjectName(QStringLiteral("mnuZvh"));
    m_mnuKt = m_mnuKb->addAction(tx("Edit Card &Title ..."), this, [this] { editTitle(); });
    m_mnuKt->setObjectName(QStringLiteral("mnuKt"));
    m_mnuKb->addSeparator();
    m_mnuscmmt = m_mnuKb->addAction(tx("Show Co&mment Column"), this, [this] { toggleCommentColumn(); });
    m_mnuscmmt->setObjectName(QStringLiteral("mnuscmmt"));
    m_mnuscmmt->setCheckable(true);
    // The comment column is offered only for portfolios whose segment size is above SegmentSize2;
    // toggleCommentColumn checks the same condition.
    m_mnuscmmt->setEnabled(m_s.portfolio.segmentSize > SegmentSize2);
    m_mnuKb->addSeparator();
    m_mnuRb = m_mnuKb->addAction(QString(), this, [this] { calculateYield(); });
    m_mnuRb->setObjectName(QStringLiteral("mnuRb"));
    m_mnuKb->addSeparator();
    m_mnuKd = m_mnuKb->addAction(tx("Print Card"), this, [this] { printCard(); });
    m_mnuKd->setObjectName(QStringLiteral("mnuKd"));
    m_mnuKb->addSeparator();
    m_mnuKlh = m_mnuKb->addMenu(tx("Delete Card"));
    m_mnuKlh->setObjectName(QStringLiteral("mnuKlh"));
    // The first entry is only the question and has no action; only the second deletes the card.
    m_mnuKlh->addAction(tx("ARE YOU SURE ?"))->setObjectName(QStringLiteral("mnuKl1"));
    m_mnuKlh->addAction(tx("     ---  YES  ---"), this, [this] { deleteCard(); })->setObjectName(QStringLiteral("mnuKl"));

    m_mnuCl = bar->addMenu(tx("C&lipboard"));
    m_mnuCl->setObjectName(QStringLiteral("mnuCl"));
    m_mnuClc = m_mnuCl->addAction(tx("&Copy key data"), this, [this] { copyKeyData(); });
    m_mnuClc->setObjectName(QStringLiteral("mnuClc"));
    m_mnuClp = m_mnuCl->addAction(tx("&Paste to a new card"), this, [this] { pasteToNewCard(); });
    m_mnuClp->setObjectName(QStringLiteral("mnuClp"));
    // The clipboard can change at any time, so Paste is enabled according to its contents each
    // time the menu opens.
    connect(m_mnuCl, &QMenu::aboutToShow, this, [this] { m_mnuClp->setEnabled(clipboardHasText()); });

    m_mnuHh = bar->addMenu(tx("&Help"));
    m_mnuHh->setObjectName(QStringLiteral("mnuHh"));
    m_mnuHh->addAction(tx("Help &Topics ..."), this, [this] { showHelp(m_s, QStringLiteral("7"), this); })
        ->setObjectName(QStringLiteral("mnuH1"));
    m_mnuHh->addSeparator();
    m_mnuHh->addAction(tx("&Info ..."), this, [this] {
        frmTitel info(true, this);
        info.exec();
    })->setObjectName(QStringLiteral("mnuIn"));
}

void frmKarte::setCommandMenusEnabled(bool on)
{
    m_mnuKb->menuAction()->setEnabled(on);
    m_mnuCl->menuAction()->setEnabled(on);
}

void frmKarte::buildLineMenus()
{
    const CurrentCard& c = m_s.card;
    m_mnuZkh->clear();
    m_mnuZlh->clear();
    for (int i = 1; i <= c.zend; ++i) {
        // Each action captures its line number by value. The menus are rebuilt on every refresh,
        // so their entries always run from 1 to zend.
        m_mnuZkh->addAction(QString::number(i), this, [this, i] { editLine(i); });
        m_mnuZlh->addAction(QString::number(i), this, [this, i] { deleteLine(i); });
    }
    m_mnuZvh->clear();
    const auto pairs = combinePairs(c);
    for (const LinePair& p : pairs) {
        QAction* a = m_mnuZvh->addAction(combineCaption(p));
        // The pair is read back from the caption, as the menu shows it.
        connect(a, &QAction::triggered, this, [this, a] { combine(a->text()); });
    }
    m_combineCount = int(pairs.size());
    m_mnuZkh->setEnabled(c.zend > 0);
    m_mnuZlh->setEnabled(c.zend > 0);
    m_mnuZvh->setEnabled(!pairs.empty());
}

void frmKarte::layoutGrid(int n)
{
    const int rows = gridRowCount(n);
    const int columns = m_commentShown ? GridColumnsWithComment : GridColumns;
    m_grd1->setUpdatesEnabled(false);
    m_grd1->setColumnCount(columns);
    m_grd1->setRowCount(rows - 1); // row 0 is the header
    m_grd1->setHorizontalHeaderLabels(gridHeader(m_s.formats, m_commentShown));
    // Without comments, column 0 is 0.4u and columns 1 to 5 are u each, 5.4u in all. With
    // comments, 0.4u + 5 * 0.8u + u is also 5.4u. Either way the columns fill GridWidth - 300
    // twips, with the rest left for the frame and the scroll bar.
    const double u = (GridWidth - 300) / 5.4;
    m_grd1->setColumnWidth(0, twipsX(this, std::floor(0.4 * u)));
    for (int c = 1; c <= 5; ++c)
        m_grd1->setColumnWidth(c, twipsX(this, std::floor(m_commentShown ? 0.8 * u : u)));
    if (m_commentShown)
        m_grd1->setColumnWidth(6, twipsX(this, std::floor(u)));
    // Items are created only where missing, so existing cells and their texts survive a relayout.
    // r counts from 1 because gridRowCount includes the header as row 0.
    for (int r = 1; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (!m_grd1->item(r - 1, c)) {
                auto* item = new QTableWidgetItem;
                item->setTextAlignment(
                    (c == 4 || c == 5 ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignVCenter);
                m_grd1->setItem(r - 1, c, item);
            }
        }
        m_grd1->item(r - 1, 0)->setText(gridRowNumber(r));
    }
    m_grd1->horizontalScrollBar()->setValue(0);
    m_grd1->setUpdatesEnabled(true);
}

// Returns the pixel top of line r in client coordinates, after scrolling until r is visible. The
// header takes the first row, hence r - first + 1. For example, with 18 visible rows, the bar at 0
// and r = 20, the bar steps to 2, first is 3, and the top lies 18 rows below the grid's inner
// edge.
int frmKarte::rowTop(int r)
{
    r = std::min(r, MaxLines);
    const int rowPx = m_grd1->verticalHeader()->defaultSectionSize();
    const int visible = std::max(1, m_grd1->viewport()->height() / rowPx);
    QScrollBar* bar = m_grd1->verticalScrollBar();
    // Scroll down a row at a time while row r would lie below the visible rows.
    while (r - 1 > bar->value() + visible - 1 && bar->value() < bar->maximum())
        bar->setValue(bar->value() + 1);
    const int first = bar->value() + 1;
    return m_grd1->y() + m_grd1->frameWidth() + (r - first + 1) * rowPx;
}

void frmKarte::highlightRow(int i)
{
    // Selection is switched on only for the highlight; highlightOff switches it off again so
    // clicks cannot select.
    m_grd1->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grd1->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grd1->clearSelection();
    if (i >= 1 && i <= m_grd1->rowCount()) {
        // The selection starts at column 1, so the row-number column stays unmarked.
        const QTableWidgetSelectionRange range(i - 1, 1, i - 1, m_grd1->columnCount() - 1);
        m_grd1->setRangeSelected(range, true);
    }
}

void frmKarte::highlightOff()
{
    m_grd1->clearSelection();
    m_grd1->setSelectionMode(QAbstractItemView::NoSelection);
}

void frmKarte::fillRow(int i)
{
    const int columns = m_grd1->columnCount();
    for (int c = 1; c < columns; ++c)
        m_grd1->item(i - 1, c)->setText(lineCellText(m_s, i, c));
}

void frmKarte::refreshCard()
{
    BusyPointer busy(*m_s.dialogs);
    checkQtyLayout(m_s);
    const CurrentCard& c = m_s.card;
    setWindowTitle(tx("Nuvex-Card - ") + m_s.portfolio.filePath + readOnlyMark(m_s));
    m_mnuKs->setText(closeCardCaption(c.cardChanged));
    m_mnuRb->setText(yieldCaption(c));
    m_mnuRb->setEnabled(yieldAvailable(c));
    m_mnuZa->setEnabled(c.zend < MaxLines);
    m_mnuKlh->setEnabled(c.cardStart != 0);
    buildLineMenus();
    m_mnuClp->setEnabled(clipboardHasText());
    layoutGrid(c.zend);
    // Scrolls so that the row after the last line, where a new line goes, is visible.
    rowTop(c.zend + 1);

    m_grd1->setUpdatesEnabled(false);
    // Every cell is emptied before filling, so lines removed since the last refresh leave no text
    // behind.
    for (int r = 0; r < m_grd1->rowCount(); ++r)
        for (int col = 1; col < m_grd1->columnCount(); ++col)
            m_grd1->item(r, col)->setText(QString());
    m_lblT->setText(c.cardTitle);
    m_lblsz->setText(segmentText(m_s));
    for (int i = 1; i <= std::min(c.zend, MaxLines); ++i)
        fillRow(i);
    m_grd1->setUpdatesEnabled(true);
    showTotals();
    highlightOff();
}

void frmKarte::showTotals()
{
    const auto captions = totalsCaptions();
    for (std::size_t i = 0; i < captions.size(); ++i)
        m_lblCaption[i]->setText(captions[i]);
    const auto texts = totalsTexts(m_s);
    // A total wider than its field is cut and marked with "#"; the captions between them stay.
    constexpr std::array<bool, 19> isCaption {false, false, false, false, false, true, false, true, false,
        false, true, false, true, false, true, false, true, false, false};
    for (int i = 1; i <= 18; ++i) {
        QLabel* l = m_lblS[std::size_t(i)];
        if (isCaption[std::size_t(i)]) {
            l->setText(texts[std::size_t(i)]);
            continue;
        }
        const QFontMetrics fm(l->font());
        l->setText(markedToFit(texts[std::size_t(i)],
            [&](const QString& t) { return fm.horizontalAdvance(t) <= l->contentsRect().width(); }));
    }
}

void frmKarte::placeInput(QWidget* input, int column, int y, double widthTwips)
{
    // The input starts at the column's left edge as currently scrolled. It is at least as wide as
    // the column or widthTwips, whichever is wider, and is cut at the client's right edge. It is 4
    // pixels taller than a row.
    const int x = m_grd1->x() + m_grd1->frameWidth() + m_grd1->columnViewportPosition(column);
    const int width = std::max(m_grd1->columnWidth(column), twipsX(this, widthTwips));
    input->setGeometry(x, y, std::min(width, m_client->width() - x), m_grd1->verticalHeader()->defaultSectionSize() + 4);
}

bool frmKarte::inputOpen() const
{
    return m_txtIn->isVisible() || m_txtT->isVisible() || m_combipsdc->isVisible();
}

void frmKarte::setCommentColumn(bool shown)
{
    // The current cell is kept across the relayout. Its column is capped at 5 because column 6
    // goes away when comments are hidden.
    const int row = std::max(0, m_grd1->currentRow());
    const int column = std::min(std::max(0, m_grd1->currentColumn()), 5);
    m_commentShown = shown;
    m_mnuscmmt->setChecked(shown);
    layoutGrid(m_s.card.zend);
    if (shown)
        for (int i = 1; i <= m_s.card.zend; ++i)
            m_grd1->item(i - 1, 6)->setText(m_s.card.line[i].comment);
    m_grd1->setCurrentCell(row, column, QItemSelectionModel::NoUpdate);
}

void frmKarte::toggleCommentColumn()
{
    // Portfolios with segments no larger than SegmentSize2 have no comment column, matching the
    // disabled menu entry.
    if (m_s.portfolio.segmentSize <= SegmentSize2)
        return;
    BusyPointer busy(*m_s.dialogs);
    setCommentColumn(!m_commentShown);
}

void frmKarte::autoCommentColumn()
{
    // Lines are counted first so that zend is current. The column is shown when any line has a
    // comment, but only where the segment size allows it; hiding it when no line has a comment is
    // always done.
    countLines(m_s);
    bool any = false;
    for (int i = 1; i <= m_s.card.zend; ++i)
        any = any || !m_s.card.line[i].comment.isEmpty();
    if (any != m_commentShown && (m_s.portfolio.segmentSize > SegmentSize2 || !any))
        setCommentColumn(any);
}

void frmKarte::addLine()
{
    // A new line is edited as line zend + 1.
    if (m_busy || m_s.card.zend >= MaxLines)
        return;
    editLine(m_s.card.zend + 1);
}

void frmKarte::editLine(int i)
{
    CurrentCard& c = m_s.card;
    if (m_busy || i < 1 || i > std::min(c.zend + 1, MaxLines))
        return;
    // Each ask waits in a nested loop during which the window can be closed and deleted, so
    // `alive` is checked after each step before any member is touched.
    const QPointer<frmKarte> alive(this);
    const bool adding = i > c.zend;
    {
        Busy busy(*this);
        m_img1->hide();
        m_img2->hide();
        // The grid is laid out with at least i rows, so a line being added has a row to type into.
        layoutGrid(std::max(i, c.zend));
        m_grd1->setCurrentCell(i - 1, 1, QItemSelectionModel::NoUpdate);
        // rowTop only scrolls down, so a line above the visible rows is scrolled to here.
        if (i - 1 < m_grd1->verticalScrollBar()->value())
            m_grd1->verticalScrollBar()->setValue(i - 1);
        if (m_s.portfolio.isFormat3() && !m_commentShown)
            setCommentColumn(true);
        if (!adding)
            for (int k = 1; k <= c.zend; ++k)
                fillRow(k);
        const int y = rowTop(i);
        // A copy of the line as it was, used to put it back if any step is cancelled.
        const CardLine saved = c.line[i];
        const bool wasCarryOver = saved.type == LineType::CarryOver;

        bool done = askType(i, y);
        // A carry-over line skips the quantity and the date, which askType has zeroed. The amount
        // is asked for every type, and the comment only in format 3 portfolios.
        if (done && alive && c.line[i].type != LineType::CarryOver)
            done = askQuantity(i, y, wasCarryOver) && alive && askDate(i, y, wasCarryOver);
        done = done && alive && askAmount(i, y);
        if (done && alive && m_s.portfolio.isFormat3())
            done = askComment(i, y);
        // Once the window is gone, nothing more is done; Busy then finds its pointer null.
        if (!alive)
            return;
        m_txtIn->hide();
        m_combipsdc->hide();
        highlightOff();
        if (done) {
            BusyPointer hourglass(*m_s.dialogs);
            c.cardChanged = true;
            // Any accepted change makes an earlier yield calculation stale, so the sale data and
            // yield are cleared.
            c.yieldPa = 0;
            c.clearSaleDate();
            c.yieldShown = false;
        } else {
            // Cancelled at any step: the whole line as it was, whatever was typed before.
            c.line[i] = saved;
        }
        autoCommentColumn();
        m_img1->show();
        m_img2->show();
    }
    // This runs after Busy has ended and the menus are on again. Added lines are counted, the
    // lines are sorted (which can move the edited line) and totalled, and the whole card is
    // redrawn, also after a cancel.
    BusyPointer hourglass(*m_s.dialogs);
    if (adding)
        countLines(m_s);
    sortLines(m_s);
    computeTotals(m_s);
    refreshCard();
}

bool frmKarte::askType(int i, int y)
{
    CurrentCard& c = m_s.card;
    highlightRow(i);
    // An empty new line preselects Purchase.
    const LineType current = c.line[i].type == LineType::None ? LineType::Purchase : c.line[i].type;
    const auto types = offeredTypes(c, i);
    const int rowPx = m_grd1->verticalHeader()->defaultSectionSize();
    const int x = m_grd1->x() + m_grd1->frameWidth() + m_grd1->columnViewportPosition(1);
    // The list is as tall as the offered types plus the cancel entry, plus 6 pixels: 4 types give
    // 5 rows.
    m_combipsdc->setGeometry(x, y, m_grd1->columnWidth(1), rowPx * int(types.size() + 1) + 6);
    for (;;) {
        const InputAnswer answer = m_combipsdc->ask(types, current);
        m_combipsdc->hide();
        if (!answer)
            return false;
        LineType chosen = LineType::None;
        for (LineType t : types)
            if (lineTypeKey(t) == *answer)
                chosen = t;
        // An answer that matches no offered type, or a type that typeAccepted refuses for this
        // line, asks again.
        if (chosen == LineType::None || !typeAccepted(c, i, chosen))
            continue;
        CardLine& l = c.line[i];
        l.type = chosen;
        // A carry-over line has no quantity, date or average, so these are zeroed.
        if (chosen == LineType::CarryOver) {
            l.qty = 0;
            l.day = l.month = l.year = 0;
            l.avg = 0;
        }
        m_grd1->item(i - 1, 1)->setText(lineTypeText(chosen));
        return true;
    }
}

bool frmKarte::askQuantity(int i, int y, bool wasCarryOver)
{
    placeInput(m_txtIn, 2, y);
    const QString proposal = proposedQuantity(m_s, i, wasCarryOver);
    for (;;) {
        const InputAnswer answer = m_txtIn->ask(proposal, InPlaceLineEdit::Caret::SelectAll);
        if (!answer)
            return false;
        // acceptedQuantity gives nothing for input it refuses. The reason is then shown and the
        // same proposal asked again.
        if (const auto q = acceptedQuantity(m_s.formats, *answer)) {
            m_s.card.line[i].qty = *q;
            m_grd1->item(i - 1, 2)->setText(lineCellText(m_s, i, 2));
            return true;
        }
        tellRefusal(quantityRefusal(m_s.formats, *answer));
        m_grd1->item(i - 1, 1)->setText(lineTypeText(m_s.card.line[i].type));
    }
}

bool frmKarte::askDate(int i, int y, bool wasCarryOver)
{
    placeInput(m_txtIn, 3, y);
    const QString proposal = proposedDate(m_s, i, wasCarryOver);
    for (;;) {
        const InputAnswer answer = m_txtIn->ask(proposal, InPlaceLineEdit::Caret::SelectAll);
        if (!answer)
            return false;
        // A date that does not parse is asked again without a message.
        if (const auto d = m_s.formats.parseDate(*answer)) {
            CardLine& l = m_s.card.line[i];
            l.day = std::int16_t(d->day());
            l.month = std::int16_t(d->month());
            l.year = std::int16_t(d->year());
            m_grd1->item(i - 1, 3)->setText(lineCellText(m_s, i, 3));
            return true;
        }
    }
}

bool frmKarte::askAmount(int i, int y)
{
    placeInput(m_txtIn, 5, y);
    const QString proposal = proposedAmount(m_s, i);
    for (;;) {
        const InputAnswer answer = m_txtIn->ask(proposal, InPlaceLineEdit::Caret::SelectAll);
        if (!answer)
            return false;
        CardLine& l = m_s.card.line[i];
        if (const auto a = acceptedAmount(m_s.formats, *answer, l.type)) {
            l.amount = *a;
            // The average is kept only for line types that show it, and never with a zero
            // quantity. For example, an amount of -1250 for 12.5 shares gives -100.
            if (showsAverage(l) && l.qty != 0)
                l.avg = l.amount / l.qty;
            m_grd1->item(i - 1, 4)->setText(lineCellText(m_s, i, 4));
            m_grd1->item(i - 1, 5)->setText(lineCellText(m_s, i, 5));
            return true;
        }
        tellRefusal(amountRefusal(m_s.formats, *answer));
    }
}

void frmKarte::tellRefusal(const QString& why)
{
    // An empty reason shows nothing; the caller simply asks again.
    if (!why.isEmpty())
        m_s.dialogs->message(why, Icon::Exclamation);
}

bool frmKarte::askComment(int i, int y)
{
    // Width 0 leaves the input as wide as the comment column. The length limit holds only during
    // this question; 32767 is the QLineEdit default again for the other inputs.
    placeInput(m_txtIn, 6, y, 0);
    m_txtIn->setMaxLength(CommentLength);
    const InputAnswer answer = m_txtIn->ask(m_s.card.line[i].comment, InPlaceLineEdit::Caret::AtEnd, true);
    m_txtIn->setMaxLength(32767);
    if (!answer)
        return false;
    // Trailing spaces are dropped, so a comment of only spaces is stored empty.
    QString comment = answer->left(CommentLength);
    while (comment.endsWith(QLatin1Char(' ')))
        comment.chop(1);
    m_s.card.line[i].comment = comment;
    m_grd1->item(i - 1, 6)->setText(comment);
    return true;
}

void frmKarte::deleteLine(int i)
{
    if (m_busy || i < 1 || i > m_s.card.zend)
        return;
    BusyPointer hourglass(*m_s.dialogs);
    CurrentCard& c = m_s.card;
    // Lines are counted before removal, so removeLine works on the current zend.
    countLines(m_s);
    removeLine(c, i);
    c.cardChanged = true;
    c.yieldPa = 0;
    c.clearSaleDate();
    c.yieldShown = false;
    computeTotals(m_s);
    refreshCard();
}

void frmKarte::combine(const QString& caption)
{
    if (m_busy)
        return;
    const LinePair p = combinePairFromCaption(caption);
    // A caption that does not give two lines a < b, with b within the card, is ignored.
    if (p.a < 1 || p.b <= p.a || p.b > m_s.card.zend)
        return;
    Busy busy(*this);
    BusyPointer hourglass(*m_s.dialogs);
    combineLines(m_s, p.a, p.b);
    refreshCard();
}

void frmKarte::editTitle()
{
    if (m_busy)
        return;
    const QPointer<frmKarte> alive(this);
    Busy busy(*this);
    m_img1->hide();
    m_img2->hide();
    m_lblruler->show();
    // Trailing padding is trimmed so the caret lands after the last real character. The answer is
    // padded back to TitleLength, so "Fonds" is stored followed by spaces up to that length.
    QString current = m_s.card.cardTitle;
    while (current.endsWith(QLatin1Char(' ')))
        current.chop(1);
    const InputAnswer answer = m_txtT->ask(current, InPlaceLineEdit::Caret::AtEnd);
    if (!alive)
        return;
    m_txtT->hide();
    m_lblruler->hide();
    m_img1->show();
    m_img2->show();
    if (!answer)
        return;
    m_s.card.cardTitle = answer->left(TitleLength).leftJustified(TitleLength, QLatin1Char(' '));
    m_s.card.cardChanged = true;
    refreshCard();
}

void frmKarte::calculateYield()
{
    CurrentCard& c = m_s.card;
    if (m_busy || !yieldAvailable(c))
        return;
    const QPointer<frmKarte> alive(this);
    Busy busy(*this);
    // When prepareYield refuses, only the redraw follows.
    if (!prepareYield(m_s)) {
        refreshCard();
        return;
    }
    // Only an incomplete card needs a sale date and price; a complete one goes straight to
    // calcYield.
    if (!c.isComplete()) {
        // A cancel at either question clears any sale data already entered, along with the yield.
        if (!askSaleDate() || !alive || !askSalePrice()) {
            if (!alive)
                return;
            m_txtIn->hide();
            highlightOff();
            c.yieldPa = 0;
            c.clearSaleDate();
            c.yieldShown = false;
            refreshCard();
            return;
        }
    }
    BusyPointer hourglass(*m_s.dialogs);
    calcYield(m_s);
    refreshCard();
}

bool frmKarte::askSaleDate()
{
    CurrentCard& c = m_s.card;
    m_lblS[10]->setText(tx("BALANCE with sale on"));
    // The input lies over the sale-date value lblS11, at the same twip position in the totals
    // area.
    m_txtIn->setGeometry(twipsRect(this, 3720, 6120, InputWidth, 270));
    const QString proposal = m_s.formats.dateText(proposedSaleDate(m_s));
    for (;;) {
        const InputAnswer answer = m_txtIn->ask(proposal, InPlaceLineEdit::Caret::SelectAll);
        if (!answer)
            return false;
        const auto d = m_s.formats.parseDate(*answer);
        if (!d || !saleDateAccepted(m_s, *d))
            continue;
        c.saleDay = std::int16_t(d->day());
        c.saleMonth = std::int16_t(d->month());
        c.saleYear = std::int16_t(d->year());
        m_lblS[11]->setText(m_s.formats.dateText(*d));
        m_lblS[12]->setText(tx("for"));
        m_lblS[14]->setText(tx("/share"));
        return true;
    }
}

bool frmKarte::askSalePrice()
{
    // The input lies over the sale-price value lblS13.
    m_txtIn->setGeometry(twipsRect(this, 5460, 6120, 1500, 270));
    for (;;) {
        // The proposal is worked out again on each pass.
        const PriceProposal p = proposedSalePrice(m_s);
        // The field is green when the proposal comes from quotes and yellow otherwise. It is set
        // back to yellow on each way out, so later inputs are yellow again.
        setFieldColour(m_txtIn, p.fromQuotes ? QColor(0, 255, 0) : Yellow);
        const InputAnswer answer = m_txtIn->ask(p.text, InPlaceLineEdit::Caret::SelectAll);
        if (!answer) {
            setFieldColour(m_txtIn, Yellow);
            return false;
        }
        if (const auto price = acceptedSalePrice(m_s.formats, *answer)) {
            m_s.card.salePrice = *price;
            m_lblS[13]->setText(m_s.formats.fixed(*price));
            m_txtIn->hide();
            setFieldColour(m_txtIn, Yellow);
            highlightOff();
            return true;
        }
        tellRefusal(amountRefusal(m_s.formats, *answer));
    }
}

void frmKarte::printCard()
{
    if (m_busy)
        return;
    QPrinter printer(QPrinter::HighResolution);
    if (!selectPrinter(m_s, printer, this))
        return;
    printTo(printer);
}

void frmKarte::printTo(QPrinter& printer)
{
    Busy busy(*this);
    BusyPointer hourglass(*m_s.dialogs);
    // The frame behind the title and the decoration are for the screen only.
    const std::array<QWidget*, 3> screenOnly {m_lblT0, m_shp1, m_linie2};
    for (QWidget* w : screenOnly)
        w->hide();
    // A card with more lines than one segment holds gets continuation output of its grid, headed
    // by the title and " -- FURTHER ENTRIES ".
    const bool continued = m_s.card.zend > LinesPerSegment;
    QPainter painter;
    // A printer that cannot start is reported by PrintFrm.
    painter.begin(&printer);
    // The continuation is printed only when PrintFrm reports success.
    if (PrintFrm(m_s, this, printer, painter, continued) && continued)
        printCardContinuation(printer, painter, m_grd1, m_s.card.cardTitle + tx(" -- FURTHER ENTRIES "), true,
            printedWindowSize(this).height());
    // The painter is ended only if it became active.
    if (painter.isActive())
        painter.end();
    // The grid and its contents are rebuilt for the screen after printing.
    layoutGrid(m_s.card.zend);
    refreshCard();
    for (QWidget* w : screenOnly)
        w->show();
    // The title label is raised so that it is drawn above its frame lblT0, which was just shown
    // again.
    m_lblT->raise();
}

// Clears the change flag and all sale and yield data. Closing or deleting thus leaves s.card with
// nothing that the next card could inherit.
void frmKarte::resetCardState()
{
    CurrentCard& c = m_s.card;
    c.cardChanged = false;
    c.clearSaleDate();
    c.yieldShown = false;
    c.salePrice = 0;
    c.yieldPa = 0;
    m_combineCount = 0;
}

bool frmKarte::readyToClose()
{
    // An unchanged card closes without a question.
    if (!m_s.card.cardChanged)
        return true;
    const QPointer<frmKarte> alive(this);
    Busy busy(*this);
    const QString answer = askSaveCard(m_s, this);
    if (!alive)
        return false;
    BusyPointer hourglass(*m_s.dialogs);
    // A yes whose save fails first counts as cancel. Then either the card is reloaded, or, when
    // the save failed, a copy is offered; a successful copy turns the answer into yes.
    if (answer == QStringLiteral(" 6") && !speichern(m_s)) {
        m_s.dialogResult = QStringLiteral(" 2");
        // Another program changed the card meanwhile and the person chose to see it as it is now.
        if (std::exchange(m_s.reloadCardAsked, false)) {
            try {
                reloadCard(m_s);
            } catch (const NuvexError& e) {
                m_s.dialogs->message(errorMessage(tx("Sub_speichern:  Error"), e), Icon::Exclamation);
            }
            refreshCard();
            autoCommentColumn();
        } else if (m_s.saveFailed && saveInCopy()) {
            m_s.dialogResult = QStringLiteral(" 6");
        }
    }
    // Cancel, or a save that failed: the card stays open, nothing of it lost.
    return m_s.dialogResult != QStringLiteral(" 2");
}

bool frmKarte::saveInCopy()
{
    const QString original = m_s.portfolio.filePath;
    const QString question = tx("The card was not saved in %1.").arg(original) + QLatin1Char('\n')
        + tx("Save it in a copy of the portfolio under another name?");
    // A folder that holds a read-only portfolio is often read-only too.
    const QFileInfo folder(QFileInfo(original).absolutePath());
    // The file dialog starts in the portfolio's folder when it is writable, otherwise in the home
    // folder.
    const QString start = folder.isWritable() ? folder.absoluteFilePath() : QDir::homePath();
    bool saved = false;
    // Asks again until a copy is saved, the person answers No, or the file dialog is cancelled
    // (empty name).
    while (!saved && m_s.dialogs->ask(question, Buttons::YesNo, Icon::Question, Answer::Yes) == Answer::Yes) {
        const QString copy = m_s.dialogs->chooseFile(FileChoice::Save, tx("Save a Copy of the Portfolio"),
            tx("Portfolio Files (*.nvx)|*.nvx|All Files (*.*)|*.*"), start);
        if (copy.isEmpty())
            break;
        saved = saveCardInCopy(m_s, copy);
    }
    // A copy made but not written to is the open portfolio now: the caption says which.
    if (!saved && m_s.portfolio.filePath != original)
        refreshCard();
    return saved;
}

bool frmKarte::closeCard()
{
    // Returns false when an operation runs or the save query is cancelled; the window then stays
    // open.
    if (m_busy || !readyToClose())
        return false;
    resetCardState();
    finishClose();
    return true;
}

void frmKarte::deleteCard()
{
    if (m_busy || m_s.card.cardStart == 0)
        return;
    {
        Busy busy(*this);
        // Deleted even when the shortening afterwards failed: the card is gone either way.
        if (karloe(m_s) == FreeOutcome::Unchanged)
            return;
    }
    resetCardState();
    finishClose();
}

// leave sets m_closing first, so the closeEvent that close() raises accepts at once without a
// second save query.
void frmKarte::finishClose()
{
    leave();
    close();
}

void frmKarte::leave()
{
    m_closing = true;
    // onClosed runs after the window is gone, so the caller can take the focus.
    returnToCaller(m_caller.data(), m_onClosed);
}

void frmKarte::copyKeyData()
{
    if (m_busy)
        return;
    // The nuvex:: qualification calls the free function that builds the text, not this member.
    QGuiApplication::clipboard()->setText(nuvex::copyKeyData(m_s));
}

void frmKarte::pasteToNewCard()
{
    if (m_busy)
        return;
    Busy busy(*this);
    std::optional<QString> text;
    // Without clipboard text, clipbpaste gets an empty optional. The callback lets it redraw the
    // card during its work.
    if (clipboardHasText())
        text = QGuiApplication::clipboard()->text();
    if (clipbpaste(m_s, text, [this] { refreshCard(); }))
        refreshCard();
    else
        refreshCard();
}

void frmKarte::closeEvent(QCloseEvent* e)
{
    // Closing was already decided by finishClose, so nothing is asked again.
    if (m_closing) {
        e->accept();
        return;
    }
    // The close box is refused while an input or operation waits, since a nested loop is still
    // running for it.
    if (inputOpen() || m_busy) {
        m_s.dialogs->message(tx("Please finish or cancel current text inputs before before closing card. You "
                                "can cancel text inputs at any time using the 'ESC' key."),
            Icon::Information);
        e->ignore();
        return;
    }
    // The save query decides; a cancel keeps the window open.
    if (!readyToClose()) {
        e->ignore();
        return;
    }
    resetCardState();
    leave();
    e->accept();
}

void frmKarte::keyPressEvent(QKeyEvent* e)
{
    // While an operation runs, ESC is passed on instead of closing the card.
    if (e->key() == Qt::Key_Escape && !m_busy) {
        closeCard();
        return;
    }
    if (e->key() == Qt::Key_F1) {
        showHelp(m_s, QStringLiteral("7"), this);
        return;
    }
    // The clipboard can change between key presses, so Paste's state is updated on each one.
    m_mnuClp->setEnabled(clipboardHasText());
    QMainWindow::keyPressEvent(e);
}

void frmKarte::gridPressed(QMouseEvent* e)
{
    if (e->button() == Qt::RightButton) {
        if (!m_busy)
            m_mnuKb->popup(e->globalPosition().toPoint());
        return;
    }
    if (e->button() != Qt::LeftButton || m_busy)
        return;
    // rowAt gives -1 below the last row, which makes r 0 and is ignored. A click on a line edits
    // it, and a click on the first empty row adds one. With zend 5, row 6 adds a line and row 7
    // does nothing.
    const int r = m_grd1->rowAt(int(e->position().y())) + 1;
    if (r < 1)
        return;
    const int zend = m_s.card.zend;
    if (r <= zend)
        editLine(r);
    else if (zend < MaxLines && r == zend + 1)
        addLine();
}

bool frmKarte::eventFilter(QObject* watched, QEvent* e)
{
    // Every press is consumed, so the table never moves its current cell or selection by itself.
    if (watched == m_grd1->viewport() && e->type() == QEvent::MouseButtonPress) {
        gridPressed(static_cast<QMouseEvent*>(e));
        return true;
    }
    // Double clicks are swallowed: the second press of a double click arrives as this event, so
    // one double click starts only one edit.
    if (watched == m_grd1->viewport() && e->type() == QEvent::MouseButtonDblClick)
        return true;
    // ESC with the grid focused closes the card like ESC on the window; while busy it is just
    // consumed.
    if (watched == m_grd1 && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Escape) {
            if (!m_busy)
                closeCard();
            return true;
        }
    }
    // A right click on a picture opens the Card menu. A left click passes on, so the card
    // picture's click can edit the title.
    if ((watched == m_img1 || watched == m_img2) && e->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::RightButton) {
            if (!m_busy)
                m_mnuKb->popup(m->globalPosition().toPoint());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

} // namespace nuvex::gui
