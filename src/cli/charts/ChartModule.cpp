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

namespace nuvex::cli {
namespace {

// A picture replaces its file whole or not at all, as every file the program writes.
bool writeWhole(const QString& file, const QByteArray& bytes)
{
    try {
        AtomicFile out(file);
        out.write(bytes);
        out.commit();
        return true;
    } catch (const NuvexError&) {
        return false;
    }
}

bool writePng(const QString& file, const render::ChartPaint& paint)
{
    const QImage img = render::renderChartImage(render::chartPixelSize(2 * 96), paint);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return img.save(&buffer, "PNG") && writeWhole(file, bytes);
}

bool writeSvg(const QString& file, const render::ChartPaint& paint)
{
    const QSize size = render::chartPixelSize(96);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(96);
    QPainter p;
    if (!p.begin(&svg))
        return false;
    render::paintChartInto(p, QRectF(QPointF(0, 0), QSizeF(size)), paint);
    return p.end() && writeWhole(file, bytes);
}

// PNG at twice the window's size, SVG at its size.
QStringList write(const ChartFiles& files, const render::ChartPaint& paint)
{
    QStringList failed;
    if (!files.png.isEmpty() && !writePng(files.png, paint))
        failed << files.png;
    if (!files.svg.isEmpty() && !writeSvg(files.svg, paint))
        failed << files.svg;
    return failed;
}

QCoreApplication* application(int& argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QGuiApplication(argc, argv);
}

QStringList topTen(const ChartFiles& files, int chart, const TopTenResult& r, const TopTenTexts& t)
{
    return write(files, chart == 1 ? render::barChartPaint(r, t) : render::pieChartPaint(r, t));
}

QStringList tdev(const ChartFiles& files, int chart, const TdevResult& r)
{
    return write(files, chart == 1 ? render::tdevListPaint(r) : render::tdevDiagramPaint(r));
}

constexpr ChartModule Module {ChartModuleVersion, application, topTen, tdev};

} // namespace
} // namespace nuvex::cli

extern "C" __attribute__((visibility("default"))) const nuvex::cli::ChartModule* nuvexChartModule()
{
    return &nuvex::cli::Module;
}
