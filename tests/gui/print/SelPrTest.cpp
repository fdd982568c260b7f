/*
 * Tests the printer selection dialog that gui::selectPrinter opens. The SelPr fixture substitutes
 * the list of installed printers and resets the remembered print target around each test. choose()
 * queues a zero timer that finds the modal dialog, records its list and selection, and runs an
 * action on it; a dialog the action leaves open is closed and counted as a failure. The file
 * dialog and message boxes are answered from the fixture's dialogs queue. The tests then check the
 * dialog's texts, the printer's output file and page setup, and what gui::currentPrinter reports
 * afterwards.
 */
#include "PrintFixture.h"

#include "core/portfolio/FileBuilder.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

using namespace nuvex;
using namespace nuvex::test;

namespace {

void click(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton);
}

// A key typed into the dialog's focus widget; what it leaves alone goes on to the dialog.
void type(QWidget* dlg, Qt::Key key)
{
    // A key goes to the focus widget when there is one, or else to the dialog itself.
    QTest::keyClick(dlg->focusWidget() ? dlg->focusWidget() : dlg, key);
}

template <typename T> T* part(QWidget* dlg, const char* name)
{
    // Finds the child by object name. When it is missing, a failure is recorded and null is
    // returned.
    auto* w = dlg->findChild<T*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

QByteArray readAll(const QString& file)
{
    QFile f(file);
    // A file that cannot be read gives an empty array, so the content comparison fails instead of
    // the test breaking off.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList entries(QComboBox* c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}

class SelPr : public PrintFixture {
protected:
    SelPr()
    {
        // The print target outlives a dialog, so each test starts from a reset target.
        gui::resetPrintTarget();
        // Office and Lab, with Lab as the default.
        usePrinters({QStringLiteral("Office"), QStringLiteral("Lab")}, QStringLiteral("Lab"));
    }
    ~SelPr() override
    {
        // Takes away the substitute list and the chosen target, so later tests see neither.
        gui::setInstalledPrinters({});
        gui::resetPrintTarget();
    }

    void usePrinters(QStringList names, QString defaultName)
    {
        // Captured by value, since the function is called after usePrinters returns.
        gui::setInstalledPrinters([=] { return gui::InstalledPrinters {names, defaultName}; });
    }

    // Runs selectPrinter with `act` working the dialog once it is up; `seen` gets what it showed.
    bool choose(QPrinter& printer, const std::function<void(QWidget*)>& act, QStringList* seen = nullptr,
        QString* selected = nullptr)
    {
        bool ran = false;
        // Queued before the call, because selectPrinter does not return while the modal dialog is
        // open; the zero timer runs from the dialog's event loop.
        QTimer::singleShot(0, [&] {
            QWidget* dlg = QApplication::activeModalWidget();
            // An ASSERT here only leaves the lambda; the missing dialog then shows as ran staying
            // false.
            ASSERT_NE(dlg, nullptr);
            ASSERT_EQ(dlg->objectName(), QStringLiteral("frmSelPr"));
            auto* combo = part<QComboBox>(dlg, "Combo1");
            if (seen)
                *seen = entries(combo);
            if (selected)
                *selected = combo->currentText();
            // Set before the action, so an action that fails still counts as having found the
            // dialog.
            ran = true;
            act(dlg);
            // A dialog left open would hang the test; close it as a failure.
            if (QApplication::activeModalWidget() == dlg) {
                ADD_FAILURE() << "dialog still open";
                dlg->close();
            }
        });
        // No parent widget is given.
        const bool ok = gui::selectPrinter(state, printer, nullptr);
        EXPECT_TRUE(ran);
        return ok;
    }
};

const auto pickPdfAndOk = [](QWidget* dlg) {
    // End selects the last entry, the PDF file item that always follows the printers.
    type(dlg, Qt::Key_End);
    click(part<QPushButton>(dlg, "cmdOK"));
};

TEST_F(SelPr, ShowsTheInstalledPrintersAndThePdfFileWithTheCurrentOneSelected)
{
    const struct {
        const char* name;
        QStringList printers;
        QString defaultPrinter;
        QString selected;
    } cases[] = {
        {"default printer", {QStringLiteral("Office"), QStringLiteral("Lab")}, QStringLiteral("Lab"),
            QStringLiteral("Lab")},
        {"no default", {QStringLiteral("Office")}, QString(), QStringLiteral("PDF file ...")},
        {"no printer installed", {}, QString(), QStringLiteral("PDF file ...")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        usePrinters(c.printers, c.defaultPrinter);
        QPrinter printer;
        QStringList seen;
        QString selected;
        QStringList texts;
        const bool ok = choose(
            printer,
            [&](QWidget* dlg) {
                texts << dlg->windowTitle() << part<QLabel>(dlg, "lblSelPr")->text()
                      << part<QPushButton>(dlg, "cmdOK")->text() << part<QPushButton>(dlg, "cmdAbb")->text();
                click(part<QPushButton>(dlg, "cmdAbb"));
            },
            &seen, &selected);
        EXPECT_FALSE(ok);
        // The list shows the printers in the given order, followed by the PDF entry.
        EXPECT_EQ(seen, c.printers + QStringList {QStringLiteral("PDF file ...")});
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(texts,
            (QStringList {QStringLiteral("Nuvex-Select Printer"),
                QStringLiteral("Please select / confirm printer:"), QStringLiteral("OK"),
                QStringLiteral("Cancel")}));
    }

    // The same dialog in German, closed with Esc.
    setLanguage(1);
    QPrinter printer;
    QStringList seen, texts;
    choose(
        printer,
        [&](QWidget* dlg) {
            texts << dlg->windowTitle() << part<QLabel>(dlg, "lblSelPr")->text()
                  << part<QPushButton>(dlg, "cmdAbb")->text();
            type(dlg, Qt::Key_Escape);
        },
        &seen);
    EXPECT_EQ(seen.last(), QStringLiteral("PDF-Datei ..."));
    EXPECT_EQ(texts,
        (QStringList {QString::fromUtf8("Nuvex-Drucker auswählen"),
            QString::fromUtf8("Bitte Drucker auswählen / bestätigen:"), QStringLiteral("Abbrechen")}));
}

TEST_F(SelPr, CancelEscAndTheCloseBoxPrintNothing)
{
    const struct {
        const char* name;
        void (*act)(QWidget*);
    } ways[] = {
        {"Cancel", [](QWidget* dlg) { click(part<QPushButton>(dlg, "cmdAbb")); }},
        {"ESC", [](QWidget* dlg) { type(dlg, Qt::Key_Escape); }},
        {"close box",
            [](QWidget* dlg) {
                // A close event, as the window's close box sends.
                QCloseEvent e;
                QApplication::sendEvent(dlg, &e);
            }},
        {"PDF chosen, then ESC",
            [](QWidget* dlg) {
                // Selecting the PDF entry without confirming it must not open the file dialog.
                type(dlg, Qt::Key_End);
                type(dlg, Qt::Key_Escape);
            }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.name);
        dialogs.clear();
        // A file name is queued that the file dialog would use, so any use of it would show.
        dialogs.files.push_back(path(QStringLiteral("never.pdf")));
        QPrinter printer;
        EXPECT_FALSE(choose(printer, w.act));
        EXPECT_TRUE(dialogs.fileDialogTitles.isEmpty());
        EXPECT_TRUE(printer.outputFileName().isEmpty());
        // The target stays at the default "Lab".
        EXPECT_EQ(gui::currentPrinter(), QStringLiteral("Lab"));
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("never.pdf"))));
    }
}

