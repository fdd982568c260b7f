#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;

namespace nuvex {
struct AppState;
}

namespace nuvex::gui {

// The installed printers in the system's order, and the system's default printer (empty: none).
struct InstalledPrinters {
    QStringList names;
    QString defaultName;
};
// Where the printer list comes from; replaceable in tests. An empty function restores QPrinterInfo.
void setInstalledPrinters(std::function<InstalledPrinters()> source);
InstalledPrinters installedPrinters();

// The program's current print target: a printer's name, or empty for a PDF file. Until a choice is
// made it is the system's default printer; a choice holds for the rest of the run.
QString currentPrinter();
// Forgets the choice and the last PDF file name.
void resetPrintTarget();

// The printer selection: the installed printers plus a "PDF file" entry (always last), so printing
// works without a printer and every print-out can be saved as PDF. The close box and ESC cancel.
class frmSelPr : public QDialog {
    Q_OBJECT
public:
    explicit frmSelPr(QWidget* parent = nullptr);

    // The entry chosen in Combo1: a printer's name, or empty for the PDF file.
    QString chosenPrinter() const;
    bool pdfChosen() const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QLabel* m_lblSelPr = nullptr;
    QComboBox* m_combo = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdAbb = nullptr;
};

// Shows frmSelPr modally over `parent`. On OK sets `printer` up for the chosen target (for the PDF
// target it asks for the file name through s.dialogs->chooseFile(FileChoice::Save, ...), and an
// empty answer counts as cancelled) and returns true; Cancel, ESC and the close box return false.
bool selectPrinter(AppState& s, QPrinter& printer, QWidget* parent);

} // namespace nuvex::gui
