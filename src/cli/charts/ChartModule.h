#pragma once

#include "core/analysis/TimeDevelopment.h"
#include "core/analysis/TopTen.h"
#include "core/portfolio/SafeIo.h"

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace nuvex::cli {

// What the drawing library gives the command-line tool. It is loaded only when a chart is drawn,
// so that every other command starts without the GUI libraries.
inline constexpr int ChartModuleVersion = 2;
inline constexpr char ChartModuleEntry[] = "nuvexChartModule";

// The files to draw into; empty names are skipped.
struct ChartFiles {
    QString png;
    QString svg;
};

// A file that could not be written, and the error's description (empty when the picture itself
// could not be made).
struct ChartFailure {
    QString file;
    QString reason;
};

struct ChartModule {
    int version; // ChartModuleVersion of the library, checked before anything else is used
    // A GUI application (offscreen platform): drawing text needs fonts.
    QCoreApplication* (*application)(int& argc, char** argv);
    // Draw chart `chart` (0 pie, 1 bar; 0 diagram, 1 list) into the files; the files that could
    // not be written are returned.
    QList<ChartFailure> (*topTen)(
        const ChartFiles& files, int chart, const TopTenResult& r, const TopTenTexts& t);
    QList<ChartFailure> (*tdev)(const ChartFiles& files, int chart, const TdevResult& r);
    // The library's file writes are counted and failed by the tool's plan (see iofault).
    void (*forwardFaults)(iofault::CheckFunction check);
};

} // namespace nuvex::cli

extern "C" const nuvex::cli::ChartModule* nuvexChartModule();
