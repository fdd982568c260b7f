/*
 * Tests for the Qt side of the program: pipe-style file filters, twips-to-pixel conversion,
 * centring a window, the optional background bitmap, screenshot files that never overwrite a
 * portfolio, message boxes, the window a box or file dialog opens over, and progress with the busy
 * pointer. Modal boxes are answered by answerNextBox or a similar zero-delay timer, queued before
 * the box opens. The timer fires inside the box's own event loop, records what the box shows and
 * sends a key, so the blocking call returns.
 */
#include "gui/ui/QtDialogs.h"
#include "gui/ui/ProgressBox.h"
#include "gui/ui/Twips.h"
#include "gui/ui/WindowHelpers.h"

#include "core/portfolio/FileBuilder.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrinter>

#include "core/text/Texts.h"
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace nuvex;
using namespace nuvex::gui;

namespace {

// Each description|pattern pair becomes one Qt filter, and "*.*" becomes "*". When the description
// has no parentheses, the ';'-separated patterns are added in parentheses with spaces between
// them. A description with no pattern after it is dropped.
TEST(FileFilter, PipeListBecomesQtNameFilters)
{
    const struct {
        const char* name;
        const char* pipes;
        const char* qt;
    } rows[] = {
        {"portfolio", "Portfolio Files (*.nvx)|*.nvx|All Files (*.*)|*.*",
            "Portfolio Files (*.nvx);;All Files (*)"},
        {"German descriptions", "Portfolio-Dateien (*.nvx)|*.nvx|Alle Dateien (*.*)|*.*",
            "Portfolio-Dateien (*.nvx);;Alle Dateien (*)"},
        {"several patterns, no pattern in the description", "Text sources|*.txt;*.asc;*.csv",
            "Text sources (*.txt *.asc *.csv)"},
        {"dangling description ignored", "Text (*.txt)|*.txt|Half", "Text (*.txt)"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(qtFileFilter(QString::fromUtf8(r.pipes)), QString::fromUtf8(r.qt)) << r.name;
}

// A twip is 1/1440 inch, so px = twips × dpi / 1440. For example 8676 × 96 / 1440 = 578.4 gives
// 578, 375 × 120 / 1440 = 31.25 gives 31, and -50 × 96 / 1440 = -3.33 gives -3.
TEST(Twips, ConvertAtTheLogicalDpi)
{
    const struct {
        double twips;
        double dpi;
        int px;
    } rows[] = {{15, 96, 1}, {8676, 96, 578}, {1440, 144, 144}, {375, 120, 31}, {-50, 96, -3}};
    for (const auto& r : rows)
        EXPECT_EQ(twipsToPx(r.twips, r.dpi), r.px) << r.twips << " twips at " << r.dpi;
}

// Windows are centred on a 9600 × 7200 twip area: (9600 − 8796) / 2 = 402 and (7200 − 7032) / 2 =
// 84. A height of 7300 gives (7200 − 7300) / 2 = -50, which is above the top.
TEST(PlaceWindow, CentredOnTheClassicScreenArea)
{
    const struct {
        double w, h;
        QPointF at;
    } rows[] = {
        {9600, 7200, {0, 0}},
        {8796, 7032, {402, 84}},
        // Taller than the area: the top goes slightly above the screen.
        {8796, 7300, {402, -50}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(placementTwips(r.w, r.h), r.at) << r.w << " x " << r.h;

    QWidget w;
    // A 4800 × 3600 twip window placed on a real screen lands at (2400, 1800) twips from the
    // screen's top-left corner.
    w.resize(twipsX(&w, 4800), twipsY(&w, 3600));
    placeWindow(&w);
    const QPoint origin = w.screen()->geometry().topLeft();
    EXPECT_EQ(w.pos() - origin, twipsPoint(&w, 2400, 1800));

    // Maximized and minimized windows keep their position.
    for (Qt::WindowState st : {Qt::WindowMaximized, Qt::WindowMinimized}) {
        w.move(7, 7);
        w.setWindowState(st);
        placeWindow(&w);
        EXPECT_EQ(w.pos(), QPoint(7, 7)) << st;
    }
}

// With no bitmap in the folder, nothing is shown and false is returned. A bitmap larger than the
// label is cut to the label's size from the top-left corner, which the blue corner pixel proves. A
// smaller bitmap is shown at its own size.
TEST(Background, OptionalBitmapCutToTheImage)
{
    QTemporaryDir dir;
    QLabel image;
    image.resize(40, 30);
    EXPECT_FALSE(showBackground(&image, dir.path()));
    EXPECT_TRUE(image.pixmap().isNull());

    const struct {
        const char* name;
        QSize bitmap;
        QSize shown;
    } rows[] = {
        {"larger bitmap is cut", QSize(100, 80), QSize(40, 30)},
        {"smaller bitmap as it is", QSize(10, 12), QSize(10, 12)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        QImage bmp(r.bitmap, QImage::Format_RGB32);
        bmp.fill(QColor(200, 10, 10));
        bmp.setPixelColor(0, 0, QColor(0, 0, 255));
        ASSERT_TRUE(bmp.save(backgroundPath(dir.path()), "BMP"));
        // Passing the folder with a trailing slash must find the same file as passing it without
        // one.
        ASSERT_TRUE(showBackground(&image, dir.path() + QLatin1Char('/')));
        const QImage shown = image.pixmap().toImage();
        EXPECT_EQ(shown.size(), r.shown);
        EXPECT_EQ(shown.pixelColor(0, 0), QColor(0, 0, 255));
        EXPECT_EQ(shown.pixelColor(shown.width() - 1, shown.height() - 1), QColor(200, 10, 10));
    }

    // A file that is no bitmap leaves the image as designed.
    QFile broken(backgroundPath(dir.path()));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("not a bitmap");
    broken.close();
    QLabel fresh;
    fresh.resize(40, 30);
    EXPECT_FALSE(showBackground(&fresh, dir.path()));
    EXPECT_TRUE(fresh.pixmap().isNull());
}

// Answers the next message box from inside its event loop.
struct BoxSeen {
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString defaultButton;
};

// The timer is queued with zero delay, so it fires only once the box's modal loop is running and
// the box is the active modal widget. seen is captured by reference; it stays alive because the
// caller blocks in the box until the key closes it.
void answerNextBox(BoxSeen& seen, int key)
{
    QTimer::singleShot(0, [&seen, key] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen.caption = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        if (auto* d = box->defaultButton())
            seen.defaultButton = d->text();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(box, &press);
    });
}

// Two files with screenshot names already hold a portfolio. Saving a picture or a PDF under those
// names must leave their bytes as they are, while the free name other-en is written. A refused PDF
// leaves the printer with no output file.
TEST(Screenshots, APortfolioInAPicturesPlaceIsKept)
{
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("main-en.png"));
    const QString pdf = dir.filePath(QStringLiteral("print-en.pdf"));
    test::FileBuilder::format3().card({"A"}, {test::purchase(2, 1, 1, 2001, -20)}).writeTo(picture);
    QFile::copy(picture, pdf);
    const QByteArray portfolio
        = test::FileBuilder::format3().card({"A"}, {test::purchase(2, 1, 1, 2001, -20)}).bytes();

    QLabel window(QStringLiteral("window"));
    window.resize(80, 40);
    saveWindowPicture(&window, dir.path(), QStringLiteral("main-en"));
    saveWindowPicture(&window, dir.path(), QStringLiteral("other-en"));
    QPrinter printer;
    EXPECT_FALSE(printToScreenshotPdf(printer, dir.path(), QStringLiteral("print-en")));
    EXPECT_TRUE(printer.outputFileName().isEmpty());
    EXPECT_TRUE(printToScreenshotPdf(printer, dir.path(), QStringLiteral("other-en")));

    for (const QString& file : {picture, pdf}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), portfolio) << file.toStdString();
    }
    EXPECT_FALSE(QImage(dir.filePath(QStringLiteral("other-en.png"))).isNull());
}

TEST(QtDialogsBoxes, AskUsesTheButtonSetWithThePreselectedDefault)
{
    const struct {
        const char* name;
        Buttons buttons;
        Answer preselected;
        int key;
        Answer expected;
        QString defaultButton;
    } rows[] = {
        {"Enter takes the preselected No", Buttons::YesNo, Answer::No, Qt::Key_Return, Answer::No,
            QStringLiteral("&No")},
        {"Enter takes the preselected Yes", Buttons::YesNo, Answer::Yes, Qt::Key_Return, Answer::Yes,
            QStringLiteral("&Yes")},
        {"ESC answers No", Buttons::YesNo, Answer::Yes, Qt::Key_Escape, Answer::No, QStringLiteral("&Yes")},
        {"ESC cancels", Buttons::OkCancel, Answer::Ok, Qt::Key_Escape, Answer::Cancel, QStringLiteral("OK")},
        {"Retry preselected", Buttons::RetryCancel, Answer::Retry, Qt::Key_Return, Answer::Retry,
            QStringLiteral("Retry")},
    };
    QtDialogs d;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        BoxSeen seen;
        answerNextBox(seen, r.key);
        EXPECT_EQ(
            d.ask(QStringLiteral("Shorten portfolio file now ?"), r.buttons, Icon::Question, r.preselected),
            r.expected);
        EXPECT_EQ(seen.caption, QStringLiteral("Nuvex"));
        EXPECT_EQ(seen.icon, QMessageBox::Question);
        EXPECT_EQ(seen.text, QStringLiteral("Shorten portfolio file now ?"));
        // '&' marks the mnemonic letter, so it is removed before comparing, because its presence
        // depends on the platform style.
        EXPECT_EQ(
            seen.defaultButton.remove(QLatin1Char('&')), QString(r.defaultButton).remove(QLatin1Char('&')));
    }
}

TEST(QtDialogsBoxes, ButtonsSpeakTheDisplayLanguage)
{
    const struct {
        int language;
        Buttons buttons;
        Answer preselected;
        const char* button;
    } rows[] = {
        {1, Buttons::RetryCancel, Answer::Retry, "Wiederholen"},
        {1, Buttons::YesNo, Answer::No, "Nein"},
        {0, Buttons::YesNo, Answer::No, "No"},
    };
    QtDialogs d;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.button);
        setLanguage(r.language);
        BoxSeen seen;
        // Escape closes the box whatever the buttons. Only the default button's translated text is
        // checked.
        answerNextBox(seen, Qt::Key_Escape);
        d.ask(QStringLiteral("?"), r.buttons, Icon::Question, r.preselected);
        EXPECT_EQ(seen.defaultButton.remove(QLatin1Char('&')), QString::fromUtf8(r.button));
    }
    // Restores English so that tests run after this one see the default language.
    setLanguage(0);
}

