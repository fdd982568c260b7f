/*
 * Prints a window as a drawing in twips: a framed box with a title band and the caption, then each
 * visible control of its client area, and for a grid with more rows than fit in the window, a
 * continuation table on the pages after it. Page wraps the printer and painter, converting twips
 * to device units with the printer's logical DPI and keeping its font metrics in step with the
 * painter's font. WindowPrint walks the widget tree and draws each control by its type. The
 * painter's translation carries the window's origin from PrintFrm to printCardContinuation, so the
 * latter needs PrintFrm called first with keepOpen on the same painter. fontCheck reads a list
 * that can be set from outside, else the installed families.
 */
#include "gui/print/PrintFrm.h"

#include "core/AppState.h"
#include "core/portfolio/NuvexError.h"
#include "core/text/Texts.h"
#include "gui/ui/FittingText.h"
#include "gui/ui/Twips.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QPrinter>
#include <QStyle>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <algorithm>
#include <exception>

namespace nuvex::gui {

namespace {

// Twip distances of the printed frame: the title band's height, the extra height of the frame box,
// and the offset from the frame's top to the client area. printedWindowSize adds ClientOffset -
// FrameAddition (570), so the frame box of height h + 80 ends exactly at the client area's bottom.
constexpr double TitleBand = 325;
constexpr double FrameAddition = 80;
constexpr double ClientOffset = 650;
constexpr double TitleFontSize = 8.25;
// Two dots of a 600-dpi printer: the same thin line on a PDF and on any printer's resolution.
constexpr double LineWidth = 2.0 * TwipsPerInch / 600;
// FirstPageRows is the number of grid rows printed inside the window; the grid's height is split
// into GridRowsShown slots, so the header plus 18 rows fill all 19.
constexpr int FirstPageRows = 18;
constexpr int GridRowsShown = 19;

// A function-local static: empty until setPrinterFontList sets it, and fontCheck then uses the
// installed families.
std::function<QStringList()>& fontListSource()
{
    static std::function<QStringList()> source;
    return source;
}

QStringList systemFontList()
{
    QStringList fonts = QFontDatabase::families();
    // Debian has no Arial or Courier New; fontconfig maps the names to metric twins instead.
    const struct {
        const char* name;
        const char* twins[2];
    } aliases[] = {
        {"Arial", {"Liberation Sans", "Arimo"}},
        {"Courier New", {"Liberation Mono", "Cousine"}},
    };
    for (const auto& a : aliases) {
        const QString name = QLatin1String(a.name);
        if (fonts.contains(name))
            continue;
        // QFontInfo reports the family fontconfig actually matched; the name counts as present
        // only when that family is one of its metric twins.
        const QString resolved = QFontInfo(QFont(name)).family();
        for (const char* twin : a.twins)
            if (resolved == QLatin1String(twin))
                fonts << name;
    }
    return fonts;
}

double pointSize(const QFont& f, double dpi)
{
    // A font sized in pixels reports no point size, so the pixel size is converted: 12 px at 96
    // dpi gives 9 points.
    return f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 72.0 / dpi;
}

// The printer in twips, like the printer object the window layouts were made for. The painter's
// translation is the origin, so it carries over from the window print to the card continuation.
class Page {
public:
    // The DPI falls back to 72 when the printer reports none, so the twip conversions never divide
    // by zero.
    Page(QPrinter& printer, QPainter& painter)
        : m_printer(printer)
        , m_p(painter)
        , m_dpiX(printer.logicalDpiX() > 0 ? printer.logicalDpiX() : 72)
        , m_dpiY(printer.logicalDpiY() > 0 ? printer.logicalDpiY() : 72)
        , m_fm(painter.font(), &printer)
    {
        setPen();
    }

    // The printable area.
    double width() const { return m_printer.width() * double(TwipsPerInch) / m_dpiX; }
    // E.g. 7016 device pixels high at 600 dpi gives 7016 × 1440 / 600 ≈ 16838 twips.
    double height() const { return m_printer.height() * double(TwipsPerInch) / m_dpiY; }

    // Reads the painter's current translation back as twips, so printCardContinuation can find
    // where the window was drawn.
    QPointF origin() const
    {
        const QTransform t = m_p.worldTransform();
        return {t.dx() * TwipsPerInch / m_dpiX, t.dy() * TwipsPerInch / m_dpiY};
    }
    void setOrigin(const QPointF& o)
    {
        // The transform is reset before translating, so each origin is absolute rather than added
        // to the previous one.
        m_p.resetTransform();
        m_p.translate(devX(o.x()), devY(o.y()));
    }

