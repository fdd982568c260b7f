/*
 * Builds the table of entry points that the command-line tool looks up by name in the chart
 * library: a factory for an offscreen GUI application, two drawing functions and a fault
 * forwarder. Each drawing call picks one paint description from the chart number. write then
 * renders it into a PNG and/or SVG byte buffer in memory and hands the bytes to writeWhole, which
 * replaces the target file through AtomicFile. Failures are collected per file instead of thrown,
 * so a failed PNG does not stop the SVG from being written.
 */
#include "cli/charts/ChartModule.h"

#include "core/portfolio/NuvexError.h"
#include "core/portfolio/SafeIo.h"
#include "render/ChartArea.h"
#include "render/TdevCharts.h"
#include "render/TopTenCharts.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QSvgGenerator>

#include <optional>

namespace nuvex::cli {
namespace {

// A picture replaces its file whole or not at all, as every file the program writes. None when
// written, else why not.
std::optional<ChartFailure> writeWhole(const QString& file, const QByteArray& bytes)
{
    // Any NuvexError from opening, writing or committing becomes a failure that carries its
    // description.
    try {
        AtomicFile out(file);
        out.write(bytes);
        out.commit();
        return std::nullopt;
    } catch (const NuvexError& e) {
        return ChartFailure {file, e.description()};
    }
}

std::optional<ChartFailure> writePng(const QString& file, const render::ChartPaint& paint)
{
    // The argument 2 * 96, against 96 for the SVG, gives the doubled size noted at write.
    const QImage img = render::renderChartImage(render::chartPixelSize(2 * 96), paint);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // An encoding failure has no NuvexError to describe, so the reason stays empty and the file is
    // not touched.
    if (!img.save(&buffer, "PNG"))
        return ChartFailure {file, {}};
    return writeWhole(file, bytes);
}

std::optional<ChartFailure> writeSvg(const QString& file, const render::ChartPaint& paint)
{
    const QSize size = render::chartPixelSize(96);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    // The view box equals the pixel size, so painter coordinates map one to one onto the SVG's
    // user units.
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(96);
    QPainter p;
    // A failed begin or end means the picture itself could not be made; the reason stays empty and
    // nothing is written.
    if (!p.begin(&svg))
        return ChartFailure {file, {}};
    render::paintChartInto(p, QRectF(QPointF(0, 0), QSizeF(size)), paint);
    if (!p.end())
        return ChartFailure {file, {}};
    return writeWhole(file, bytes);
}

// PNG at twice the window's size, SVG at its size.
QList<ChartFailure> write(const ChartFiles& files, const render::ChartPaint& paint)
{
    QList<ChartFailure> failed;
    if (!files.png.isEmpty())
        if (auto f = writePng(files.png, paint))
            failed << *f;
    if (!files.svg.isEmpty())
        if (auto f = writeSvg(files.svg, paint))
            failed << *f;
    return failed;
}

QCoreApplication* application(int& argc, char** argv)
{
    // Set before the application is constructed, because the platform is chosen during
    // construction; offscreen lets fonts load without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QGuiApplication(argc, argv);
}

QList<ChartFailure> topTen(const ChartFiles& files, int chart, const TopTenResult& r, const TopTenTexts& t)
{
    // Any chart number other than 1 selects the pie chart.
    return write(files, chart == 1 ? render::barChartPaint(r, t) : render::pieChartPaint(r, t));
}

QList<ChartFailure> tdev(const ChartFiles& files, int chart, const TdevResult& r)
{
    // Any chart number other than 1 selects the diagram.
    return write(files, chart == 1 ? render::tdevListPaint(r) : render::tdevDiagramPaint(r));
}

void forwardFaults(iofault::CheckFunction check)
{
    iofault::forwardTo(check);
}

// The fields are in ChartModule's order, version first, so the tool can check it before calling
// through any pointer.
constexpr ChartModule Module {ChartModuleVersion, application, topTen, tdev, forwardFaults};

} // namespace
} // namespace nuvex::cli

// Exported without C++ name mangling, so the tool finds it under the name in ChartModuleEntry; it
// returns the address of a static constant, never null.
extern "C" __attribute__((visibility("default"))) const nuvex::cli::ChartModule* nuvexChartModule()
{
    return &nuvex::cli::Module;
}