TEST_F(SelPr, PdfFileTargetAsksForTheFileName)
{
    const QString existing = path(QStringLiteral("old.pdf"));
    {
        // An existing file, so the replace question can be asked.
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    const struct {
        const char* name;
        QString answer;
        std::optional<Answer> replace;
        bool ok;
    } cases[] = {
        {"new file", path(QStringLiteral("card.pdf")), std::nullopt, true},
        {"file dialog cancelled", QString(), std::nullopt, false},
        {"existing file replaced", existing, Answer::Yes, true},
        {"existing file kept", existing, Answer::No, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        dialogs.files.push_back(c.answer);
        // A replace answer is queued only for the cases where that question should come.
        if (c.replace)
            dialogs.queue(*c.replace);
        QPrinter printer;
        const bool ok = choose(printer, pickPdfAndOk);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(dialogs.fileDialogTitles, QStringList {QStringLiteral("Print to PDF File")});
        // The only message is the replace question; a new file or a cancelled file dialog shows
        // none.
        EXPECT_EQ(dialogs.shown.size(), c.replace ? 1 : 0);
        EXPECT_EQ(printer.outputFileName(), ok ? c.answer : QString());
        // The choice of target holds even when no file was named.
        EXPECT_EQ(gui::currentPrinter(), QString());
        if (ok) {
            // A file that is accepted sets up A4 portrait PDF output.
            EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
            EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
            EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
        }
        // The next case starts again from Lab.
        gui::resetPrintTarget();
    }
}

TEST_F(SelPr, PdfFileTargetRefusesAPortfolio)
{
    const QString portfolio = path(QStringLiteral("p.nvx"));
    // A small portfolio file, with a copy under a .pdf name and a symbolic link to it.
    FileBuilder::format3().card({"A"}, {purchase(2, 1, 1, 2001, -20)}).writeTo(portfolio);
    const QString other = path(QStringLiteral("other.pdf"));
    ASSERT_TRUE(QFile::copy(portfolio, other));
    const QString link = path(QStringLiteral("link.pdf"));
    ASSERT_TRUE(QFile::link(portfolio, link));
    const QByteArray bytes = readAll(portfolio);
    // Marks p.nvx as the open portfolio, which the link also resolves to.
    state.portfolio.filePath = portfolio;

    const QString self = QStringLiteral("is the open portfolio file itself: no output is written onto it.");
    const QString any = QStringLiteral("is a Nuvex portfolio file: no output is written onto it.");
    const struct {
        const char* name;
        QString answer;
        QString says;
    } cases[] = {
        {"the open portfolio", portfolio, self},
        {"a link to it", link, self},
        {"another portfolio", other, any},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        dialogs.files.push_back(c.answer);
        // Were the replace question asked, this would answer it.
        dialogs.queue(Answer::Yes);
        QPrinter printer;
        EXPECT_FALSE(choose(printer, pickPdfAndOk));
        ASSERT_EQ(dialogs.shown.size(), 1);
        // A plain warning, not the replace question, so the queued Yes is never used.
        EXPECT_FALSE(dialogs.shown[0].question);
        EXPECT_EQ(dialogs.shown[0].icon, Icon::Exclamation);
        // The message is the chosen path, a line break, then why it is refused.
        EXPECT_EQ(dialogs.shown[0].text, c.answer + QLatin1Char('\n') + c.says);
        EXPECT_TRUE(printer.outputFileName().isEmpty());
        // The file must stay byte for byte unchanged.
        EXPECT_EQ(readAll(c.answer), bytes);
    }
}

TEST_F(SelPr, ChosenPdfFileReceivesThePrintOut)
{
    // Answers the file dialog with chosen.pdf.
    dialogs.files.push_back(path(QStringLiteral("chosen.pdf")));
    QPrinter printer(QPrinter::HighResolution);
    ASSERT_TRUE(choose(printer, pickPdfAndOk));
    TestWindow t({});
    QPainter painter(&printer);
    // The painter is begun on the printer after choose has set its output file.
    ASSERT_TRUE(gui::PrintFrm(state, t.window.get(), printer, painter));
    const PdfContents pdf = readPdf(path(QStringLiteral("chosen.pdf")));
    EXPECT_EQ(pdf.pages, 1);
    EXPECT_EQ(pdf.find(QStringLiteral("PrintTest")).size(), 1);
    // A4: 595 x 842 points.
    EXPECT_NEAR(pdf.pageWidth, 595, 1);
    EXPECT_NEAR(pdf.pageHeight, 842, 1);
}

TEST_F(SelPr, ChosenTargetStaysCurrentForLaterPrintOuts)
{
    QPrinter printer;
    QString selected;
    // Enter on the list confirms; Up from the default "Lab" picks "Office".
    EXPECT_TRUE(choose(printer, [](QWidget* dlg) {
        type(dlg, Qt::Key_Up);
        type(dlg, Qt::Key_Return);
    }));
    // The choice is remembered as the current printer.
    EXPECT_EQ(gui::currentPrinter(), QStringLiteral("Office"));
    EXPECT_FALSE(choose(
        printer, [](QWidget* dlg) { type(dlg, Qt::Key_Escape); }, nullptr, &selected));
    EXPECT_EQ(selected, QStringLiteral("Office"));

    dialogs.files.push_back(path(QStringLiteral("x.pdf")));
    // The PDF target is remembered the same way and preselected next time.
    EXPECT_TRUE(choose(printer, pickPdfAndOk));
    EXPECT_FALSE(choose(
        printer, [](QWidget* dlg) { type(dlg, Qt::Key_Escape); }, nullptr, &selected));
    EXPECT_EQ(selected, QStringLiteral("PDF file ..."));

    // A chosen printer that has gone away is not chosen silently.
    usePrinters({QStringLiteral("Lab")}, QStringLiteral("Lab"));
    // With only Lab installed, Home selects Lab.
    EXPECT_TRUE(choose(printer, [](QWidget* dlg) {
        type(dlg, Qt::Key_Home);
        click(part<QPushButton>(dlg, "cmdOK"));
    }));
    EXPECT_EQ(gui::currentPrinter(), QStringLiteral("Lab"));
    // Lab, the remembered printer, is now gone, so the dialog preselects the PDF entry instead of
    // the new default Office.
    usePrinters({QStringLiteral("Office")}, QStringLiteral("Office"));
    EXPECT_FALSE(choose(
        printer, [](QWidget* dlg) { type(dlg, Qt::Key_Escape); }, nullptr, &selected));
    EXPECT_EQ(selected, QStringLiteral("PDF file ..."));
}

} // namespace