    void setFont(const QFont& f)
    {
        m_p.setFont(f);
        // The metrics are rebuilt for the printer device, because textWidth and textHeight rely on
        // them matching the painter's font.
        m_fm = QFontMetricsF(m_p.font(), &m_printer);
    }
    QFont font() const { return m_p.font(); }
    // The font made smaller until s fits widthTwips.
    void fitFont(const QString& s, double widthTwips)
    {
        // fontToFit works in device pixels, so the width in twips is converted first.
        setFont(fontToFit(m_p.font(), s, widthTwips * m_dpiX / TwipsPerInch, &m_printer));
    }
    double textWidth(const QString& s) const { return m_fm.horizontalAdvance(s) * TwipsPerInch / m_dpiX; }
    double textHeight() const { return m_fm.height() * TwipsPerInch / m_dpiY; }
    // Text with its top left corner at (x, y), as the printer's current position places it.
    void text(double x, double y, const QString& s)
    {
        // drawText takes a baseline, so adding the ascent puts the text's top at y.
        m_p.drawText(QPointF(devX(x), devY(y) + m_fm.ascent()), s);
    }

    void line(double x1, double y1, double x2, double y2)
    {
        m_p.drawLine(QPointF(devX(x1), devY(y1)), QPointF(devX(x2), devY(y2)));
    }
    void box(const QRectF& r)
    {
        m_p.drawRect(
            QRectF(QPointF(devX(r.left()), devY(r.top())), QPointF(devX(r.right()), devY(r.bottom()))));
    }
    void picture(const QRectF& r, const QPixmap& pm)
    {
        m_p.drawPixmap(
            QRectF(QPointF(devX(r.left()), devY(r.top())), QPointF(devX(r.right()), devY(r.bottom()))), pm,
            QRectF(pm.rect()));
    }

    // Draws inside the rectangle only (its border lines whole).
    template <typename Draw> void clipped(const QRectF& r, Draw draw)
    {
        // The clip is widened by one line width on each side, so border lines drawn on the
        // rectangle's edges are not cut in half.
        const double m = LineWidth;
        m_p.save();
        m_p.setClipRect(QRectF(QPointF(devX(r.left() - m), devY(r.top() - m)),
                            QPointF(devX(r.right() + m), devY(r.bottom() + m))),
            Qt::IntersectClip);
        draw();
        m_p.restore();
        // restore() brings back the font saved before draw(), so the metrics are rebuilt to match
        // it again.
        m_fm = QFontMetricsF(m_p.font(), &m_printer);
    }

