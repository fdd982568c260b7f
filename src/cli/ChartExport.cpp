#include "cli/ChartExport.h"

#include "cli/Console.h"

#include "core/portfolio/NuvexError.h"
#include "core/portfolio/SafeIo.h"

#include <QBuffer>
#include <QImage>
#include <QSvgGenerator>

namespace nuvex::cli {

OptionTable chartExportOptions(const QStringList& chartNames)
{
    return {
        {QStringLiteral("--png"), QStringLiteral("FILE"), tx("write the chart as a PNG image")},
        {QStringLiteral("--svg"), QStringLiteral("FILE"), tx("write the chart as an SVG image")},
        {QStringLiteral("--chart"), chartNames.join(QLatin1Char('|')),
            tx("which chart (default %1)").arg(chartNames.value(0)), chartNames},
    };
}

ChartExport chartExportArgs(const CommandArgs& a, const QStringList& chartNames)
{
    ChartExport e;
    e.png = a.value("--png").value_or(QString());
    e.svg = a.value("--svg").value_or(QString());
    if (a.value("--png") && e.png.isEmpty())
        throw UsageError {tx("--png needs a file name")};
    if (a.value("--svg") && e.svg.isEmpty())
        throw UsageError {tx("--svg needs a file name")};
    if (const auto chart = a.value("--chart")) {
        if (!e.wanted())
            throw UsageError {tx("--chart goes with --png or --svg")};
        e.chart = int(chartNames.indexOf(*chart));
        if (e.chart < 0)
            throw UsageError {tx("--chart takes %1, not %2").arg(chartNames.join(QLatin1Char('|')), *chart)};
    }
    return e;
}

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

} // namespace

bool writeChartFiles(const ChartExport& e, const render::ChartPaint& paint)
{
    bool ok = true;
    if (!e.png.isEmpty() && !writePng(e.png, paint)) {
        fail(tx("cannot write the picture %1").arg(e.png));
        ok = false;
    }
    if (!e.svg.isEmpty() && !writeSvg(e.svg, paint)) {
        fail(tx("cannot write the picture %1").arg(e.svg));
        ok = false;
    }
    return ok;
}

bool drawsChart(const QStringList& args)
{
    for (const QString& a : args) {
        if (a == QLatin1String("--"))
            return false;
        if (a == QLatin1String("--png") || a == QLatin1String("--svg")
            || a.startsWith(QLatin1String("--png=")) || a.startsWith(QLatin1String("--svg=")))
            return true;
    }
    return false;
}

} // namespace nuvex::cli
