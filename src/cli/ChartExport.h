#pragma once

#include "cli/Command.h"

#include <QString>
#include <QStringList>

#include <memory>

class QCoreApplication;

namespace nuvex {
struct TdevResult;
struct TopTenResult;
struct TopTenTexts;
} // namespace nuvex

namespace nuvex::cli {

// --png FILE / --svg FILE / --chart NAME of the commands that draw a chart.
struct ChartExport {
    QString png;
    QString svg;
    int chart = 0; // index into the command's chart names; the first is the default

    bool wanted() const { return !png.isEmpty() || !svg.isEmpty(); }
};

// The options above for a command's option table; the first chart name is the default.
OptionTable chartExportOptions(const QStringList& chartNames);

// Reads the options; an unknown chart name or --chart without a file is a usage error.
ChartExport chartExportArgs(const CommandArgs& a, const QStringList& chartNames);

// Whether every requested file may be written: none is the open portfolio or any other
// portfolio (the refusal on standard error). Checked before the run, so nothing is drawn in vain.
bool chartFilesAllowed(const ChartExport& e, const QString& portfolio);

// Draws the chart into the requested files: PNG at twice the window's size, SVG at its size.
// False, with a message, when a file cannot be written or the drawing library cannot be loaded.
bool writeChartFiles(const ChartExport& e, const TopTenResult& r, const TopTenTexts& t);
bool writeChartFiles(const ChartExport& e, const TdevResult& r);

// Whether a command line asks for a chart file (and so needs fonts, i.e. a GUI application).
bool drawsChart(const QStringList& args);

// The tool's application object: a GUI one from the drawing library when the command line draws a
// chart (null, with a message, when that library cannot be loaded), else a core one.
std::unique_ptr<QCoreApplication> cliApplication(int& argc, char** argv);

} // namespace nuvex::cli
