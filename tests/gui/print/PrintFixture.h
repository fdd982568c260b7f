/*
 * Builds a test window from twips positions and prints it to an A4 portrait PDF the way the card
 * editor does: PrintFrm draws the window, and printCardContinuation adds the grid rows when there
 * are more than 18. TestWindow owns its top-level widget through a unique_ptr, Qt parents own
 * every control below it, and grid is kept so print can read its row count and pass it on.
 * PrintFixture reports Arial and Courier New as installed printer fonts for each test and clears
 * that hook again afterwards. The returned file is read back with readPdf.
 */
#pragma once

#include "PdfReader.h"

#include "gui/print/PrintFrm.h"
#include "gui/print/frmSelPr.h"
#include "gui/ui/Twips.h"
#include "support/CoreFixture.h"

#include <QFrame>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>

#include <memory>

namespace nuvex::test {

// A window with one control of every kind the print knows, and some it leaves out. Positions in
// twips, multiples of 15 so they are whole pixels at 96 dpi.
struct TestWindow {
    // Deleting this widget deletes every control, since each one is created with it, or with one
    // of its children, as parent.
    std::unique_ptr<QWidget> window;
    QTableWidget* grid = nullptr;

    // At 96 dpi, 15 twips make one pixel, so the grid sits at 16, 120 and is 448 x 304 pixels: 19
    // rows of 240 twips.
    static constexpr double GridLeft = 240, GridTop = 1800, GridWidth = 6720, GridHeight = 19 * 240;

    struct Layout {
        // 7200 x 6600 twips is 480 x 440 pixels at 96 dpi; seven columns of 960 twips, 64 pixels
        // each, fill the grid's 448 pixels exactly.
        double width = 7200;
        double height = 6600;
        int rows = 18;
        double columnWidth = 960;
    };

    static QString cell(int row, int column)
    {
        // The row is padded to two digits, so cell(3, 5) gives "R03C5" and every PDF word names
        // its own cell.
        return QStringLiteral("R%1C%2").arg(row, 2, 10, QLatin1Char('0')).arg(column);
    }

    explicit TestWindow(const Layout& l)
        : window(std::make_unique<QWidget>())
    {
        QWidget* w = window.get();
        w->setWindowTitle(QStringLiteral("PrintTest"));
        // A fixed size from twips makes the printed window size the same on each run.
        w->setFixedSize(gui::twipsRect(w, 0, 0, l.width, l.height).size());
        const auto label = [&](const char* name, const char* text, double left, double top, double width,
                               double height, Qt::Alignment a, QWidget* parent = nullptr) {
            // Labels go on the window unless a parent is given; twipsRect converts with w's dpi,
            // and setGeometry places the result relative to the parent.
            auto* lbl = new QLabel(QString::fromUtf8(text), parent ? parent : w);
            lbl->setObjectName(QLatin1String(name));
            lbl->setGeometry(gui::twipsRect(w, left, top, width, height));
            lbl->setAlignment(a | Qt::AlignVCenter);
            return lbl;
        };
        auto* background = new QLabel(w);
        // Created first, so every control made later is drawn above this full-window grey picture.
        background->setObjectName(QStringLiteral("Anzeige1"));
        background->setGeometry(w->rect());
        QPixmap grey(w->size());
        grey.fill(Qt::lightGray);
        background->setPixmap(grey);

        label("lblLeft", "Leftward", 240, 120, 2400, 240, Qt::AlignLeft);
        label("lblRight", "Rightward", 4560, 120, 2400, 240, Qt::AlignRight);
        label("lblCentre", "Centred", 2400, 480, 2400, 240, Qt::AlignHCenter);
        label("lblBox", "Boxed", 240, 480, 1800, 300, Qt::AlignLeft)->setFrameShape(QFrame::Box);
        label("lblAmp", "A&&B", 5040, 480, 1800, 240, Qt::AlignLeft);
        // Hidden explicitly, so it stays hidden when the window is shown.
        label("lblHidden", "Hidden", 5040, 720, 1800, 240, Qt::AlignLeft)->hide();

        auto* button = new QPushButton(QStringLiteral("Button"), w);
        button->setGeometry(gui::twipsRect(w, 2400, 720, 1200, 360));
        auto* edit = new QLineEdit(QStringLiteral("Edited"), w);
        edit->setGeometry(gui::twipsRect(w, 3720, 720, 1200, 300));

        auto* line = new QFrame(w);
        line->setObjectName(QStringLiteral("Linie1"));
        line->setFrameShape(QFrame::HLine);
        line->setGeometry(gui::twipsRect(w, 240, 1080, 6720, 30));

        auto* shape = new QWidget(w);
        shape->setObjectName(QStringLiteral("Figur1"));
        // A plain QWidget marked only by this property, so on screen it draws no oval itself.
        shape->setProperty("nuvexShape", QStringLiteral("oval"));
        shape->setGeometry(gui::twipsRect(w, 6000, 1200, 960, 480));

        auto* panel = new QFrame(w);
        panel->setObjectName(QStringLiteral("Figur2"));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setGeometry(gui::twipsRect(w, 3000, 1320, 600, 240));

        auto* logo = new QLabel(w);
        logo->setObjectName(QStringLiteral("Logo"));
        logo->setProperty("nuvexImage", true);
        // 240 twips is 16 x 16 pixels at 96 dpi for an 8 x 8 pixmap.
        logo->setGeometry(gui::twipsRect(w, 3720, 1320, 240, 240));
        QPixmap green(8, 8);
        green.fill(Qt::green);
        logo->setPixmap(green);

        auto* box = new QWidget(w);
        // An unnamed container; its lblInner at 120, 60 twips lies at 360, 1260 twips in the
        // window.
        box->setGeometry(gui::twipsRect(w, 240, 1200, 2400, 480));
        label("lblInner", "Inner", 120, 60, 1200, 240, Qt::AlignLeft, box);

        auto* picture = new QLabel(w);
        picture->setObjectName(QStringLiteral("Bild1"));
        picture->setGeometry(gui::twipsRect(w, 4800, 1200, 960, 480));
        QPixmap red(32, 16);
        red.fill(Qt::red);
        picture->setPixmap(red);
        // The 32 x 16 pixmap sits top-left in a 64 x 32 pixel label, covering only part of it.
        picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);

