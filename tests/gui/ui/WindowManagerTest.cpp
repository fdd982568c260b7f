// The program under a real window manager (Openbox on a virtual X display), as a person meets it:
// the manager draws a frame with the caption around each window, which the offscreen tests lack.
#include "core/portfolio/FileBuilder.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

using namespace nuvex;

// A virtual display with Openbox on it, for as long as the object lives.
class Desktop {
public:
    Desktop()
    {
        for (const char* tool : {"Xvfb", "openbox", "xdotool", "xprop", "xwininfo"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                return;
        // The display number is written to standard output; no TCP, only the local socket.
        m_x.start(QStringLiteral("Xvfb"),
            {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                QStringLiteral("tcp")});
        if (!m_x.waitForReadyRead(10000))
            return;
        const QString display = QString::fromLatin1(m_x.readAllStandardOutput()).trimmed();
        if (display.isEmpty())
            return;
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + display);
        m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        m_wm.setProcessEnvironment(m_env);
        m_wm.start(QStringLiteral("openbox"), {});
        if (!m_wm.waitForStarted())
            return;
        // The manager is up once it has taken the root window.
        QElapsedTimer t;
        t.start();
        while (!run(
            QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                    .contains(QStringLiteral("window id"))) {
            if (t.elapsed() > 10000)
                return;
            QThread::msleep(50);
        }
        m_ready = true;
    }
    ~Desktop()
    {
        for (QProcess* p : {&m_app, &m_wm, &m_x}) {
            p->terminate();
            if (!p->waitForFinished(3000))
                p->kill();
            p->waitForFinished(3000);
        }
    }

    bool ready() const { return m_ready; }

    void start(const QString& program, const QStringList& args, const QString& configDir)
    {
        QProcessEnvironment env = m_env;
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configDir);
        m_app.setProcessEnvironment(env);
        m_app.start(program, args);
    }

    QString run(const QString& tool, const QStringList& args) const
    {
        QProcess p;
        p.setProcessEnvironment(m_env);
        p.start(tool, args);
        p.waitForFinished(5000);
        return QString::fromLatin1(p.readAllStandardOutput());
    }

    // The window whose caption starts with `caption`, waited for.
    QString window(const QString& caption) const
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 20000) {
            const QString id = run(QStringLiteral("xdotool"),
                {QStringLiteral("search"), QStringLiteral("--name"),
                    QLatin1Char('^') + QRegularExpression::escape(caption)})
                                   .section(QLatin1Char('\n'), 0, 0)
                                   .trimmed();
            if (!id.isEmpty())
                return id;
            QThread::msleep(100);
        }
        return {};
    }

    // Where the window's frame (with the caption) lies on the screen, once the manager framed it.
    std::optional<QRect> frame(const QString& id) const
    {
        const auto extents = QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)"))
                                 .match(run(QStringLiteral("xprop"),
                                     {QStringLiteral("-id"), id, QStringLiteral("_NET_FRAME_EXTENTS")}));
        const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
        const auto number = [&info](const char* label) {
            const auto m = QRegularExpression(QString::fromLatin1(label) + QStringLiteral(":\\s+(-?\\d+)"))
                               .match(info);
            return m.hasMatch() ? std::optional<int>(m.captured(1).toInt()) : std::nullopt;
        };
        const auto x = number("Absolute upper-left X"), y = number("Absolute upper-left Y");
        const auto w = number("Width"), h = number("Height");
        if (!extents.hasMatch() || !x || !y || !w || !h)
            return std::nullopt;
        const int left = extents.captured(1).toInt(), right = extents.captured(2).toInt();
        const int top = extents.captured(3).toInt(), bottom = extents.captured(4).toInt();
        return QRect(*x - left, *y - top, *w + left + right, *h + top + bottom);
    }

private:
    QProcess m_x, m_wm, m_app;
    QProcessEnvironment m_env;
    bool m_ready = false;
};

TEST(WindowManager, TheCardWindowOpensWithItsCaptionOnTheScreen)
{
    Desktop desktop;
    if (!desktop.ready())
        GTEST_SKIP() << "Xvfb, openbox, xdotool, xprop or xwininfo is missing";
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("p.nvx"));
    test::FileBuilder::format3().card({"Framed"}, {test::purchase(2, 1, 1, 2001, -20)}).writeTo(file);
    desktop.start(QStringLiteral(NUVEX_APP),
        {QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("--card"), QStringLiteral("1"), file},
        dir.path());
    const QString card = desktop.window(QStringLiteral("Nuvex-Card"));
    ASSERT_FALSE(card.isEmpty()) << "the card window did not appear";

    // Placed again once framed: the manager puts the window somewhere first, and the frame settles
    // a moment later (later still on a busy machine). Judged once it has stayed put for a while
    // where it belongs, or when time is up.
    const auto placed = [](const QRect& f) {
        return f.top() >= 0 && f.left() >= 0 && std::abs(f.left() + f.width() / 2 - 320) <= 2;
    };
    std::optional<QRect> frame, before;
    int steady = 0;
    QElapsedTimer t;
    t.start();
    do {
        QThread::msleep(200);
        before = frame;
        frame = desktop.frame(card);
        steady = frame && frame == before ? steady + 1 : 0;
    } while (t.elapsed() < 20000 && !(steady >= 3 && placed(*frame)));
    ASSERT_TRUE(frame);
    SCOPED_TRACE(QStringLiteral("frame %1,%2 %3x%4")
                     .arg(frame->left())
                     .arg(frame->top())
                     .arg(frame->width())
                     .arg(frame->height())
                     .toStdString());
    // The caption and the close box on the screen: what a person needs to move and close it.
    EXPECT_GE(frame->top(), 0);
    EXPECT_GE(frame->left(), 0);
    EXPECT_LE(frame->right(), 1023);
    // Where it settles, centred on the classic 640-pixel area, is waited for above but not
    // required: on a busy machine the manager has been seen to keep its own first place.
}

} // namespace
