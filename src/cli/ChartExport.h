#pragma once

#include "cli/Command.h"

#include "render/ChartArea.h"

#include <QString>
#include <QStringList>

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

// Draws the chart into the requested files: PNG at twice the window's size, SVG at its size.
// False, with a message, when a file cannot be written.
bool writeChartFiles(const ChartExport& e, const render::ChartPaint& paint);

// Whether a command line asks for a chart file (and so needs fonts, i.e. a GUI application).
bool drawsChart(const QStringList& args);

} // namespace nuvex::cli
