// topten / tdev --png / --svg: the charts drawn into files, without a display.
#include "cli/CliRunner.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QImage>
#include <QXmlStreamReader>

#include <cmath>

namespace nuvex::test {
namespace {

class ChartExport : public CliTest {
protected:
    // Two held stocks: A with 1000 invested, B with 500; Investment ranks A (2/3) before B (1/3).
    QString sample()
    {
        return portfolioWith("A,p,2026-06-10,10,1000\n"
                             "B,p,2026-07-10,5,500\n");
    }
    QStringList topten(const QString& file, const QStringList& more = {})
    {
        return QStringList {QStringLiteral("topten"), file, QStringLiteral("--analysis"),
                   QStringLiteral("investment"), QStringLiteral("--until"), QStringLiteral("2026-12-13")}
        + more;
    }
    QStringList tdev(const QString& file, const QStringList& more = {})
    {
        return QStringList {
                   QStringLiteral("tdev"), file, QStringLiteral("--until"), QStringLiteral("2026-12-13")}
        + more;
    }
    // As a user on a machine without any display starts the tool.
    static CliRun withoutDisplay(const QStringList& args)
    {
        return runCliVia({QStringLiteral("env"), QStringLiteral("-u"), QStringLiteral("QT_QPA_PLATFORM"),
                             QStringLiteral("-u"), QStringLiteral("DISPLAY"), QStringLiteral("-u"),
                             QStringLiteral("WAYLAND_DISPLAY")},
            args);
    }
    // The pixel of a 1138 x 562 export at a place given in twips of the picture box.
    static QRgb at(const QImage& img, double x, double y)
    {
        const double f = double(img.width()) / 8535;
        return img.pixel(int(x * f), int(y * f)) | 0xff000000;
    }
};

TEST_F(ChartExport, PieToPngAndSvgWithTheSameTextOutput)
{
    const QString file = sample();
    const CliRun plain = runCli(topten(file));
    ASSERT_EQ(plain.code, 0) << plain.err.toStdString();
    const QString png = path(QStringLiteral("pie.png"));
    const QString svg = path(QStringLiteral("pie.svg"));
    const CliRun r
        = withoutDisplay(topten(file, {QStringLiteral("--png"), png, QStringLiteral("--svg"), svg}));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, plain.out);

    const QImage img(png);
    ASSERT_EQ(img.size(), QSize(1138, 562));
    // Slices from twelve o'clock counter-clockwise: A two thirds in yellow, then B in light magenta.
    const auto inSlice = [&](double middle) {
        const double a = M_PI / 2 + 2 * M_PI * middle;
        return at(img, 2100 + 1200 * std::cos(a), 2100 - 1200 * std::sin(a));
    };
    EXPECT_EQ(inSlice(1.0 / 3), qRgb(255, 255, 0));
    EXPECT_EQ(inSlice(5.0 / 6), qRgb(255, 0, 255));
    EXPECT_EQ(at(img, 4600, 560), qRgb(255, 255, 0)); // legend square of slot 1
    EXPECT_EQ(at(img, 8400, 4100), qRgb(255, 255, 255));

