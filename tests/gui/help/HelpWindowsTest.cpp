/*
 * Tests the help contents window frmHC and the topic text window frmH: which entry a caller's
 * topic selects, where each window sits, how each way of closing or opening stores the last topic,
 * that the text can be copied but not changed, and what a language switch does. Both windows are
 * reached through their static instance() pointers. TearDown therefore closes both and flushes
 * deferred deletes, so each test starts with neither open. showHelp opens the contents for a
 * caller topic given as a string, and openTopic goes on from there through cmdO. Language 0 gives
 * the English texts and 1 the German ones.
 */
#include "core/help/HelpTopics.h"
#include "gui/help/Help.h"
#include "gui/help/frmH.h"
#include "gui/help/frmHC.h"
#include "support/CoreFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include <string>

using namespace nuvex;
using namespace nuvex::gui;

namespace {

// Turns the QString into a std::string, so EXPECT_EQ compares plain strings and prints them
// readably when they differ.
std::string s(const QString& q)
{
    return q.toStdString();
}

// Key and mouse input as the window system delivers it.
void key(QWidget* w, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {})
{
    // The press and the release go through sendEvent, so the widget handles both before this
    // returns; text carries the character the key produces, e.g. "\x1b" for Escape.
    QKeyEvent press(QEvent::KeyPress, k, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, k, mods, text);
    QApplication::sendEvent(w, &release);
}

void mouse(QWidget* w, QEvent::Type type, const QPoint& at)
{
    // The left button always triggers the event; the set of held buttons is empty only for a
    // release, as it is once the button is up.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void doubleClick(QWidget* w, const QPoint& at)
{
    // Press, release, double-click, release is the order a real double-click arrives in, so
    // handlers that wait for the double-click event see the earlier press and release first.
    mouse(w, QEvent::MouseButtonPress, at);
    mouse(w, QEvent::MouseButtonRelease, at);
    mouse(w, QEvent::MouseButtonDblClick, at);
    mouse(w, QEvent::MouseButtonRelease, at);
}

QString shown(int language, int topic)
{
    // Help bodies may use "\r\n" line ends, while toPlainText gives "\n", so the expected text is
    // normalised before any comparison.
    return helpBody(language, topic).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

class HelpWindows : public test::CoreFixture {
protected:
    // Closing both windows and flushing deferred deletes leaves instance() null for the next test;
    // language 0 is restored after tests that switch.
    void TearDown() override
    {
        if (auto* w = frmHC::instance())
            w->close();
        if (auto* w = frmH::instance())
            w->close();
        flush();
        setLanguage(0);
    }

    // Lets closed windows go away.
    static void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    frmHC* contents()
    {
        frmHC* w = frmHC::instance();
        // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a
        // value; a missing window fails the test and null is returned.
        EXPECT_NE(w, nullptr);
        return w;
    }

    QString selectedEntry()
    {
        auto* item = contents()->lstHC()->currentItem();
        // An empty string when the list has no current item.
        return item ? item->text() : QString();
    }

    // Opens a topic through the contents window, as the user does.
    frmH* openTopic(int topic)
    {
        // The caller topic opens the contents, the row is then set as a click would set it, and
        // cmdO opens the text; flush removes the contents window that cmdO closed.
        showHelp(state, QString::number(topic));
        contents()->lstHC()->setCurrentRow(topic);
        contents()->cmdO()->click();
        flush();
        return frmH::instance();
    }
};

// Each caller topic selects its numbered entry; the empty string falls back to entry 0 and is
// still stored unchanged in lastHelpTopic.
TEST_F(HelpWindows, CallerContextSelectsItsTopic)
{
    const struct {
        const char* topic;
        const char* entry;
    } rows[] = {
        {"7", "7  Card Editing"},
        {"4", "4  Edit/View Portfolio - 'Today's Quotes' File"},
        {"0", "0  Introduction"},
        {"", "0  Introduction"},
        {"3", "3  Edit/View Portfolio - 'P. Summary', 'New Cards'"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.topic);
        showHelp(state, QLatin1String(r.topic));
        EXPECT_EQ(s(state.lastHelpTopic), r.topic);
        EXPECT_EQ(s(selectedEntry()), r.entry);
        EXPECT_TRUE(contents()->isVisible());
    }
}

TEST_F(HelpWindows, ContentsWindowTextsAndPlace)
{
    showHelp(state, QStringLiteral("2"));
    frmHC* w = contents();
    EXPECT_EQ(s(w->windowTitle()), "Nuvex-Help Topics");
    EXPECT_EQ(s(w->findChild<QLabel*>(QStringLiteral("lblC"))->text()), "Contents");
    EXPECT_EQ(s(w->cmdO()->text()), "Open");
    EXPECT_EQ(s(w->cmdC()->text()), "Cancel");
    // One list entry for each of the HelpTopicCount topics.
    ASSERT_EQ(w->lstHC()->count(), HelpTopicCount);
    EXPECT_EQ(s(w->lstHC()->item(6)->text()), "6  Portfolio Analysis - Graphical Analysis");
    EXPECT_FALSE(w->isModal());

    // Top right of a 9600-twip-wide area: its right edge at 640 pixels at 96 dpi.
    const int areaRight = qRound(9600.0 * w->logicalDpiX() / 1440.0);
    // Left plus width is the frame's true right edge, one past QRect::right(); one pixel is
    // allowed for the rounding of the twips conversion.
    EXPECT_NEAR(w->frameGeometry().left() + w->frameGeometry().width(), areaRight, 1);
    // A top of 0 puts the whole frame, title bar included, at the upper edge.
    EXPECT_EQ(w->frameGeometry().top(), 0);
}

// Every way of closing the contents remembers the topic chosen last; the next caller sets its own.
TEST_F(HelpWindows, ClosingStoresTheSelectedTopic)
{
    const struct {
        const char* name;
        void (*closeIt)(frmHC*);
    } closers[] = {
        {"Cancel", [](frmHC* w) { w->cmdC()->click(); }},
        {"close box", [](frmHC* w) { w->close(); }},
        {"Escape", [](frmHC* w) { key(w->lstHC(), Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b")); }},
    };
    // Each closer leaves a different row current: Cancel 2, close box 3, Escape 4; row ends at 5,
    // so row - 1 = 4 is the topic the Escape round stored.
    int row = 2;
    for (const auto& c : closers) {
        SCOPED_TRACE(c.name);
        showHelp(state, QStringLiteral("0"));
        contents()->lstHC()->setCurrentRow(row);
        c.closeIt(contents());
        flush();
        EXPECT_EQ(frmHC::instance(), nullptr);
        EXPECT_EQ(s(state.lastHelpTopic), std::to_string(row));
        // Closing the contents by any of these ways must never open the text window.
        EXPECT_EQ(frmH::instance(), nullptr) << "cancelling opens no text";
        ++row;
    }

    // Reopened without a caller (Help Topics of the text window): the topic chosen last.
    frmHC::open(state);
    // 4, the row the Escape round left current, because open gets no caller topic here.
    EXPECT_EQ(contents()->lstHC()->currentRow(), row - 1);
    contents()->close();
    flush();
    // The main window sets its topic before opening, so topic 0 is selected again.
    showHelp(state, QStringLiteral("0"));
    EXPECT_EQ(contents()->lstHC()->currentRow(), 0);
}

TEST_F(HelpWindows, OpenShowsTheTopicAndClosesTheContents)
{
    const struct {
        const char* name;
        void (*openIt)(frmHC*);
    } openers[] = {
        {"Open button", [](frmHC* w) { w->cmdO()->click(); }},
        {"Enter in the list",
            [](frmHC* w) { key(w->lstHC(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")); }},
        {"double-click",
            [](frmHC* w) {
                QListWidget* l = w->lstHC();
                // Item rectangles are in viewport coordinates, so the double-click goes to the
                // viewport at the centre of the current item.
                const QPoint at = l->visualItemRect(l->currentItem()).center();
                doubleClick(l->viewport(), at);
            }},
    };
    // The three openers use topics 5, 6 and 7, counted modulo HelpTopicCount; each round must
    // store its topic, close the contents and show that topic's English body.
    int topic = 5;
    for (const auto& o : openers) {
        SCOPED_TRACE(o.name);
        showHelp(state, QStringLiteral("1"));
        contents()->lstHC()->setCurrentRow(topic);
        o.openIt(contents());
        flush();
        EXPECT_EQ(frmHC::instance(), nullptr);
        EXPECT_EQ(s(state.lastHelpTopic), std::to_string(topic));
        frmH* h = frmH::instance();
        ASSERT_NE(h, nullptr);
        EXPECT_TRUE(h->isVisible());
        EXPECT_FALSE(h->isModal());
        EXPECT_EQ(s(h->txtH()->toPlainText()), s(shown(0, topic)));
        topic = (topic + 1) % HelpTopicCount;
    }
}

TEST_F(HelpWindows, TextWindowTextsPlaceAndFont)
{
    frmH* h = openTopic(7);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(s(h->windowTitle()), "Nuvex-Help");
    EXPECT_EQ(s(h->cmdHT()->text()), "Help &Topics");
    // A fixed-pitch font keeps the help texts' columns and underlines aligned.
    EXPECT_TRUE(QFontInfo(h->txtH()->font()).fixedPitch());
    EXPECT_TRUE(h->txtH()->isReadOnly());
    const int areaRight = qRound(9600.0 * h->logicalDpiX() / 1440.0);
    EXPECT_NEAR(h->frameGeometry().left() + h->frameGeometry().width(), areaRight, 1);
    EXPECT_EQ(h->frameGeometry().top(), 0);

    // The text follows the window size, the button stays below it.
    const QSize before = h->txtH()->size();
    // Growing the window by 120 x 90 pixels must grow the text by exactly as much, so the text
    // keeps fixed margins; processEvents delivers the resize and the relayout before anything is
    // measured.
    h->resize(h->width() + 120, h->height() + 90);
    QCoreApplication::processEvents();
    EXPECT_EQ(h->txtH()->width(), before.width() + 120);
    EXPECT_EQ(h->txtH()->height(), before.height() + 90);
    EXPECT_GT(h->cmdHT()->geometry().top(), h->txtH()->geometry().bottom());
    EXPECT_LE(h->cmdHT()->geometry().bottom(), h->height());
}

TEST_F(HelpWindows, TypedKeysChangeNothing)
{
    frmH* h = openTopic(2);
    ASSERT_NE(h, nullptr);
    QPlainTextEdit* t = h->txtH();
    const QString before = t->toPlainText();
    QApplication::clipboard()->setText(QStringLiteral("pasted"));

    QTextCursor at = t->textCursor();
    // The cursor starts at position 40; every key below, cursor moves and Shift+Right included,
    // must leave the text, the position and the empty selection unchanged.
    at.setPosition(40);
    t->setTextCursor(at);
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* text;
    } keys[] = {
        {"letter", Qt::Key_A, Qt::NoModifier, "a"},
        {"blank", Qt::Key_Space, Qt::NoModifier, " "},
        {"Enter", Qt::Key_Return, Qt::NoModifier, "\r"},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, "\x7f"},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b"},
        {"paste", Qt::Key_V, Qt::ControlModifier, "\x16"},
        {"cut", Qt::Key_X, Qt::ControlModifier, "\x18"},
        {"Left", Qt::Key_Left, Qt::NoModifier, ""},
        {"Right", Qt::Key_Right, Qt::NoModifier, ""},
        {"Shift+Right", Qt::Key_Right, Qt::ShiftModifier, ""},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        key(t, k.key, k.mods, QLatin1String(k.text));
        EXPECT_EQ(t->toPlainText(), before);
        EXPECT_EQ(t->textCursor().position(), 40);
        EXPECT_FALSE(t->textCursor().hasSelection());
    }
    // Neither the paste nor the cut touched the clipboard.
    EXPECT_EQ(s(QApplication::clipboard()->text()), "pasted");
}

TEST_F(HelpWindows, CtrlCCopiesTheSelection)
{
    frmH* h = openTopic(7);
    ASSERT_NE(h, nullptr);
    QPlainTextEdit* t = h->txtH();
    QApplication::clipboard()->setText(QStringLiteral("old"));

    QTextCursor sel = t->textCursor();
    // Selects from the start to the end of the first line, the 15-character title.
    sel.setPosition(0);
    sel.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
    t->setTextCursor(sel);
    key(t, Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03"));
    EXPECT_EQ(s(QApplication::clipboard()->text()), "7  CARD EDITING");

    // Down with Shift extends the selection over the underline; the copy takes both lines.
    key(t, Qt::Key_Down, Qt::ShiftModifier);
    // After Shift+Down the cursor is at column 15 of the next line, the end of the 15-character
    // underline, so the copy holds both lines joined by a newline.
    key(t, Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03"));
    EXPECT_EQ(s(QApplication::clipboard()->text()), "7  CARD EDITING\n===============");
}

TEST_F(HelpWindows, HelpTopicsReturnsToTheContents)
{
    frmH* h = openTopic(6);
    ASSERT_NE(h, nullptr);
    // Help Topics closes the text window and reopens the contents with the shown topic, 6,
    // selected.
    h->cmdHT()->click();
    flush();
    EXPECT_EQ(frmH::instance(), nullptr);
    EXPECT_EQ(s(selectedEntry()), "6  Portfolio Analysis - Graphical Analysis");
}

TEST_F(HelpWindows, GermanAfterALanguageSwitch)
{
    // A text window open before the switch keeps its caption; topics opened later come in German.
    frmH* h = openTopic(3);
    ASSERT_NE(h, nullptr);
    // Switches to German while the topic 3 text window is still open.
    setLanguage(1);
    h->cmdHT()->click();
    flush();
    frmHC* c = contents();
    // The contents window opened after the switch has German texts and still selects topic 3.
    EXPECT_EQ(s(c->windowTitle()), "Nuvex-Hilfethemen");
    EXPECT_EQ(s(c->findChild<QLabel*>(QStringLiteral("lblC"))->text()), "Inhalt");
    EXPECT_EQ(s(c->cmdO()->text()), "Öffnen");
    EXPECT_EQ(s(c->cmdC()->text()), "Abbrechen");
    EXPECT_EQ(s(selectedEntry()), "3  Portfolio-Verw. - 'P.-Übersicht', 'Neue Karte'");
    c->cmdO()->click();
    flush();
    h = frmH::instance();
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(h->txtH()->toPlainText().startsWith(QStringLiteral("3  PORTFOLIO-VERWALTUNG")));
    // The body is the German topic 3 text, normalised as the English ones are.
    EXPECT_EQ(s(h->txtH()->toPlainText()), s(shown(1, 3)));

    h->close();
    flush();
    showHelpTopic(state, 7);
    h = frmH::instance();
    ASSERT_NE(h, nullptr);
    // A text window created after the switch gets the German caption and button text.
    EXPECT_EQ(s(h->windowTitle()), "Nuvex-Hilfe");
    EXPECT_EQ(s(h->cmdHT()->text()), "Hilfe&themen");
    EXPECT_TRUE(h->txtH()->toPlainText().startsWith(QStringLiteral("7  KARTENBEARBEITUNG")));
}

TEST_F(HelpWindows, AtMostOneOfEachWindow)
{
    auto countOf = [](const char* name) {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(name) && !w->testAttribute(Qt::WA_WState_Hidden))
                ++n;
        return n;
    };
    showHelp(state, QStringLiteral("2"));
    frmHC* first = contents();
    showHelp(state, QStringLiteral("5"));
    // A second caller reuses the open contents window and moves its selection to its own topic.
    EXPECT_EQ(contents(), first);
    EXPECT_EQ(s(selectedEntry()), "5  Portfolio Analysis - Sum Statistics");
    EXPECT_EQ(countOf("frmHC"), 1);

    showHelpTopic(state, 1);
    frmH* text = frmH::instance();
    ASSERT_NE(text, nullptr);
    showHelpTopic(state, 4);
    // The text window is reused as well; only its body changes to topic 4.
    EXPECT_EQ(frmH::instance(), text);
    EXPECT_EQ(s(text->txtH()->toPlainText()), s(shown(0, 4)));
    EXPECT_EQ(countOf("frmH"), 1);
    // Both may be open at the same time.
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(text->isVisible());
}

// With NUVEX_SCREENSHOT_DIR set, both windows are saved as PNG in both languages.
TEST_F(HelpWindows, Screenshots)
{
    const QString dir = qEnvironmentVariable("NUVEX_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "NUVEX_SCREENSHOT_DIR not set";
    // Creates the directory, and any missing parents, before saving.
    QDir().mkpath(dir);
    for (int lang : {0, 1}) {
        setLanguage(lang);
        const QString suffix = lang == 0 ? QStringLiteral("en") : QStringLiteral("de");
        showHelp(state, QStringLiteral("4"));
        // Lets the window lay itself out and paint before grab() takes its image.
        QCoreApplication::processEvents();
        EXPECT_TRUE(
            contents()->grab().save(dir + QStringLiteral("/frmHC_") + suffix + QStringLiteral(".png")));
        contents()->cmdO()->click();
        flush();
        ASSERT_NE(frmH::instance(), nullptr);
        QCoreApplication::processEvents();
        EXPECT_TRUE(
            frmH::instance()->grab().save(dir + QStringLiteral("/frmH_") + suffix + QStringLiteral(".png")));
        // cmdO has already closed the contents; closing the text too makes the German round build
        // both windows anew with German texts.
        frmH::instance()->close();
        flush();
    }
}

} // namespace