        grid = new QTableWidget(l.rows, 7, w);
        grid->setObjectName(QStringLiteral("Grid1"));
        grid->setGeometry(gui::twipsRect(w, GridLeft, GridTop, GridWidth, GridHeight));
        grid->verticalHeader()->hide();
        QFont f(QStringLiteral("Arial"));
        f.setPointSize(8);
        grid->setFont(f);
        for (int c = 0; c < 7; ++c) {
            grid->setHorizontalHeaderItem(c, new QTableWidgetItem(QStringLiteral("H%1").arg(c)));
            grid->setColumnWidth(c, gui::twipsX(w, l.columnWidth));
            // Rows are filled from 1, so the first grid row shows "R01C0" through "R01C6".
            for (int r = 0; r < l.rows; ++r)
                grid->setItem(r, c, new QTableWidgetItem(cell(r + 1, c)));
        }
    }
};

class PrintFixture : public CoreFixture {
protected:
    PrintFixture()
    {
        // Arial and Courier New are the two fonts the card print reports as missing when the
        // printer font list lacks them.
        gui::setPrinterFontList([] {
            return QStringList {QStringLiteral("Arial"), QStringLiteral("Courier New")};
        });
    }
    ~PrintFixture() override { gui::setPrinterFontList({}); }

    static void setUpPdf(QPrinter& printer, const QString& file)
    {
        // A4 portrait keeps the page size the same for every test.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
    }

    // Prints the window as the card editor does: the window, and the continuation for more than 18
    // rows. Returns the file; `paintRect` gets the printable area in points.
    QString print(
        const TestWindow& t, QRectF* paintRect = nullptr, const QString& name = QStringLiteral("out.pdf"))
    {
        const QString file = path(name);
        // HighResolution paints at the printer's resolution instead of the screen's.
        QPrinter printer(QPrinter::HighResolution);
        setUpPdf(printer, file);
        if (paintRect)
            *paintRect = printer.pageLayout().paintRect(QPageLayout::Point);
        QPainter painter;
        EXPECT_TRUE(painter.begin(&printer));
        // More than 18 rows make a long card: with 19 rows the window is printed and then the
        // continuation.
        const bool longCard = t.grid->rowCount() > 18;
        EXPECT_TRUE(gui::PrintFrm(state, t.window.get(), printer, painter, longCard));
        if (longCard)
            gui::printCardContinuation(printer, painter, t.grid, QStringLiteral("TITLE -- FURTHER ENTRIES "),
                true, gui::printedWindowSize(t.window.get()).height());
        // The painter begun here is handed to the print calls, and they must have ended it by now.
        EXPECT_FALSE(painter.isActive());
        return file;
    }
};

} // namespace nuvex::test
