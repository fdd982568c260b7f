/*
 * Tests printing a test window to PDF, then reads the file back either as words with page
 * coordinates or as a grey image of its first page. Placement turns a control's twip position into
 * page points, so a printed word can be compared with where its control sits. Rendered samples
 * dark pixels along a segment to tell drawn lines from blank paper. Further groups cover the
 * continuation pages for grid rows after the eighteenth, font shrinking for wide grids, the
 * messages for missing printer fonts, and the error path that must end the document.
 */
#include "PrintFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenuBar>

#include <algorithm>

using namespace nuvex;
using namespace nuvex::test;

namespace {

// Where a window's twips land on the PDF page (points, from the top left of the paper): centred
// across the printable area, a sixth of the room left by twice its height above it.
struct Placement {
    // Printable area of the page, in points.
    QRectF paint;
    // Printed window size in twips; the tests compare it with twip values such as 7200.
    QSizeF window;

    // Works in twips (20 per point) and converts back. Example: a 500 point wide area is 10000
    // twips, so a 7200 twip window starts (10000 - 7200) / 2 / 20 = 70 points right of
    // paint.left(). The result goes below the area's left edge when the window is wider than the
    // area.
    double frameLeft() const { return paint.left() + (paint.width() * 20 - window.width()) / 2 / 20; }
    double frameTop() const
    {
        // The max keeps a tall window at the top of the area. Example: an 800 point area (16000
        // twips) and a 7170 twip window give (16000 - 14340) / 6 = 276.7 twips, which is 13.8
        // points down.
        return paint.top() + std::max(0.0, (paint.height() * 20 - 2 * window.height()) / 6) / 20;
    }
    // A control's client position.
    double x(double twips) const { return frameLeft() + twips / 20; }
    // The 650 twips put client coordinates below the band above the client area, the same 650 the
    // first test expects in the printed window height.
    double y(double twips) const { return frameTop() + (650 + twips) / 20; }
};

// The page rendered in grey levels, to see where lines are.
class Rendered {
public:
    // Renders only page 1 at Dpi, in grey, through pdftoppm.
    Rendered(const QString& pdf, const QString& prefix)
    {
        runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-f"),
                QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf, prefix});
        // pdftoppm adds its own suffix to the prefix, so the image is found by listing the files
        // that start with the prefix and end in .pgm.
        const QStringList made = QDir(QFileInfo(prefix).path())
                                     .entryList({QFileInfo(prefix).fileName() + QStringLiteral("*.pgm")});
        // Exactly one image is expected; with none, m_image stays null and the check below fails
        // too.
        EXPECT_EQ(made.size(), 1);
        if (!made.isEmpty())
            m_image.load(QFileInfo(prefix).path() + QLatin1Char('/') + made.first());
        EXPECT_FALSE(m_image.isNull());
    }

    // The share of points along the segment (in points) with a dark pixel within half a point.
    double darkAlong(QPointF from, QPointF to) const
    {
        // Samples sit at the middles of 40 equal parts, so neither end point is sampled exactly. A
        // share of 0.9 means 36 dark samples.
        constexpr int Samples = 40;
        int dark = 0;
        for (int i = 0; i < Samples; ++i) {
            const QPointF p = from + (to - from) * (i + 0.5) / Samples;
            dark += darkNear(p) ? 1 : 0;
        }
        return double(dark) / Samples;
    }

private:
    static constexpr int Dpi = 144;
    bool darkNear(QPointF pt) const
    {
        // 144 dpi is 2 pixels per point, so the point (100.3, 50) lands on pixel (200, 100). The 3
        // by 3 block around it reaches one pixel, half a point, each way.
        const int cx = int(pt.x() * Dpi / 72), cy = int(pt.y() * Dpi / 72);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint q(cx + dx, cy + dy);
                // Pixels off the image are skipped. A grey level below 160 on the 0 to 255 scale
                // counts as dark.
                if (m_image.valid(q) && qGray(m_image.pixel(q)) < 160)
                    return true;
            }
        return false;
    }
    QImage m_image;
};

using PrintFrm = PrintFixture;

