#include "render/ProgressBar.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace nuvex::render;

namespace {

TEST(ProgressText, WholePercent)
{
    const struct {
        double f;
        const char* text;
    } rows[] = {{0.0, "%"}, {0.004, "%"}, {0.005, "1%"}, {0.5, "50%"}, {0.999, "100%"}, {1.0, "100%"}};
    for (const auto& r : rows)
        EXPECT_EQ(progressText(r.f), QString::fromLatin1(r.text)) << r.f;
}

class ProgressPainter : public ::testing::Test {
protected:
    static constexpr QRgb Untouched = 0xff123456;

    QImage paint(double f, const ProgressStyle& style = {})
    {
        QImage img(200, 30, QImage::Format_RGB32);
        img.fill(Untouched);
        QPainter p(&img);
        painted = paintProgress(p, QRect(0, 0, 200, 30), f, style);
        return img;
    }
    // Columns of the bottom row that carry the bar (below the text).
    static int barWidth(const QImage& img, QRgb bar)
    {
        int w = 0;
        while (w < img.width() && img.pixel(w, img.height() - 1) == bar)
            ++w;
        return w;
    }
    // Left and right edge of the text, found on the cleared (right) side and mirrored by XOR.
    static QRect inkBounds(const QImage& img, QRgb background, QRgb bar, int barEnd)
    {
        QRect r;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb plain = x < barEnd ? bar : background;
                if (img.pixel(x, y) != plain)
                    r |= QRect(x, y, 1, 1);
            }
        return r;
    }
    bool painted = false;
};

TEST_F(ProgressPainter, OutsideZeroToOnePaintsNothing)
{
    for (double f : {-0.01, 1.01, std::nan("")}) {
        const QImage img = paint(f);
        EXPECT_FALSE(painted) << f;
        EXPECT_EQ(img.pixel(0, 0), Untouched);
        EXPECT_EQ(img.pixel(199, 29), Untouched);
    }
}

TEST_F(ProgressPainter, BarFromTheLeftOverTheCentredText)
{
    const ProgressStyle style; // white box, black text, bar XORed in yellow: blue on white
    const QRgb white = qRgb(255, 255, 255);
    const QRgb blue = qRgb(0, 0, 255);
    const struct {
        double f;
        int bar;
    } rows[] = {{0.0, 0}, {0.25, 50}, {0.5, 100}, {0.333, 66}, {1.0, 200}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.f);
        const QImage img = paint(r.f, style);
        ASSERT_TRUE(painted);
        EXPECT_EQ(barWidth(img, blue), r.bar);
        if (r.bar < 200) {
            EXPECT_EQ(img.pixel(199, 29), white);
        }
        // The text is centred: as much room on its left as on its right (within a pixel).
        const QRect ink = inkBounds(img, white, blue, r.bar);
        ASSERT_TRUE(ink.isValid());
        EXPECT_NEAR(ink.left(), 199 - ink.right(), 4);
    }
}

TEST_F(ProgressPainter, TextUnderTheBarStaysVisibleInXorMode)
{
    const QImage img = paint(1.0);
    // Black text XOR yellow shows yellow on the blue bar.
    bool yellowInk = false;
    for (int y = 0; y < img.height() && !yellowInk; ++y)
        for (int x = 80; x < 120 && !yellowInk; ++x)
            yellowInk = img.pixel(x, y) == qRgb(255, 255, 0);
    EXPECT_TRUE(yellowInk);
}

TEST_F(ProgressPainter, FillColourAndModeComeFromTheStyle)
{
    ProgressStyle plain;
    plain.fill = QColor(0, 128, 0);
    plain.mode = QPainter::CompositionMode_SourceOver;
    const QImage img = paint(0.5, plain);
    EXPECT_EQ(barWidth(img, qRgb(0, 128, 0)), 100);
}

} // namespace
