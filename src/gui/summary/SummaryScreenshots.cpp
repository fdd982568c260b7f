/*
 * Saves pictures of the summary window and the quotes window for one language, with the suffix
 * "-LANG" on every file name. The user's summary settings are set aside and replaced by defaults.
 * The summary is then opened over `main` and captured in five states: one column, printed to PDF,
 * two columns, with the info panel, and sorted with the sort field focused. Before each capture
 * the settings are changed and the window is rebuilt or toggled. The kept settings are then put
 * back, and each of the three quotes options is opened, chosen and captured in turn.
 */
#include "gui/summary/SummaryScreenshots.h"

#include "core/AppState.h"
#include "gui/quotes/frmGesT.h"
#include "gui/summary/frmAUe.h"
#include "gui/ui/WindowHelpers.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>

namespace nuvex::gui {


void saveSummaryScreenshots(AppState& s, QWidget* main, const QString& dir, const QString& lang)
{
    // The user's settings are copied first and written back once the summary closes, so the
    // pictures start from defaults without changing what is remembered.
    const SummarySettings kept = s.summary;
    const QString suffix = QLatin1Char('-') + lang;
    s.summary = SummarySettings {};
    s.summary.flexiChoice = {FlexiInvestment, 0};
    frmAUe* w = frmAUe::open(s, main);
    // A null window means the first build already closed it, so nothing is captured.
    if (!w)
        return;
    saveWindowPicture(w, dir, QStringLiteral("summary-one") + suffix);

    QPrinter printer(QPrinter::HighResolution);
    if (printToScreenshotPdf(printer, dir, QStringLiteral("summary-print") + suffix))
        w->printTo(printer);

    // The two column choices are set before toggling, so the rebuild inside toggleExpansion shows
    // both of them.
    s.summary.flexiChoice = {FlexiLastPurchase, FlexiInvestment};
    w->toggleExpansion();
    saveWindowPicture(w, dir, QStringLiteral("summary-two") + suffix);

    w->toggleInfo();
    saveWindowPicture(w, dir, QStringLiteral("summary-info") + suffix);

    // Sorted by the investment column, the sort column field being edited (the ruler shows).
    s.summary.sortColumn = 59;
    w->rebuild();
    if (auto* field = w->findChild<QLineEdit*>(QStringLiteral("txtsortcol"))) {
        w->activateWindow();
        QApplication::setActiveWindow(w);
        field->setFocus();
        // Lets the focus change paint, so the picture shows the field in its editing state with
        // the ruler.
        QCoreApplication::processEvents();
        saveWindowPicture(w, dir, QStringLiteral("summary-sorted") + suffix);
        w->listView()->setFocus();
        QCoreApplication::processEvents();
    }
    // The window closes with no callback; `main` is shown explicitly at the end.
    w->setOnClosed({});
    w->close();
    QCoreApplication::processEvents();
    s.summary = kept;

    for (int option = 1; option <= 3; ++option) {
        frmGesT* q = frmGesT::open(s, main);
        // A missing or disabled radio button is not clicked, so the picture shows whatever option
        // the window chose itself.
        if (auto* o = q->findChild<QRadioButton*>(QStringLiteral("opt%1").arg(option)); o && o->isEnabled())
            o->click();
        saveWindowPicture(q, dir, QStringLiteral("quotes-opt%1").arg(option) + suffix);
        q->close();
        QCoreApplication::processEvents();
    }
    main->show();
}

} // namespace nuvex::gui