TEST_F(PrintFrm, VisibleLabelsPicturesAndGridArePrintedWhereTheyAre)
{
    // Default window; the twip values below are that window's layout.
    TestWindow t({});
    QRectF paint;
    const QString file = print(t, &paint);
    const PdfContents pdf = readPdf(file);
    EXPECT_EQ(pdf.pages, 1);
    const Placement at {paint, gui::printedWindowSize(t.window.get())};
    EXPECT_DOUBLE_EQ(at.window.width(), 7200);
    // 6600 plus the 650 twip band Placement::y adds, less 80. The frame test draws the frame down
    // to h + 80.
    EXPECT_DOUBLE_EQ(at.window.height(), 6600 + 650 - 80);

    // What is not printed: hidden labels, buttons, edits, background and marked images; no
    // continuation.
    const QString text = pdf.allText();
    // None of these may print, and the ampersand label must print as "A&B" exactly once.
    for (const char* absent : {"Hidden", "Button", "Edited", "FURTHER", "A&&B"})
        EXPECT_FALSE(text.contains(QLatin1String(absent))) << absent;
    EXPECT_EQ(text.count(QLatin1String("A&B")), 1);
    // The PDF may embed one image only, 32 by 16 pixels.
    EXPECT_EQ(pdfImages(file), QStringList {QStringLiteral("32x16")});

    // Which side of a printed word stands for the control's anchor, matching how the label is
    // aligned.
    enum Edge { Left, Right, Centre };
    const struct {
        const char* word;
        Edge edge;
        double x; // twips: left edge, right edge or centre of the control
        double top;
    } labels[] = {
        {"Leftward", Left, 240, 120},
        {"Rightward", Right, 4560 + 2400, 120},
        {"Centred", Centre, 2400 + 1200, 480},
        {"Boxed", Left, 240, 480},
        {"A&B", Left, 5040, 480},
        {"Inner", Left, 240 + 120, 1200 + 60},
    };
    for (const auto& l : labels) {
        SCOPED_TRACE(l.word);
        const PdfWord w = pdf.one(QString::fromUtf8(l.word));
        // Example: "Centred" compares the middle of its word with at.x(3600), the centre of a
        // control at 2400 that is 2400 wide.
        const double x = l.edge == Left ? w.xMin : l.edge == Right ? w.xMax : (w.xMin + w.xMax) / 2;
        EXPECT_NEAR(x, at.x(l.x), 1.0);
        // The word's top is compared with the control's top, with 1.5 points of slack against 1
        // point across.
        EXPECT_NEAR(w.yMin, at.y(l.top), 1.5);
        // 8 point labels print at 9 points.
        EXPECT_NEAR(w.height(), pdf.one(QStringLiteral("Leftward")).height(), 0.2);
    }
    const PdfWord caption = pdf.one(QStringLiteral("PrintTest"));
    EXPECT_NEAR((caption.xMin + caption.xMax) / 2, at.x(3600), 1.0);
    // 325 twips is the caption band (the frame test finds its line at y 325), so its middle is 325
    // / 40 = 8.125 points below the frame top.
    EXPECT_NEAR((caption.yMin + caption.yMax) / 2, at.frameTop() + 325.0 / 40, 1.5);
    // The caption prints smaller than the labels.
    EXPECT_LT(caption.height(), pdf.one(QStringLiteral("Leftward")).height());

    // The grid: header and 18 rows, a nineteenth of the grid height apart; columns 0-3 and 6
    // centred, 4 and 5 right-aligned one blank from the edge.
    for (int c = 0; c < 7; ++c) {
        SCOPED_TRACE(c);
        // Each column is 960 twips wide. Example: column 4 spans GridLeft + 3840 to GridLeft +
        // 4800, with its centre 480 twips in.
        const double left = TestWindow::GridLeft + c * 960;
        const double centre = at.x(left + 480), right = at.x(left + 960);
        for (int row = 0; row <= 18; ++row) {
            const PdfWord w = pdf.one(row == 0 ? QStringLiteral("H%1").arg(c) : TestWindow::cell(row, c));
            // Rows are 240 twips (12 points) apart, measured from the header's top, so row 18 sits
            // 216 points below H0.
            EXPECT_NEAR(w.yMin - pdf.one(QStringLiteral("H0")).yMin, row * 240.0 / 20, 0.2) << row;
            if (c == 4 || c == 5) {
                // Right-aligned cells must end between 1 and 4 points inside the column's right
                // edge.
                EXPECT_GT(right - w.xMax, 1.0) << row;
                EXPECT_LT(right - w.xMax, 4.0) << row;
            } else {
                EXPECT_NEAR((w.xMin + w.xMax) / 2, centre, 2.0) << row;
            }
        }
    }
    // Looser than the spacing check: this compares the header text's top with the grid's top edge.
    EXPECT_NEAR(pdf.one(QStringLiteral("H0")).yMin, at.y(TestWindow::GridTop), 4.0);
}