TEST(QtDialogsBoxes, MessageCaptionAndIcon)
{
    QtDialogs d;
    const struct {
        Icon icon;
        QMessageBox::Icon qt;
    } rows[] = {{Icon::Exclamation, QMessageBox::Warning}, {Icon::Information, QMessageBox::Information},
        {Icon::Critical, QMessageBox::Critical}};
    // Each program icon maps to the matching QMessageBox icon. The caption is "Nuvex" unless one
    // is passed, as the last call shows.
    for (const auto& r : rows) {
        BoxSeen seen;
        answerNextBox(seen, Qt::Key_Return);
        d.message(QStringLiteral("not found !"), r.icon);
        EXPECT_EQ(seen.caption, QStringLiteral("Nuvex"));
        EXPECT_EQ(seen.icon, r.qt);
    }
    BoxSeen seen;
    answerNextBox(seen, Qt::Key_Return);
    d.message(QStringLiteral("x"), Icon::Information, QStringLiteral("Nuvex-Info"));
    EXPECT_EQ(seen.caption, QStringLiteral("Nuvex-Info"));
}

// A message opens over the window it is about: the one the person works in, also at a moment when
// no window is active (a dialog of it just closed) and the main window is hidden behind it.
TEST(QtDialogsParent, AMessageOpensOverTheWindowInUse)
{
    QtDialogs d;
    QWidget main;
    QWidget card;
    QDialog query(nullptr);
    // Main is hidden and the query dialog is shown and then hidden. When the message opens, no
    // window is active and the main window cannot serve as parent, so the box must find the card
    // window.
    d.setParentWindow(&main);
    main.show();
    card.show();
    QApplication::setActiveWindow(&card);
    QApplication::processEvents();
    main.hide();
    query.show();
    QApplication::setActiveWindow(&query);
    QApplication::processEvents();
    query.hide();
    QApplication::processEvents();

    QPointer<QWidget> parent;
    QTimer::singleShot(0, [&parent] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        parent = box->parentWidget();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box, &press);
    });
    d.message(QStringLiteral("Error 70"), Icon::Critical);
    EXPECT_EQ(parent, &card);
}

