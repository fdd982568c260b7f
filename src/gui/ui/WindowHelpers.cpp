#include "gui/ui/WindowHelpers.h"

#include "gui/ui/Twips.h"

#include "core/portfolio/OutputTarget.h"

#include <QDir>
#include <QEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QPrinter>
#include <QScreen>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

namespace nuvex::gui {

QPointF placementTwips(double widthTwips, double heightTwips)
{
    return QPointF((9600.0 - widthTwips) / 2.0, (7200.0 - heightTwips) / 2.0);
}

void placeWindow(QWidget* w)
{
    if (w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QSize outer = w->isVisible() ? w->frameGeometry().size() : w->size();
    const QPointF at = placementTwips(
        pxToTwips(outer.width(), w->logicalDpiX()), pxToTwips(outer.height(), w->logicalDpiY()));
    const QScreen* screen = w->screen();
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    w->move(origin + twipsPoint(w, at.x(), at.y()));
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