// A centred comment wider than its cell is printed smaller so that it fits; one too long even then
// starts at its cell's left line and never runs into the value before it.
TEST_F(PrintFrm, TextsWiderThanTheirCellStayInsideIt)
{
    // Row 0 column 6 gets a word that only fits once shrunk, and row 1 a word too long even then.
    TestWindow t({});
    const QString fits = QStringLiteral("Nachkaufzusage");
    const QString tooLong = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    t.grid->item(0, 6)->setText(fits);
    t.grid->item(1, 6)->setText(tooLong);
    QRectF paint;
    const QString file = print(t, &paint);
    const PdfContents pdf = readPdf(file);
    const Placement at {paint, gui::printedWindowSize(t.window.get())};
    const double left = at.x(TestWindow::GridLeft + 6 * 960), right = at.x(TestWindow::GridLeft + 7 * 960);
    const PdfWord small = pdf.one(fits);
    EXPECT_GT(small.xMin, left);
    EXPECT_LT(small.xMax, right);
    // Cell (3, 6) keeps the normal size and serves as the reference.
    EXPECT_LT(small.height(), pdf.one(TestWindow::cell(3, 6)).height());
    EXPECT_GT(pdf.one(tooLong).xMin, left);
    // The too-long text starts within 3 points of its cell's left line rather than being centred
    // over it.
    EXPECT_LT(pdf.one(tooLong).xMin, left + 3);
    // The other cells keep their size and place.
    EXPECT_NEAR(pdf.one(TestWindow::cell(1, 5)).height(), pdf.one(TestWindow::cell(3, 6)).height(), 0.01);
}

TEST_F(PrintFrm, FrameCaptionBandLinesShapesAndGridRulesAreDrawn)
{
    TestWindow t({});
    QRectF paint;
    const QString file = print(t, &paint);
    const Placement at {paint, gui::printedWindowSize(t.window.get())};
    // The page is rasterized once, and every segment below is sampled on it.
    const Rendered page(file, path(QStringLiteral("page")));
    const double w = at.window.width(), h = at.window.height();
    const double top = at.frameTop(), left = at.frameLeft();
    // Frame coordinates count twips from the frame's top left corner; client coordinates go
    // through Placement::y and its 650 twip offset.
    const auto frame = [&](double x, double y) { return QPointF(left + x / 20, top + y / 20); };
    const auto client = [&](double x, double y) { return QPointF(at.x(x), at.y(y)); };
    // Rows are drawn at GridTop + n * 240, so the rule under row 9 lies ten steps down, counting
    // the header.
    const double gridBottom = TestWindow::GridTop + TestWindow::GridHeight;
    const struct {
        const char* name;
        QPointF from, to;
        bool drawn;
    } segments[] = {
        {"frame top", frame(0, 0), frame(w, 0), true},
        {"frame bottom", frame(0, h + 80), frame(w, h + 80), true},
        {"frame left", frame(0, 0), frame(0, h + 80), true},
        {"frame right", frame(w, 0), frame(w, h + 80), true},
        {"caption band", frame(0, 325), frame(w, 325), true},
        {"line control", client(240, 1095), client(6960, 1095), true},
        {"shape top", client(6000, 1200), client(6960, 1200), true},
        {"shape left", client(6000, 1200), client(6000, 1680), true},
        {"panel frame bottom", client(3000, 1560), client(3600, 1560), true},
        {"label border", client(240, 480), client(240, 780), true},
        {"grid top", client(240, TestWindow::GridTop), client(6960, TestWindow::GridTop), true},
        {"grid bottom", client(240, gridBottom), client(6960, gridBottom), true},
        {"rule after column 0", client(1200, TestWindow::GridTop), client(1200, gridBottom), true},
        {"rule under row 9", client(240, TestWindow::GridTop + 10 * 240),
            client(6960, TestWindow::GridTop + 10 * 240), true},
        {"no border on a plain label", client(6840, 480), client(6840, 720), false},
        {"nothing between the labels", client(2700, 420), client(4400, 420), false},
        {"no edit box", client(3720, 720), client(3720, 1020), false},
    };
    // A drawn line must darken more than 90 % of its samples, and blank paper must stay under 10
    // %.
    for (const auto& s : segments) {
        const double share = page.darkAlong(s.from, s.to);
        if (s.drawn)
            EXPECT_GT(share, 0.9) << s.name;
        else
            EXPECT_LT(share, 0.1) << s.name;
    }
}

