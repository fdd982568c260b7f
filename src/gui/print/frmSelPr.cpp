/*
 * Keeps the run-wide print target and shows the printer selection dialog that changes it. A
 * function-local static PrintTarget holds the chosen printer (unset until the first accepted
 * choice), the last PDF file name and an optional replacement for the system printer list.
 * installedPrinters and currentPrinter read that state, and resetPrintTarget clears the choice and
 * the file name. selectPrinter runs frmSelPr modally and stores the choice. It then sets the
 * QPrinter up either for the named native printer or, after a save dialog, a refusal check and an
 * overwrite question, for an A4 portrait PDF file.
 */
#include "gui/print/frmSelPr.h"

#include "core/AppState.h"
#include "core/portfolio/OutputTarget.h"
#include "core/text/Texts.h"
#include "gui/ui/Twips.h"
#include "gui/ui/WindowHelpers.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

#include <optional>

namespace nuvex::gui {

namespace {

// The print module's setting for the whole run: the chosen target (unset: the system default).
struct PrintTarget {
    // Set only by selectPrinter after OK. An empty string here means the PDF entry was chosen,
    // while unset means no choice yet, so currentPrinter falls back to the system default.
    std::optional<QString> printer;
    // Offered as the starting name in the PDF save dialog. It is updated only after a file has
    // passed the refusal and overwrite checks.
    QString lastPdfFile;
    std::function<InstalledPrinters()> source;
};

PrintTarget& target()
{
    // Built on first use and shared by every caller for the rest of the run.
    static PrintTarget t;
    return t;
}

InstalledPrinters systemPrinters()
{
    return {QPrinterInfo::availablePrinterNames(), QPrinterInfo::defaultPrinterName()};
}

void setListColour(QWidget* w, const QColor& c)
{
    // A drop-down list paints its closed box with Button, its open list with Base.
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, c);
    pal.setColor(QPalette::Button, c);
    w->setPalette(pal);
}

} // namespace

void setInstalledPrinters(std::function<InstalledPrinters()> source)
{
    target().source = std::move(source);
}

InstalledPrinters installedPrinters()
{
    // An empty source function counts as unset, so QPrinterInfo is asked instead.
    return target().source ? target().source() : systemPrinters();
}

QString currentPrinter()
{
    if (target().printer)
        return *target().printer;
    const InstalledPrinters p = installedPrinters();
    // The system default counts only if it is among the installed names. For example, a default
    // "Office" missing from names gives an empty result, which the dialog shows as the PDF entry.
    return p.names.contains(p.defaultName) ? p.defaultName : QString();
}

void resetPrintTarget()
{
    target().printer.reset();
    target().lastPdfFile.clear();
}

frmSelPr::frmSelPr(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelPr"));
    setWindowTitle(tx("Nuvex-Select Printer"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    setFont(shellFont());
    setFixedSize(twipsRect(this, 0, 0, 5160, 2040).size());

    m_lblSelPr = new QLabel(tx("Please select / confirm printer:"), this);
    m_lblSelPr->setObjectName(QStringLiteral("lblSelPr"));
    m_lblSelPr->setGeometry(twipsRect(this, 240, 240, 4680, 255));

    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("Combo1"));
    m_combo->setGeometry(twipsRect(this, 240, 600, 4680, 315));
    const InstalledPrinters installed = installedPrinters();
    m_combo->addItems(installed.names);
    m_combo->addItem(tx("PDF file") + QStringLiteral(" ..."));
    const QString current = currentPrinter();
    // indexOf gives -1 for a name that is no longer installed.
    const int at = current.isEmpty() ? -1 : installed.names.indexOf(current);
    // A current printer that has gone away falls back to the PDF file, never to an arbitrary printer.
    m_combo->setCurrentIndex(at >= 0 ? at : m_combo->count() - 1);
    // White while unfocused; eventFilter switches to Yellow on focus in and back on focus out.
    setListColour(m_combo, White);
    m_combo->installEventFilter(this);

    m_cmdOK = new QPushButton(tx("OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setGeometry(twipsRect(this, 1200, 1320, 1215, 375));
    m_cmdOK->setDefault(true);
    m_cmdAbb = new QPushButton(tx("Cancel"), this);
    m_cmdAbb->setObjectName(QStringLiteral("cmdAbb"));
    m_cmdAbb->setGeometry(twipsRect(this, 2760, 1320, 1215, 375));
    m_cmdAbb->setAutoDefault(false);
    connect(m_cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cmdAbb, &QPushButton::clicked, this, &QDialog::reject);

    m_combo->setFocus(Qt::OtherFocusReason);
    placeWindow(this);
}

bool frmSelPr::pdfChosen() const
{
    // The PDF entry is always appended last, so the last index identifies it whatever the printer
    // count; with no printers installed it is index 0.
    return m_combo->currentIndex() == m_combo->count() - 1;
}

QString frmSelPr::chosenPrinter() const
{
    return pdfChosen() ? QString() : m_combo->currentText();
}

bool frmSelPr::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_combo) {
        if (e->type() == QEvent::FocusIn)
            setListColour(m_combo, Yellow);
        else if (e->type() == QEvent::FocusOut)
            setListColour(m_combo, White);
    }
    // Every event is passed on: the filter only recolours and never consumes.
    return QDialog::eventFilter(watched, e);
}

bool selectPrinter(AppState& s, QPrinter& printer, QWidget* parent)
{
    frmSelPr dlg(parent);
    // QDialog treats the close box like ESC: rejected, so nothing is printed.
    if (dlg.exec() != QDialog::Accepted)
        return false;
    // Stored before the PDF steps, so a PDF file dialog that is cancelled or refused still leaves
    // the PDF entry as the current target.
    target().printer = dlg.chosenPrinter();
    if (!dlg.pdfChosen()) {
        // Clearing the file name and restoring the native format undoes an earlier PDF setup on
        // the same QPrinter before the printer name is set.
        printer.setOutputFileName(QString());
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(dlg.chosenPrinter());
        return true;
    }
    // lastPdfFile is empty until the first accepted PDF file, so the dialog starts without a name
    // the first time.
    const QString file = s.dialogs->chooseFile(FileChoice::Save, tx("Print to PDF File"),
        tx("PDF Files (*.pdf)|*.pdf|All Files (*.*)|*.*"), target().lastPdfFile);
    if (file.isEmpty())
        return false;
    // A print-out never replaces a portfolio, the open one or any other.
    if (const QString refused = outputRefusal(file, s.portfolio.filePath); !refused.isEmpty()) {
        s.dialogs->message(refused, Icon::Exclamation);
        return false;
    }
    // The file dialog leaves overwriting to its caller.
    if (QFileInfo::exists(file)
        && s.dialogs->ask(file + QLatin1Char('\n') + tx("This file already exists. Replace it?"),
               Buttons::YesNo, Icon::Question, Answer::No)
            != Answer::Yes)
        return false;
    target().lastPdfFile = file;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    // Every PDF gets A4 portrait, whatever page setup the QPrinter had before.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    return true;
}

} // namespace nuvex::gui
