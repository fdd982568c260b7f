// A card printed to a PDF file through the printer selection, read back as text.
#include "CardEditorFixture.h"

#include "../print/PdfReader.h"
#include "gui/print/PrintFrm.h"
#include "gui/print/frmSelPr.h"

#include <QComboBox>
#include <QPushButton>

namespace nuvex::test {
namespace {

// Each test starts with an empty installed-printer list and a reset print target; the destructor
// also clears the font list, so a target or fonts chosen in one test never reach the next.
class CardPrint : public CardEditorFixture {
protected:
    CardPrint()
    {
        gui::setInstalledPrinters([] { return gui::InstalledPrinters {}; }); // no printer here
        gui::resetPrintTarget();
    }
    ~CardPrint() override
    {
        gui::setInstalledPrinters({});
        gui::resetPrintTarget();
        gui::setPrinterFontList({});
    }

    // Print Card, the PDF entry and OK chosen as a person would, the file name answered.
    QString printToPdf(const QString& name)
    {
        const QString pdf = path(name);
        // The queued name answers the file dialog the print opens, so the PDF lands in the test
        // directory.
        dialogs.files.push_back(pdf);
        // Queued before the trigger so that it runs inside the modal printer selection's event
        // loop; if no modal widget is open, the assertion ends only this lambda.
        QTimer::singleShot(0, [] {
            QWidget* dlg = QApplication::activeModalWidget();
            ASSERT_NE(dlg, nullptr);
            QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        });
        // The test relies on trigger() returning only once the selection and the print are done,
        // so the file can be read right away.
        action("mnuKd")->trigger();
        return pdf;
    }
};

// Entry i passes i + 1, 1 + i % 28, 1 + i / 28, 2021 and -10 * (i + 1), so entry 29 is the first
// with 2 as its third value, and the last of n entries carries the amount -10n the print test
// looks for.
std::vector<Slot> buys(int n)
{
    std::vector<Slot> out;
    for (int i = 0; i < n; ++i)
        out.push_back(purchase(float(i + 1), 1 + i % 28, 1 + i / 28, 2021, -10.0f * float(i + 1)));
    return out;
}

TEST_F(CardPrint, EighteenLinesFitTheWindowImageAndTheNineteenthIsContinued)
{
    const struct {
        int lines;
        bool continued;
    } rows[] = {{18, false}, {19, true}, {40, true}};
    // 18 lines stay in the window image, while 19 and 40 add the continuation heading; each round
    // opens its own file and closes the editor again.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.lines);
        openFile(FileBuilder::format3().card({"Printed Holdings AG"}, buys(r.lines)));
        openCard(19);
        const PdfContents pdf = readPdf(printToPdf(QStringLiteral("card%1.pdf").arg(r.lines)));
        const QString text = pdf.allText();
        EXPECT_TRUE(text.contains(QStringLiteral("Nuvex-Card - ") + pf)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Printed Holdings AG")));
        EXPECT_TRUE(text.contains(QStringLiteral("SHARES TOTAL:")));
        // The heading is the title as stored (26 characters) and the page counter.
        EXPECT_EQ(text.contains(QStringLiteral("Printed Holdings AG").leftJustified(26)
                      + QStringLiteral(" -- FURTHER ENTRIES (1):")),
            r.continued)
            << text.toStdString();
        // The last line's amount is on the paper, once.
        EXPECT_EQ(pdf.find(QStringLiteral("-%1.00").arg(10 * r.lines)).size(), 1);
        // The window is back as it was.
        EXPECT_TRUE(label("lblT0")->isVisible());
        EXPECT_TRUE(menu("mnuKb")->menuAction()->isEnabled());
        // The closed callback is cleared first, so closing between rounds runs no callback;
        // processEvents completes the close before the next file opens.
        editor->setOnClosed({});
        editor->close();
        QApplication::processEvents();
    }
}

TEST_F(CardPrint, MissingPrinterFontsAreReportedAndPrintingGoesOn)
{
    // Only "Some Other Font" is installed, so each of the two printer fonts gets its own message,
    // and printing still goes on.
    gui::setPrinterFontList([] { return QStringList {QStringLiteral("Some Other Font")}; });
    openFile(FileBuilder::format3().card({"Fonts"}, buys(2)));
    openCard(19);
    const PdfContents pdf = readPdf(printToPdf(QStringLiteral("fonts.pdf")));
    EXPECT_TRUE(dialogs.texts().contains(QStringLiteral("Printer font 'Courier New' not found. Using system font.")));
    EXPECT_TRUE(dialogs.texts().contains(QStringLiteral("Printer font 'Arial' not found. Using system font.")));
    EXPECT_TRUE(pdf.allText().contains(QStringLiteral("Fonts")));
}

TEST_F(CardPrint, ACancelledPrinterSelectionPrintsNothing)
{
    openFile(FileBuilder::format3().card({"Not printed"}, buys(2)));
    openCard(19);
    // As in printToPdf, queued before the trigger, but it presses cmdAbb.
    QTimer::singleShot(0, [] {
        QWidget* dlg = QApplication::activeModalWidget();
        ASSERT_NE(dlg, nullptr);
        QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("cmdAbb")), Qt::LeftButton);
    });
    action("mnuKd")->trigger();
    // No file dialog was shown and no PDF was written to the test directory.
    EXPECT_TRUE(dialogs.fileDialogTitles.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.pdf")}).isEmpty());
}

} // namespace
} // namespace nuvex::test