TEST_F(PrintFrm, WindowWiderThanThePageIsCentredAndCut)
{
    // 15000 twips (750 points) is wider than the printable area.
    TestWindow t({.width = 15000});
    QRectF paint;
    const PdfContents pdf = readPdf(print(t, &paint));
    const Placement at {paint, gui::printedWindowSize(t.window.get())};
    // The frame starts left of the area's edge; its left part is cut off.
    EXPECT_LT(at.frameLeft(), 0);
    const PdfWord caption = pdf.one(QStringLiteral("PrintTest"));
    EXPECT_NEAR((caption.xMin + caption.xMax) / 2, paint.center().x(), 1.0);
    // Controls keep their offset from the frame even when part of it is off the paper.
    EXPECT_NEAR(pdf.one(QStringLiteral("Rightward")).xMax, at.x(6960), 1.0);
}

TEST_F(PrintFrm, MainWindowPrintsItsClientAreaWithoutTheMenu)
{
    // A main window with a menu bar and a 6000 by 3000 twip central widget.
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Mainly"));
    w.menuBar()->addMenu(QStringLiteral("Menuitem"));
    auto* client = new QWidget;
    w.setCentralWidget(client);
    client->setFixedSize(gui::twipsRect(client, 0, 0, 6000, 3000).size());
    auto* lbl = new QLabel(QStringLiteral("Client"), client);
    lbl->setGeometry(gui::twipsRect(client, 600, 300, 2400, 240));
    // adjustSize fits the window around the fixed-size client before printing.
    w.adjustSize();

    QPrinter printer(QPrinter::HighResolution);
    setUpPdf(printer, path(QStringLiteral("main.pdf")));
    const QRectF paint = printer.pageLayout().paintRect(QPageLayout::Point);
    // The QPainter constructor begins painting on the printer before PrintFrm is called.
    QPainter painter(&printer);
    ASSERT_TRUE(gui::PrintFrm(state, &w, printer, painter));
    const PdfContents pdf = readPdf(path(QStringLiteral("main.pdf")));
    EXPECT_FALSE(pdf.allText().contains(QLatin1String("Menuitem")));
    const Placement at {paint, gui::printedWindowSize(&w)};
    // The printed width is the client's 6000 twips, so the menu bar adds nothing to the placement.
    EXPECT_DOUBLE_EQ(at.window.width(), 6000);
    EXPECT_NEAR(pdf.one(QStringLiteral("Client")).xMin, at.x(600), 1.0);
    EXPECT_NEAR(pdf.one(QStringLiteral("Client")).yMin, at.y(300), 1.5);
}