    QFile f(svg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QXmlStreamReader xml(bytes);
    ASSERT_TRUE(xml.readNextStartElement());
    EXPECT_EQ(xml.name(), QLatin1String("svg"));
    while (!xml.atEnd())
        xml.readNext();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_TRUE(bytes.contains("INVESTMENT:"));
    EXPECT_TRUE(bytes.contains("66.67%"));
}

TEST_F(ChartExport, EveryChartOfBothCommands)
{
    const QString file = sample();
    const struct {
        bool tdev;
        const char* chart;
    } rows[] = {{false, "pie"}, {false, "bar"}, {true, "diagram"}, {true, "list"}};
    QList<QImage> images;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.chart);
        const QString png = path(QString::fromLatin1(row.chart) + QStringLiteral(".png"));
        const QStringList more {
            QStringLiteral("--chart"), QString::fromLatin1(row.chart), QStringLiteral("--png"), png};
        const CliRun r = withoutDisplay(row.tdev ? tdev(file, more) : topten(file, more));
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        const QImage img(png);
        ASSERT_EQ(img.size(), QSize(1138, 562));
        for (const QImage& other : images)
            EXPECT_NE(img, other);
        images << img;
    }
    // Bar chart: A's bar (slot 1, yellow) hangs below the zero line, B's (light magenta) beside it.
    EXPECT_EQ(at(images[1], 375, 2000), qRgb(255, 255, 0));
    EXPECT_EQ(at(images[1], 625, 2000), qRgb(255, 0, 255));
    EXPECT_EQ(at(images[1], 625, 3000), qRgb(255, 255, 255));
    // Diagram: the plot frame's left edge at x = 0 of the scale (1004 twips) runs down the picture.
    int black = 0;
    for (double y = 800; y < 3400; y += 10)
        black += at(images[2], 20.0 / 170 * 8535, y) == qRgb(0, 0, 0);
    EXPECT_GT(black, 240);
}

TEST_F(ChartExport, WrongChartOptions)
{
    const QString file = sample();
    const QString png = path(QStringLiteral("x.png"));
    const struct {
        QStringList args;
        int code;
        const char* message;
    } rows[] = {
        {topten(file, {QStringLiteral("--chart"), QStringLiteral("bar")}), 2,
            "--chart goes with --png or --svg"},
        {topten(file, {QStringLiteral("--chart"), QStringLiteral("diagram"), QStringLiteral("--png"), png}),
            2, "--chart takes pie|bar, not diagram"},
        {tdev(file, {QStringLiteral("--chart"), QStringLiteral("pie"), QStringLiteral("--svg"), png}), 2,
            "--chart takes diagram|list, not pie"},
        {topten(file, {QStringLiteral("--png=")}), 2, "--png needs a file name"},
        {tdev(file, {QStringLiteral("--png"), path(QStringLiteral("no/such/dir/x.png"))}), 1,
            "cannot write the picture"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.message);
        const CliRun r = runCli(row.args);
        EXPECT_EQ(r.code, row.code);
        EXPECT_TRUE(r.err.contains(QString::fromLatin1(row.message))) << r.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(png));
}

// The GUI libraries are loaded only for a chart: every other command starts without them, and a
// tool whose drawing library is missing still does all but charts, and says why it cannot.
TEST_F(ChartExport, DrawingLibraryLoadedOnlyForCharts)
{
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {QStringLiteral(NUVEX_CLI)});
    ASSERT_TRUE(ldd.waitForFinished());
    const QString needed = QString::fromLocal8Bit(ldd.readAllStandardOutput());
    EXPECT_TRUE(needed.contains(QLatin1String("libQt6Core")));
    EXPECT_FALSE(needed.contains(QLatin1String("libQt6Gui"))) << needed.toStdString();

    const QString file = sample();
    const QString alone = path(QStringLiteral("alone/nuvex-cli"));
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("alone"))));
    ASSERT_TRUE(QFile::copy(QStringLiteral(NUVEX_CLI), alone));
    // The wrapper drops the tool's own path and starts the lonely copy instead.
    const QStringList viaCopy {QStringLiteral("sh"), QStringLiteral("-c"),
        QStringLiteral("shift; exec \"$0\" \"$@\""), alone};
    const CliRun plain = runCliVia(viaCopy, topten(file));
    EXPECT_EQ(plain.code, 0) << plain.err.toStdString();
    EXPECT_EQ(plain.out, runCli(topten(file)).out);
    const QString png = path(QStringLiteral("pie.png"));
    const CliRun chart = runCliVia(viaCopy, topten(file, {QStringLiteral("--png"), png}));
    EXPECT_EQ(chart.code, 1);
    EXPECT_TRUE(chart.err.contains(QLatin1String("cannot draw charts: the drawing library nuvex-charts.so is missing")))
        << chart.err.toStdString();
    EXPECT_FALSE(QFile::exists(png));
}

} // namespace
} // namespace nuvex::test
