/*
 * Checks the save-changes query that `gui::askSaveCard` shows over a card editor. It covers each
 * way of closing the query and the answer string that follows, the help that leaves the query
 * open, an editor destroyed during the wait, and the German texts. `askSaveCard` returns only once
 * the query is answered. Each test therefore queues its inspection and its closing action with a
 * zero-delay `QTimer` that fires while the call is still waiting. The answer is checked both as
 * the return value and in `state.dialogResult`.
 */
#include "ShellFixture.h"

#include "gui/app/frmSpAb.h"

#include <QCloseEvent>
#include <QTimer>

using namespace nuvex;
using namespace nuvex::test;

namespace {

// Finds the first visible top-level `frmSpAb`, or returns null. Tests use it both to reach the
// open query and to prove that none is left afterwards.
gui::frmSpAb* openQuery()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* q = qobject_cast<gui::frmSpAb*>(w); q && q->isVisible())
            return q;
    return nullptr;
}

using SaveQuery = ShellFixture;

// Each row pairs one way of ending the query with the answer expected from it. The close box, a
// raw close event and ESC must all give the same answer as the Cancel button.
TEST_F(SaveQuery, EveryWayOfClosingLeavesAnAnswer)
{
    const struct {
        const char* name;
        void (*close)(gui::frmSpAb*);
        const char* answer;
    } rows[] = {
        {"Yes", [](gui::frmSpAb* q) { q->findChild<QPushButton*>(QStringLiteral("cmdJa"))->click(); }, " 6"},
        {"No", [](gui::frmSpAb* q) { q->findChild<QPushButton*>(QStringLiteral("cmdNein"))->click(); }, " "},
        {"Cancel", [](gui::frmSpAb* q) { q->findChild<QPushButton*>(QStringLiteral("cmdAbb"))->click(); },
            " 2"},
        {"close box or Alt+F4", [](gui::frmSpAb* q) { q->close(); }, " 2"},
        {"window system close request",
            [](gui::frmSpAb* q) {
                QCloseEvent e;
                QApplication::sendEvent(q, &e);
            },
            " 2"},
        {"ESC", [](gui::frmSpAb* q) { ShellFixture::key(q, Qt::Key_Escape); }, " 2"},
        {"Enter chooses the default Yes", [](gui::frmSpAb* q) { ShellFixture::key(q, Qt::Key_Return); },
            " 6"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row gets a fresh editor, shown so that its enabled state while the query is up
        // means something.
        QWidget editor;
        editor.show();
        bool sawQuery = false;
        bool editorDisabled = false;
        // The timer fires inside `askSaveCard`'s wait. At that moment it records whether a query
        // exists and whether the editor is disabled, and only then closes the query.
        QTimer::singleShot(0, [&] {
            gui::frmSpAb* q = openQuery();
            sawQuery = q != nullptr;
            editorDisabled = !editor.isEnabled();
            if (q) {
                EXPECT_EQ(q->windowTitle(), QStringLiteral("Nuvex-Save Changes ?"));
                r.close(q);
            }
        });
        // Presetting a non-answer proves that `askSaveCard` overwrites `dialogResult` every time,
        // including with the single-space answer of No.
        state.dialogResult = QStringLiteral("stale");
        const QString answer = gui::askSaveCard(state, &editor);
        EXPECT_TRUE(sawQuery);
        EXPECT_TRUE(editorDisabled);
        EXPECT_EQ(answer, QString::fromLatin1(r.answer));
        EXPECT_EQ(state.dialogResult, QString::fromLatin1(r.answer));
        EXPECT_TRUE(editor.isEnabled());
        // Flushes deferred deletions so that the closed query is destroyed before the check and
        // before the next row starts.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(openQuery(), nullptr);
    }
}

// Help, whether from the button or F1, must neither close the query nor answer it. It must record
// help topic "7".
TEST_F(SaveQuery, HelpKeepsTheQueryOpenAndShowsCardEditingHelp)
{
    QWidget editor;
    const struct {
        const char* name;
        void (*help)(gui::frmSpAb*);
    } rows[] = {
        {"Help button", [](gui::frmSpAb* q) { q->findChild<QPushButton*>(QStringLiteral("cmdH"))->click(); }},
        {"F1", [](gui::frmSpAb* q) { ShellFixture::key(q, Qt::Key_F1); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        state.lastHelpTopic.clear();
        bool stillOpen = false;
        QTimer::singleShot(0, [&] {
            gui::frmSpAb* q = openQuery();
            ASSERT_NE(q, nullptr);
            r.help(q);
            // After the previous row answered No, this check expects `dialogResult` to be empty
            // again while the query is open. So it counts as open only if the same window is still
            // shown and no answer has been set.
            stillOpen = openQuery() == q && state.dialogResult.isEmpty();
            // No ends the wait, so `askSaveCard` returns its single-space answer.
            q->findChild<QPushButton*>(QStringLiteral("cmdNein"))->click();
        });
        EXPECT_EQ(gui::askSaveCard(state, &editor), QStringLiteral(" "));
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(state.lastHelpTopic, QStringLiteral("7"));
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The editor is destroyed while the query is still waiting. The call must still return the Cancel
// answer.
TEST_F(SaveQuery, EditorGoneWhileWaitingStillGivesTheAnswer)
{
    auto* editor = new QWidget;
    editor->show();
    QTimer::singleShot(0, [&] {
        delete editor;
        if (gui::frmSpAb* q = openQuery())
            q->findChild<QPushButton*>(QStringLiteral("cmdAbb"))->click();
    });
    EXPECT_EQ(gui::askSaveCard(state, editor), QStringLiteral(" 2"));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(openQuery(), nullptr);
}

// Reads every visible text of the query after switching to language 1. Order: title, the two
// labels, then the four buttons.
TEST_F(SaveQuery, GermanTexts)
{
    setLanguage(1);
    QWidget editor;
    QStringList seen;
    QTimer::singleShot(0, [&] {
        gui::frmSpAb* q = openQuery();
        ASSERT_NE(q, nullptr);
        seen << q->windowTitle();
        for (const char* l : {"lbl1", "lbl2"})
            seen << q->findChild<QLabel*>(QLatin1String(l))->text();
        for (const char* b : {"cmdJa", "cmdNein", "cmdAbb", "cmdH"})
            seen << q->findChild<QPushButton*>(QLatin1String(b))->text();
        // Closing through `close()` ends the wait; the answer is not checked here.
        q->close();
    });
    gui::askSaveCard(state, &editor);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(seen,
        (QStringList {QStringLiteral("Nuvex-Karte speichern ?"),
            QString::fromUtf8("Der Karteninhalt wurde geändert. "),
            QStringLiteral("Soll die Karte so gespeichert werden ?"), QStringLiteral("Ja"),
            QStringLiteral("Nein"), QStringLiteral("Abbrechen"), QStringLiteral("Hilfe")}));
}

} // namespace