    void newPage()
    {
        // The transform and font are taken before the page break and set again after it, together
        // with the pen, so drawing on the new page keeps the same origin and style.
        const QTransform t = m_p.worldTransform();
        const QFont f = m_p.font();
        m_printer.newPage();
        m_p.setWorldTransform(t);
        setPen();
        setFont(f);
    }

private:
    double devX(double twips) const { return twips * m_dpiX / TwipsPerInch; }
    double devY(double twips) const { return twips * m_dpiY / TwipsPerInch; }
    void setPen()
    {
        // The pen width is the line width in device units; square caps and miter joins close the
        // corners of boxes.
        m_p.setPen(QPen(Qt::black, devX(LineWidth), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        m_p.setBrush(Qt::NoBrush);
    }

    QPrinter& m_printer;
    QPainter& m_p;
    double m_dpiX;
    double m_dpiY;
    QFontMetricsF m_fm;
};

// The controls lie in the client area; a main window's menu bar is not part of it.
const QWidget* clientArea(const QWidget* window)
{
    if (const auto* mw = qobject_cast<const QMainWindow*>(window); mw && mw->centralWidget())
        return mw->centralWidget();
    return window;
}

bool isExactly(const QWidget* w, const QMetaObject& m)
{
    // This is an exact class match, not inheritance: QLabel derives from QFrame and must not be
    // taken for a plain frame.
    return w->metaObject() == &m;
}

// Background and icon images (named Anzeige…, Im…, ic…, or marked) are decoration, not printed;
// only picture boxes are.
bool isImageControl(const QWidget* w)
{
    // The nuvexImage property marks a control as an image whatever its name.
    if (w->property("nuvexImage").toBool())
        return true;
    const QString n = w->objectName();
    return n.startsWith(QLatin1String("Anzeige")) || n.startsWith(QLatin1String("Im"))
        || n.startsWith(QLatin1String("ic"));
}

// The column's index in the grid decides its alignment in printCell; the width is in twips.
struct Column {
    int index;
    double width;
};

// The shown columns with their widths in twips.
QList<Column> columns(const QTableWidget* g, double dpiX)
{
    QList<Column> cols;
    for (int c = 0; c < g->columnCount(); ++c)
        if (!g->isColumnHidden(c))
            cols.append({c, pxToTwips(g->columnWidth(c), dpiX)});
    return cols;
}

QString cellText(const QTableWidget* g, int row, int column)
{
    // Row -1 is the header: the header item's text if there is one, else the model's header data.
    if (row < 0) {
        if (const QTableWidgetItem* h = g->horizontalHeaderItem(column))
            return h->text();
        return g->model()->headerData(column, Qt::Horizontal).toString();
    }
    const QTableWidgetItem* item = g->item(row, column);
    // An empty cell gives an empty string, which printCells skips.
    return item ? item->text() : QString();
}

// A text wider than its cell is printed smaller, left-aligned and cut at the cell's lines.
void printCell(
    Page& p, const QString& t, const Column& c, double x, double top, double textTop, double bottom)
{
    // The width includes one leading blank, so right-aligned text ends one blank short of the
    // right edge; e.g. cell 1000, w 600 puts the text at x + 400.
    double w = p.textWidth(QLatin1Char(' ') + t);
    const bool centred = c.index <= 3 || c.index == 6;
    if (w <= c.width) {
        p.text(centred ? x + (c.width - w) / 2 : x + c.width - w, textTop, t);
        return;
    }
    const QFont before = p.font();
    // The target width leaves room for two line widths and one blank. The smaller text is then
    // placed like text that fits, or at the left just inside the lines when it still does not fit.
    p.fitFont(t, c.width - 2 * LineWidth - p.textWidth(QStringLiteral(" ")));
    w = p.textWidth(QLatin1Char(' ') + t);
    const double at = w <= c.width ? (centred ? x + (c.width - w) / 2 : x + c.width - w) : x + 2 * LineWidth;
    // The clip is inset by two line widths, so cut text stays clear of the column rules.
    p.clipped(QRectF(x + 2 * LineWidth, top, c.width - 4 * LineWidth, bottom - top),
        [&] { p.text(at, textTop, t); });
    p.setFont(before);
}

// One grid row (-1: the header): columns 0-3 and 6 centred, the others right-aligned, each text
// one blank away from the right edge; with lines, the rules between the columns.
void printCells(Page& p, const QTableWidget* g, int row, const QList<Column>& cols, double left, double top,
    double textTop, double bottom, bool withLines)
{
    // The first column gets no left rule here; the outer border of the grid or table draws that
    // line.
    double x = left;
    bool first = true;
    for (const Column& c : cols) {
        if (withLines && !first)
            p.line(x, top, x, bottom);
        const QString t = cellText(g, row, c.index);
        if (!t.isEmpty())
            printCell(p, t, c, x, top, textTop, bottom);
        x += c.width;
        first = false;
    }
}

// Draws a window's controls on a Page, converting their pixel geometry to twips with the window's
// own DPI.
class WindowPrint {
public:
    WindowPrint(Page& page, const QWidget* window, const QWidget* client)
        : m_page(page)
        , m_window(window)
        , m_client(client)
        , m_dpiX(window->logicalDpiX())
        , m_dpiY(window->logicalDpiY())
    {
    }

    // In creation order, into plain containers; their own positions are mapped to the client area.
    void printChildren(const QWidget* parent)
    {
        for (const QObject* o : parent->children()) {
            const auto* w = qobject_cast<const QWidget*>(o);
            // Child windows and controls hidden within the window are skipped.
            if (!w || w->isWindow() || !w->isVisibleTo(m_window))
                continue;
            printControl(w);
        }
    }

private:
    QRectF twips(const QWidget* w) const
    {
        // The position is taken relative to the client area, whose top left is the page origin
        // that PrintFrm sets.
        const QPoint at = w->mapTo(m_client, QPoint(0, 0));
        return QRectF(pxToTwips(at.x(), m_dpiX), pxToTwips(at.y(), m_dpiY), pxToTwips(w->width(), m_dpiX),
            pxToTwips(w->height(), m_dpiY));
    }

    void printControl(const QWidget* w)
    {
        const QRectF r = twips(w);
        // A control marked with the nuvexShape property prints as an empty box.
        if (w->property("nuvexShape").toBool()) {
            m_page.box(r);
        } else if (const auto* label = qobject_cast<const QLabel*>(w)) {
            // A label with a pixmap prints as a picture unless it is decoration; a label without
            // one prints its text. Labels are not searched for children.
            if (!label->pixmap().isNull()) {
                if (!isImageControl(label))
                    printPicture(label, r);
            } else {
                printLabel(label, r);
            }
            return;
        } else if (const auto* grid = qobject_cast<const QTableWidget*>(w)) {
            // Columns scrolled out of the grid's area are not on screen either.
            m_page.clipped(r, [&] { printGrid(grid, r); });
            return;
        } else if (isExactly(w, QFrame::staticMetaObject)) {
            switch (static_cast<const QFrame*>(w)->frameShape()) {
            case QFrame::HLine: m_page.line(r.left(), r.center().y(), r.right(), r.center().y()); break;
            case QFrame::VLine: m_page.line(r.center().x(), r.top(), r.center().x(), r.bottom()); break;
            case QFrame::Box:
            case QFrame::Panel:
            case QFrame::StyledPanel:
            case QFrame::WinPanel: m_page.box(r); break;
            default: break;
            }
        }
        // Only plain widgets, frames and group boxes are searched for children. Any other control
        // type that none of the branches above handles prints nothing.
        if (isExactly(w, QWidget::staticMetaObject) || isExactly(w, QFrame::staticMetaObject)
            || isExactly(w, QGroupBox::staticMetaObject))
            printChildren(w);
    }

    void printPicture(const QLabel* label, const QRectF& r)
    {
        const QPixmap pm = label->pixmap();
        // Unscaled: the size it has on screen, cut to the control as on screen.
        const QSizeF px = label->hasScaledContents() ? QSizeF(label->size()) : pm.deviceIndependentSize();
        const QRectF at(
            r.topLeft(), QSizeF(px.width() * TwipsPerInch / m_dpiX, px.height() * TwipsPerInch / m_dpiY));
        m_page.clipped(r, [&] { m_page.picture(at, pm); });
    }

    void printLabel(const QLabel* label, const QRectF& r)
    {
        QFont f = label->font();
        // Labels print one point larger than their screen size.
        f.setPointSizeF(pointSize(f, m_dpiY) + 1);
        m_page.setFont(f);
        if (label->frameShape() == QFrame::Box)
            m_page.box(r);
        QString text = label->text();
        // Rich text is reduced to plain text before it is measured and drawn.
        if (label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
            text = QTextDocumentFragment::fromHtml(text).toPlainText();
        text.replace(QLatin1String("&&"), QLatin1String("&"));
        // visualAlignment turns leading and trailing alignment into left or right for the label's
        // layout direction.
        const Qt::Alignment h = QStyle::visualAlignment(label->layoutDirection(), label->alignment())
            & Qt::AlignHorizontal_Mask;
        double y = r.top();
        // Only explicit line breaks start new lines, one text height apart; long lines are not
        // wrapped.
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            const double w = m_page.textWidth(line);
            double x = r.left();
            if (h & Qt::AlignRight)
                x = r.right() - w;
            else if (h & Qt::AlignHCenter)
                x = r.left() + (r.width() - w) / 2;
            m_page.text(x, y, line);
            y += m_page.textHeight();
        }
    }

    // Always with lines, as on screen.
    void printGrid(const QTableWidget* g, const QRectF& r)
    {
        // Only the grid's family and point size are kept; a QFont built from the family alone has
        // default weight and style.
        QFont f(g->font().family());
        f.setPointSizeF(pointSize(g->font(), m_dpiY));
        m_page.setFont(f);
        // The control's height is split into equal slots whatever the row height on screen; e.g. a
        // grid 3800 twips tall gives 200-twip rows.
        const double rowHeight = r.height() / GridRowsShown;
        const double textOffset = m_page.textHeight() / 4;
        QList<Column> cols = columns(g, m_dpiX);
        double start = 0;
        qsizetype shown = 0;
        // Columns are kept while they start inside the control's width; the last one may run past
        // it and is cut by the clip in printControl.
        while (shown < cols.size() && start < r.width())
            start += cols[shown++].width;
        cols.resize(shown);
        // At most FirstPageRows data rows go here; printCardContinuation prints the rest.
        const int rows = std::min(g->rowCount(), FirstPageRows);
        double bottom = r.top();
        for (int row = -1; row < rows; ++row) {
            // The header (row -1) takes the first slot and each data row the slot after the one
            // before.
            const double top = r.top() + (row + 1) * rowHeight;
            bottom = top + rowHeight;
            m_page.line(r.left(), top, r.right(), top);
            printCells(m_page, g, row, cols, r.left(), top, top + textOffset, bottom, true);
        }
        m_page.line(r.left(), bottom, r.right(), bottom);
        m_page.line(r.left(), r.top(), r.left(), bottom);
        m_page.line(r.right(), r.top(), r.right(), bottom);
    }

    Page& m_page;
    const QWidget* m_window;
    const QWidget* m_client;
    double m_dpiX;
    double m_dpiY;
};

// Arial when the printer has it, else Courier New, else the system font; each missing one is told.
QFont printerFont(AppState& s)
{
    // Both fonts are checked and each missing one is reported. Arial is checked second, so it wins
    // over Courier New; with neither, the system font stays.
    QString family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    if (fontCheck(QStringLiteral("Courier New")))
        family = QStringLiteral("Courier New");
    else
        s.dialogs->message(tx("Printer font 'Courier New' not found. Using system font."), Icon::Information);
    if (fontCheck(QStringLiteral("Arial")))
        family = QStringLiteral("Arial");
    else
        s.dialogs->message(tx("Printer font 'Arial' not found. Using system font."), Icon::Information);
    QFont f(family);
    f.setPointSizeF(TitleFontSize);
    return f;
}

} // namespace

void setPrinterFontList(std::function<QStringList()> fonts)
{
    // An empty function brings back the lookup of installed families in fontCheck.
    fontListSource() = std::move(fonts);
}

bool fontCheck(const QString& name)
{
    const QStringList fonts = fontListSource() ? fontListSource()() : systemFontList();
    // The match is case-sensitive: "arial" does not match "Arial".
    return fonts.contains(name, Qt::CaseSensitive);
}

QSizeF printedWindowSize(const QWidget* window)
{
    // The client area's height in twips grows by ClientOffset - FrameAddition; e.g. a client 6000
    // twips tall prints as 6570.
    const QWidget* client = clientArea(window);
    return QSizeF(pxToTwips(client->width(), window->logicalDpiX()),
        pxToTwips(client->height(), window->logicalDpiY()) + ClientOffset - FrameAddition);
}

bool PrintFrm(AppState& s, QWidget* window, QPrinter& printer, QPainter& painter, bool keepOpen)
{
    try {
        // Failures are thrown as NuvexError and reported in one place below.
        if (!window)
            throw NuvexError(91, QStringLiteral("Object variable or With block variable not set"));
        if (!painter.isActive())
            throw NuvexError(482, QStringLiteral("Printer error"));
        // The font is chosen first, so any missing-font messages appear before anything is drawn.
        const QFont font = printerFont(s);
        Page page(printer, painter);
        const QSizeF size = printedWindowSize(window);
        const double w = size.width(), h = size.height();
        // Centred across, in the upper part of the page; a window taller than half the page starts
        // at the top instead of losing its caption.
        page.setOrigin({(page.width() - w) / 2, std::max(0.0, (page.height() - 2 * h) / 6)});
        page.setFont(font);
        // The frame box is FrameAddition taller than h, so it reaches the bottom of the client
        // area.
        page.box(QRectF(0, 0, w, h + FrameAddition));
        page.line(0, TitleBand, w, TitleBand);
        const QString caption = window->windowTitle();
        // The caption is centred across the window and vertically within the title band.
        page.text((w - page.textWidth(caption)) / 2, (TitleBand - page.textHeight()) / 2, caption);
        // The origin moves down by ClientOffset, so the controls' positions count from the client
        // area's top left.
        page.setOrigin(page.origin() + QPointF(0, ClientOffset));
        const QWidget* client = clientArea(window);
        WindowPrint(page, window, client).printChildren(client);
        // With keepOpen the painter stays active and keeps the window's origin for
        // printCardContinuation.
        if (!keepOpen)
            painter.end();
        return true;
    } catch (const NuvexError& e) {
        s.dialogs->message(errorMessage(tx("Sub_PrintFrm:  Error"), e), Icon::Exclamation);
    } catch (const std::exception&) {
        s.dialogs->message(
            errorMessage(tx("Sub_PrintFrm:  Error"), NuvexError(51, QStringLiteral("Internal error"))),
            Icon::Exclamation);
    }
    // On failure the painter is ended whatever keepOpen says.
    if (painter.isActive())
        painter.end();
    return false;
}

void printCardContinuation(QPrinter& printer, QPainter& painter, const QTableWidget* grid,
    const QString& heading, bool withLines, double windowHeightTwips)
{
    // When the painter is active, every path below ends it before returning.
    if (!painter.isActive())
        return;
    // Without rows beyond the ones printed inside the window, the print job is just finished.
    if (!grid || grid->rowCount() <= FirstPageRows) {
        painter.end();
        return;
    }
    Page p(printer, painter);
    const double gridSize = pointSize(grid->font(), grid->logicalDpiY());
    QList<Column> cols = columns(grid, grid->logicalDpiX());
    double sum = 0;
    for (const Column& c : cols)
        sum += c.width;
    // The usable width is 94 % of the printable width less 200 twips.
    const double usable = 0.94 * p.width() - 200;
    double size = gridSize;
    // The size drops in whole points until the scaled table fits, down to 1; e.g. columns
    // totalling 12000 twips at 9 pt with 10000 usable: 8 pt gives 10667, 7 pt gives 9333, so 7 pt
    // is used.
    while (size > 1 && sum * size / gridSize > usable)
        size -= 1;
    const double scale = size / gridSize;
    for (Column& c : cols)
        c.width *= scale;
    const double total = sum * scale;

    // From here on y counts from the top of the printable area; x = 0 stays the window's left edge
    // unless the table would run off the page there.
    const QPointF window = p.origin();
    // The window's left edge is kept unless the table would run past the right side; e.g. page
    // 11904, total 9000, window at 3000 gives left 2904.
    const double left = std::clamp(window.x(), 0.0, std::max(0.0, p.width() - total));
    // The saved origin includes ClientOffset, so removing it starts later pages at the height of
    // the window frame's top.
    const double laterPagesTop = std::max(0.0, window.y() - ClientOffset);
    p.setOrigin({left, 0});

    QFont normal(grid->font().family());
    normal.setPointSizeF(size);
    QFont bold = normal;
    bold.setBold(true);
    p.setFont(bold);
    // The bold height is measured first, because the heading advances y by it.
    const double boldHeight = p.textHeight();
    p.setFont(normal);
    const double a = p.textHeight();
    // Rows are one and a half text lines apart; a new page starts once y reaches 83 % of the page
    // height less one line.
    const double pitch = 1.5 * a;
    const double limit = 0.83 * p.height() - a;

    // The first part starts below the printed window: 1.1 window heights below the client area's
    // top.
    double y = window.y() + windowHeightTwips * 1.1;
    double tableTop = y;
    int page = 1;
    // Prints the heading with the page number, e.g. "(2):" on the second page, then a gap of two
    // lines and the column header row, and marks where the table's side lines begin.
    const auto pageHeading = [&] {
        p.setFont(bold);
        p.text(0, y, heading + QLatin1Char('(') + QString::number(page) + QStringLiteral("):"));
        y += boldHeight;
        p.setFont(normal);
        y += a + a;
        tableTop = y;
        if (withLines)
            p.line(0, tableTop, total, tableTop);
        printCells(p, grid, -1, cols, 0, y, y + a / 2, y + pitch, withLines);
        y += pitch;
        if (withLines)
            p.line(0, y, total, y);
    };
    // Draws the side lines from the top of the current page's table down to y.
    const auto closeTable = [&] {
        if (withLines) {
            p.line(0, tableTop, 0, y);
            p.line(total, tableTop, total, y);
        }
    };

    // A heading with no room for a row under it goes to the next page.
    if (y + boldHeight + 2 * a + pitch >= limit) {
        p.newPage();
        y = laterPagesTop;
    }
    pageHeading();
    // The page check comes before each row, so a row that starts above the limit may end below it.
    for (int row = FirstPageRows; row < grid->rowCount(); ++row) {
        if (y >= limit) {
            closeTable();
            p.newPage();
            ++page;
            y = laterPagesTop;
            pageHeading();
        }
        if (withLines)
            p.line(0, y, total, y);
        printCells(p, grid, row, cols, 0, y, y + a / 2, y + pitch, withLines);
        y += pitch;
    }
    // The last row's bottom rule and the side lines close the final table before the print job
    // ends.
    if (withLines)
        p.line(0, y, total, y);
    closeTable();
    painter.end();
}

} // namespace nuvex::gui