// A folder to start in opens the file dialog there, over its window, with no file name proposed.
TEST(QtDialogsParent, AFileDialogStartsInAFolderWithoutProposingItsName)
{
    QtDialogs d;
    QTemporaryDir dir;
    QWidget window;
    window.show();
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();

    struct Seen {
        QString folder, name;
        QWidget* parent = nullptr;
    } seen;
    QTimer::singleShot(0, [&seen] {
        auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        seen.folder = dlg->directory().absolutePath();
        // "fileNameEdit" exists only in Qt's own widget dialog, so seen.name stays empty with a
        // native dialog.
        if (auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            seen.name = name->text();
        seen.parent = dlg->parentWidget();
        // Rejecting the dialog makes chooseFile return an empty name.
        dlg->reject();
    });
    EXPECT_TRUE(d.chooseFile(FileChoice::Open, QStringLiteral("Indicate Source Text File"),
                     QStringLiteral("Text Files (*.txt)|*.txt"), dir.path())
                    .isEmpty());
    EXPECT_EQ(seen.folder, QDir(dir.path()).absolutePath());
    EXPECT_EQ(seen.name, QString());
    EXPECT_EQ(seen.parent, &window);
}

TEST(QtDialogsProgress, PaintsIntoTheTargetAndKeepsTheBusyPointerBalanced)
{
    QtDialogs d;
    ProgressBox box;
    box.resize(100, 20);
    QLabel text;
    // A step given before a target is set is dropped.
    d.progress(0.5, QStringLiteral("no target yet"));
    d.setProgressTarget(&box, &text);
    d.progress(0.25, QStringLiteral("Card 1"));
    EXPECT_EQ(box.fraction(), 0.25);
    EXPECT_EQ(text.text(), QStringLiteral("Card 1"));
    // A fraction above 1 is ignored and leaves the bar at 0.25.
    d.progress(2.0, QStringLiteral("Card 2"));
    EXPECT_EQ(box.fraction(), 0.25);
    // A step may name itself in the box instead of the percent figure, until the next step.
    d.progressWithText(1.0, QStringLiteral("100%, sorting list ..."));
    EXPECT_EQ(box.text(), QStringLiteral("100%, sorting list ..."));
    d.progress(0.5, QStringLiteral("Card 3"));
    EXPECT_TRUE(box.text().isEmpty());

    // setBusy is counted. Two true calls and three false calls leave no override pointer, and the
    // extra false call does not remove a pointer set by other code.
    d.setBusy(true);
    d.setBusy(true);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    d.setBusy(false);
    d.setBusy(false);
    d.setBusy(false); // one too many must not pop a pointer set elsewhere
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