TEST_F(PrintFrm, ErrorIsReportedAndTheDocumentEnded)
{
    // Each row fails in a different way. Either the painter cannot begin because the output
    // directory does not exist, or no window is given.
    TestWindow t({});
    const struct {
        const char* name;
        bool begin;
        QWidget* window;
        const char* message;
    } rows[] = {
        {"printer could not start", false, t.window.get(), "Sub_PrintFrm:  Error 482,  'Printer error'"},
        {"no window", true, nullptr,
            "Sub_PrintFrm:  Error 91,  'Object variable or With block variable not set'"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Messages are cleared for each row, so each row must show exactly one.
        dialogs.clear();
        QPrinter printer(QPrinter::HighResolution);
        setUpPdf(
            printer, r.begin ? path(QStringLiteral("e.pdf")) : path(QStringLiteral("missing/dir/e.pdf")));
        QPainter painter;
        if (r.begin)
            ASSERT_TRUE(painter.begin(&printer));
        else
            ASSERT_FALSE(painter.begin(&printer));
        EXPECT_FALSE(gui::PrintFrm(state, r.window, printer, painter));
        // Even on failure, PrintFrm must leave the painter inactive, ending the document if it was
        // begun.
        EXPECT_FALSE(painter.isActive());
        ASSERT_EQ(dialogs.shown.size(), 1);
        EXPECT_EQ(dialogs.shown[0].text, QString::fromUtf8(r.message));
        EXPECT_EQ(dialogs.shown[0].icon, Icon::Exclamation);
    }
}

using PrintContinuation = PrintFixture;

TEST_F(PrintContinuation, RowsAfterTheEighteenthFollowUnderNumberedHeadings)
{
    // With 6600 twips the heading "(1)" fits on page 1 under the window; with 11400 it moves to
    // page 2. With 90 rows, three pages are needed and the heading starts on page 1.
    const struct {
        const char* name;
        double windowHeight;
        int rows;
        int pages;
        int firstContinuationPage; // the sheet the heading "(1)" is on
    } cases[] = {
        {"room below the window", 6600, 25, 1, 1},
        {"no room below the window", 11400, 25, 2, 2},
        {"long card", 6600, 90, 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWindow t({.height = c.windowHeight, .rows = c.rows});
        const PdfContents pdf
            = readPdf(print(t, nullptr, QString::fromUtf8(c.name) + QStringLiteral(".pdf")));
        ASSERT_EQ(pdf.pages, c.pages);

        // Every row once, in order: rows 1-18 in the window's grid, the others under the heading of
        // their page, one heading per page numbered from 1.
        QList<PdfWord> firstColumn;
        for (int row = 1; row <= c.rows; ++row)
            firstColumn << pdf.one(TestWindow::cell(row, 0));
        for (int row = 1; row <= 18; ++row)
            EXPECT_EQ(firstColumn[row - 1].page, 1) << row;
        for (int page = c.firstContinuationPage; page <= c.pages; ++page) {
            // Headings are numbered per page from the first continuation page. Example: the long
            // card's page 3 gets "(3)".
            const int number = page - c.firstContinuationPage + 1;
            const QString heading = QStringLiteral("TITLE -- FURTHER ENTRIES (%1):").arg(number);
            EXPECT_EQ(pdf.pageTexts[page - 1].count(heading), 1) << heading.toStdString();
            // Each numbered heading must appear once on its page and once in the whole document.
            EXPECT_EQ(pdf.allText().count(heading), 1) << heading.toStdString();
            const PdfWord h = pdf.one(QStringLiteral("(%1):").arg(number));
            EXPECT_EQ(h.page, page);
            // The header row repeats under each heading.
            const auto headers = pdf.find(QStringLiteral("H6"));
            // Exactly one H6 below the heading on this page, so the header row is repeated once
            // per heading.
            EXPECT_EQ(std::count_if(headers.begin(), headers.end(),
                          [&](const PdfWord& w) { return w.page == page && w.yMin > h.yMax; }),
                1);
            for (int row = 19; row <= c.rows; ++row) {
                // Only the continuation rows that landed on this page must lie below its heading.
                if (firstColumn[row - 1].page == page) {
                    EXPECT_GT(firstColumn[row - 1].yMin, h.yMax) << row;
                }
            }
        }
        EXPECT_EQ(
            pdf.allText().count(QLatin1String("FURTHER ENTRIES")), c.pages - c.firstContinuationPage + 1);
        // Rows go in order: a later page, or the same page further down.
        for (int row = 2; row <= c.rows; ++row) {
            const PdfWord &a = firstColumn[row - 2], &b = firstColumn[row - 1];
            EXPECT_TRUE(b.page > a.page || (b.page == a.page && b.yMin > a.yMin)) << row;
        }
        // Rows stop above the bottom sixth of the page.
        for (const PdfWord& w : firstColumn)
            EXPECT_LT(w.yMax, 0.85 * pdf.pageHeight) << w.text.toStdString();
        // Each row's cells on one line, in column order.
        for (int row = 19; row <= c.rows; ++row)
            for (int col = 1; col < 7; ++col) {
                // Continuation cells go left to right on one line, within half a point of each
                // other vertically.
                const PdfWord a = pdf.one(TestWindow::cell(row, col - 1)),
                              b = pdf.one(TestWindow::cell(row, col));
                EXPECT_EQ(b.page, a.page);
                EXPECT_NEAR(b.yMin, a.yMin, 0.5);
                EXPECT_GT(b.xMin, a.xMax);
            }
    }
}

TEST_F(PrintContinuation, WideGridShrinksTheFontUntilTheTableFits)
{
    const struct {
        const char* name;
        double columnWidth;
        bool smaller;
        // 3600 twip columns leave only columns 0 and 1 visible in the window's grid.
        int lastColumnInWindow; // columns scrolled out of the grid are not printed with the window
    } cases[] = {
        {"fits", 960, false, 6},
        {"twice the page width", 3600, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // 20 rows, so rows 19 and 20 go to a continuation.
        TestWindow t({.rows = 20, .columnWidth = c.columnWidth});
        QRectF paint;
        const PdfContents pdf = readPdf(print(t, &paint, QString::fromUtf8(c.name) + QStringLiteral(".pdf")));
        for (int col = 0; col < 7; ++col)
            EXPECT_EQ(pdf.find(TestWindow::cell(1, col)).size(), col <= c.lastColumnInWindow ? 1 : 0) << col;
        const double windowText = pdf.one(TestWindow::cell(1, 0)).height();
        const double continuationText = pdf.one(TestWindow::cell(19, 0)).height();
        // The wide case must shrink to below 80 % of the window's text height; the narrow case
        // keeps it to within 0.1 points.
        if (c.smaller)
            EXPECT_LT(continuationText, 0.8 * windowText);
        else
            EXPECT_NEAR(continuationText, windowText, 0.1);
        // Every column of a continuation row lies on the paper, within 94 % of its width.
        const double left = pdf.one(TestWindow::cell(19, 0)).xMin;
        const double right = pdf.one(TestWindow::cell(19, 6)).xMax;
        // Half a point of slack on the left against the printable area's edge.
        EXPECT_GE(left, paint.left() - 0.5);
        EXPECT_LE(right, paint.right());
        EXPECT_LT(right - left, 0.94 * paint.width());
        // All cells of row 20 must share the page of row 19 and not break onto another sheet.
        for (int col = 0; col < 7; ++col)
            EXPECT_EQ(pdf.one(TestWindow::cell(20, col)).page, pdf.one(TestWindow::cell(19, 0)).page) << col;
    }
}

using PrintFontCheck = PrintFixture;

TEST_F(PrintFontCheck, EachMissingFontIsToldAndPrintingGoesOn)
{
    // The messages are expected in this order: Courier New first, then Arial.
    const QString courier = QStringLiteral("Printer font 'Courier New' not found. Using system font.");
    const QString arial = QStringLiteral("Printer font 'Arial' not found. Using system font.");
    const struct {
        const char* name;
        QStringList fonts;
        QStringList messages;
    } cases[] = {
        {"both there", {QStringLiteral("Courier New"), QStringLiteral("Arial")}, {}},
        {"Courier New missing", {QStringLiteral("Arial")}, {courier}},
        {"Arial missing", {QStringLiteral("Courier New"), QStringLiteral("Liberation Sans")}, {arial}},
        {"both missing", {QStringLiteral("arial"), QStringLiteral("Courier")}, {courier, arial}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The lambda replaces the printer's font list for the fontCheck calls made while printing.
        gui::setPrinterFontList([&] { return c.fonts; });
        dialogs.clear();
        TestWindow t({});
        const PdfContents pdf = readPdf(print(t, nullptr, QStringLiteral("fonts.pdf")));
        EXPECT_EQ(dialogs.texts(), c.messages);
        for (const auto& shown : dialogs.shown)
            EXPECT_EQ(shown.icon, Icon::Information);
        // Printing goes on after the messages, and the caption prints once.
        EXPECT_EQ(pdf.find(QStringLiteral("PrintTest")).size(), 1);
    }

    // Language 1 gives the German texts of the same messages.
    setLanguage(1);
    dialogs.clear();
    gui::setPrinterFontList([] { return QStringList(); });
    TestWindow t({});
    print(t, nullptr, QStringLiteral("german.pdf"));
    EXPECT_EQ(dialogs.texts(),
        (QStringList {QStringLiteral("Druckerfont 'Courier New' nicht gefunden. Verwende Systemfont."),
            QStringLiteral("Druckerfont 'Arial' nicht gefunden. Verwende Systemfont.")}));
}

TEST_F(PrintFontCheck, OnlyTheExactNameCounts)
{
    gui::setPrinterFontList([] {
        return QStringList {QStringLiteral("Arial"), QStringLiteral("Courier New")};
    });
    const struct {
        const char* name;
        bool found;
    } cases[] = {
        {"Arial", true},
        {"Courier New", true},
        {"arial", false},
        {"Arial Black", false},
        {"Courier", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gui::fontCheck(QString::fromUtf8(c.name)), c.found) << c.name;
}

TEST_F(PrintFontCheck, SystemListOffersTheNamesFontconfigMapsToMetricTwins)
{
    // An empty function leaves fontCheck with the system's list, so these results depend on the
    // fonts installed where the test runs.
    gui::setPrinterFontList({});
    // fonts-liberation is one of the packages the program needs.
    EXPECT_TRUE(gui::fontCheck(QStringLiteral("Arial")));
    EXPECT_TRUE(gui::fontCheck(QStringLiteral("Courier New")));
    EXPECT_FALSE(gui::fontCheck(QStringLiteral("No Such Font Family")));
}

} // namespace
