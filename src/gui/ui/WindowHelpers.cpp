#include "gui/ui/WindowHelpers.h"

#include "gui/ui/Twips.h"

#include "core/portfolio/OutputTarget.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QPrinter>
#include <QScreen>
#include <QTextStream>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace nuvex::gui {

QPointF placementTwips(double widthTwips, double heightTwips)
{
    return QPointF((9600.0 - widthTwips) / 2.0, (7200.0 - heightTwips) / 2.0);
}

namespace {

// The frame the window manager drew around the window, as the window system reports it now (the
// widget's own idea of it can lag behind); none before the window is shown or without a manager.
QMargins frameOf(const QWidget* w)
{
    const QWindow* h = w->windowHandle();
    return h ? h->frameMargins() : QMargins();
}

bool isFramed(const QWidget* w)
{
    return w->isVisible() && !frameOf(w).isNull();
}

// The window's outer size: with the frame once the window manager has drawn one; before it is
// shown, the size showing it will give.
QSize outerSize(const QWidget* w)
{
    if (w->isVisible())
        return w->size().grownBy(frameOf(w));
    if (w->testAttribute(Qt::WA_Resized))
        return w->size();
    return w->sizeHint().expandedTo(w->minimumSize()).boundedTo(w->maximumSize());
}

// A window manager frames a window only after it is shown, and may leave the window's own area
// where the frame was asked for, the caption above it. Placed again once framed.
class PlaceWhenFramed : public QObject {
public:
    static inline const QString Name = QStringLiteral("nuvexPlaceWhenFramed");

    explicit PlaceWhenFramed(QWidget* w)
        : QObject(w)
    {
        setObjectName(Name);
        w->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        auto* w = static_cast<QWidget*>(watched);
        switch (e->type()) {
        case QEvent::Show:
            // The frame may come with no event of the window's own after it: looked for a while.
            recheck(w);
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate:
        case QEvent::Paint: placeIfFramed(w); break;
        default: break;
        }
        return false;
    }

private:
    void placeIfFramed(QWidget* w)
    {
        if (m_done || !isFramed(w))
            return;
        m_done = true;
        w->removeEventFilter(this);
        deleteLater();
        // Not from inside the event: the window moves once it is handled.
        QTimer::singleShot(0, w, [w] { placeWindow(w); });
    }
    void recheck(QWidget* w)
    {
        placeIfFramed(w);
        // Often at first; a busy machine may frame the window only seconds later.
        if (!m_done && ++m_checks < 160)
            QTimer::singleShot(m_checks < 50 ? 100 : 500, this, [this, w] { recheck(w); });
    }

    bool m_done = false;
    int m_checks = 0;
};

} // namespace

QPoint placedFrameTopLeft(QSize outer, const QWidget* w)
{
    const QPointF at = placementTwips(
        pxToTwips(outer.width(), w->logicalDpiX()), pxToTwips(outer.height(), w->logicalDpiY()));
    const QScreen* screen = w->screen();
    if (!screen)
        return twipsPoint(w, at.x(), at.y());
    const QPoint wanted = screen->geometry().topLeft() + twipsPoint(w, at.x(), at.y());
    // The caption and the close box stay on the screen, whatever the window's height.
    const QRect free = screen->availableGeometry();
    return QPoint(std::max(wanted.x(), free.left()), std::max(wanted.y(), free.top()));
}

void placeWindow(QWidget* w)
{
    if (w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QPoint frameAt = placedFrameTopLeft(outerSize(w), w);
    if (isFramed(w)) {
        // The window's own area goes inside the frame that now exists.
        const QMargins m = frameOf(w);
        w->setGeometry(QRect(frameAt + QPoint(m.left(), m.top()), w->size()));
        return;
    }
    // Not framed yet: Qt takes a window's position as its frame's.
    w->move(frameAt);
    if (!w->findChild<QObject*>(PlaceWhenFramed::Name, Qt::FindDirectChildrenOnly))
        new PlaceWhenFramed(w);
}

QFont shellFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(8);
    return f;
}

QString backgroundPath(const QString& dir)
{
    QString d = dir;
    if (!d.endsWith(QLatin1Char('/')))
        d += QLatin1Char('/');
    return d + QStringLiteral("backgrnd.bmp");
}

bool showBackground(QLabel* image, const QString& dir)
{
    const QString path = backgroundPath(dir.isEmpty() ? QCoreApplication::applicationDirPath() : dir);
    if (!QFileInfo(path).isFile())
        return false;
    const QPixmap loaded(path);
    if (loaded.isNull())
        return false;
    const QRect cut = QRect(QPoint(0, 0), image->size()).intersected(loaded.rect());
    image->setPixmap(loaded.copy(cut));
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return true;
}

void setFieldColour(QWidget* w, const QColor& background)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, background);
    w->setPalette(pal);
}

namespace {

class FocusColour : public QObject {
public:
    explicit FocusColour(QWidget* w)
        : QObject(w)
    {
        setFieldColour(w, w->hasFocus() ? Yellow : White);
        w->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn)
            setFieldColour(static_cast<QWidget*>(watched), Yellow);
        else if (e->type() == QEvent::FocusOut)
            setFieldColour(static_cast<QWidget*>(watched), White);
        return false;
    }
};

} // namespace

void returnToCaller(QWidget* caller, const std::function<void()>& onClosed)
{
    if (caller)
        caller->show();
    if (onClosed)
        QTimer::singleShot(0, caller ? static_cast<QObject*>(caller) : qApp, onClosed);
}

void colourWhileFocused(QWidget* w)
{
    new FocusColour(w);
}

void setTextColour(QWidget* w, const QColor& text)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, text);
    pal.setColor(QPalette::Text, text);
    pal.setColor(QPalette::Disabled, QPalette::WindowText, text);
    w->setPalette(pal);
}

QString screenshotFile(const QString& dir, const QString& fileName)
{
    QDir().mkpath(dir);
    const QString file = QDir(dir).filePath(fileName);
    if (const QString refused = outputRefusal(file); !refused.isEmpty()) {
        QTextStream(stderr) << "nuvex: " << refused << '\n';
        return {};
    }
    return file;
}

void saveWindowPicture(QWidget* w, const QString& dir, const QString& name)
{
    QCoreApplication::processEvents();
    if (const QString file = screenshotFile(dir, name + QStringLiteral(".png")); !file.isEmpty())
        w->grab().save(file);
}

bool printToScreenshotPdf(QPrinter& printer, const QString& dir, const QString& name)
{
    const QString file = screenshotFile(dir, name + QStringLiteral(".pdf"));
    if (file.isEmpty())
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    return true;
}

} // namespace nuvex::gui
