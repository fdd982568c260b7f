/*
 * Opens the analysis windows one after another on the open portfolio and saves a picture of each,
 * plus PDF print-outs of the statistics and of the first view of each result. Each helper opens
 * its window, saves, closes it and then processes pending events, so the closed window is gone
 * before the next one opens. The analysis settings are changed along the way (mask, start date,
 * predefined analysis) and put back at the end, and the main window is shown again.
 */
#include "gui/analysis/AnalysisScreenshots.h"

#include "core/AppState.h"
#include "core/analysis/AnalysisDefinition.h"
#include "gui/analysis/frmAkSt.h"
#include "gui/analysis/frmGrDef.h"
#include "gui/analysis/frmGraph.h"
#include "gui/ui/WindowHelpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QPrinter>
#include <QRadioButton>

namespace nuvex::gui {

namespace {

void saveStatistics(AppState& s, QWidget* main, const QString& dir, const QString& suffix)
{
    // open runs the statistics to the end and returns null when the window was left (cancelled or
    // failed). Nothing is saved then.
    frmAkSt* w = frmAkSt::open(s, main);
    if (!w)
        return;
    saveWindowPicture(w, dir, QStringLiteral("stats") + suffix);
    QPrinter printer(QPrinter::HighResolution);
    // The print-out is made only when printToScreenshotPdf returns true.
    if (printToScreenshotPdf(printer, dir, QStringLiteral("stats-print") + suffix))
        w->printTo(printer);
    w->close();
    QCoreApplication::processEvents();
}

// The definition window as the main window's button opens it, then with "Custom" chosen.
void saveDefinition(
    AppState& s, QWidget* main, const QString& dir, bool timeDevelopment, const QString& suffix)
{
    // Only the time-development bit or no bit, together with the earliest start date, decides
    // which mode the definition window opens in.
    s.analysis.mask = timeDevelopment ? AnalysisBit::TimeDevelopment : 0;
    s.analysis.from = earliestDate();
    const QString mode
        = timeDevelopment ? QStringLiteral("definition-tdev") : QStringLiteral("definition-topten");
    frmGrDef* w = frmGrDef::open(s, main);
    saveWindowPicture(w, dir, mode + QStringLiteral("-predefined") + suffix);
    if (auto* custom = w->findChild<QRadioButton*>(QStringLiteral("optcus")))
        custom->click();
    saveWindowPicture(w, dir, mode + QStringLiteral("-custom") + suffix);
    w->cancel();
    QCoreApplication::processEvents();
}

// A predefined analysis run in the result window: both views, the second also in a larger window,
// and the first one printed.
void saveResult(AppState& s, QWidget* main, const QString& dir, const char* key, const QString& first,
    const QString& second, const QString& suffix)
{
    // The predefined analysis named by `key` is written into the settings, and the window mode is
    // read from them.
    applyPredefinedAnalysis(s.analysis, *findPredefinedAnalysis(QString::fromLatin1(key)));
    const bool timeDevelopment = (s.analysis.mask & AnalysisBit::TimeDevelopment) != 0;
    frmGraph* w = frmGraph::open(s, main, timeDevelopment);
    const QPointer<frmGraph> alive(w);
    w->run();
    // QPointer becomes null if the window was deleted during run(). In that case, or when the run
    // did not finish, nothing is saved.
    if (!alive || !w->isFinished())
        return;
    saveWindowPicture(w, dir, QStringLiteral("graph-") + first + suffix);
    QPrinter printer(QPrinter::HighResolution);
    if (printToScreenshotPdf(printer, dir, QStringLiteral("graph-print-") + first + suffix))
        w->printTo(printer);
    w->showView(1);
    saveWindowPicture(w, dir, QStringLiteral("graph-") + second + suffix);
    // Made larger, the window shows its charts larger.
    w->resize(w->size() * 3 / 2);
    saveWindowPicture(w, dir, QStringLiteral("graph-") + second + QStringLiteral("-larger") + suffix);
    w->close();
    QCoreApplication::processEvents();
}

} // namespace

void saveAnalysisScreenshots(AppState& s, QWidget* main, const QString& dir, const QString& lang)
{
    // A copy is taken so the settings changed by the helpers can be restored below.
    const AnalysisSettings kept = s.analysis;
    // For lang "en" the file names end in "-en".
    const QString suffix = QLatin1Char('-') + lang;
    saveStatistics(s, main, dir, suffix);
    saveDefinition(s, main, dir, false, suffix);
    saveDefinition(s, main, dir, true, suffix);
    saveResult(s, main, dir, "investment", QStringLiteral("pie"), QStringLiteral("bar"), suffix);
    saveResult(s, main, dir, "year", QStringLiteral("diagram"), QStringLiteral("list"), suffix);
    s.analysis = kept;
    main->show();
}

} // namespace nuvex::gui
