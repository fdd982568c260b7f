// Create New Card from the main window: the title dialog, the card window in its place, and back.
#include "../app/ShellFixture.h"
#include "CardEditorFixture.h"

#include "core/text/Texts.h"

namespace nuvex::test {
namespace {

// Tests that go from the main window's cmdNKa button through the title dialog to the card window
// and back.
class NewCard : public ShellFixture {
protected:
    // Card windows shown now (earlier tests may leave closed ones waiting for deletion).
    static QList<gui::frmKarte*> cardWindows()
    {
        QList<gui::frmKarte*> found;
        // Only visible card windows are counted, so leftovers waiting for deletion don't count.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* k = qobject_cast<gui::frmKarte*>(w); k && k->isVisible())
                found << k;
        return found;
    }
};

TEST_F(NewCard, TheMainWindowGivesWayToTheCardAndComesBackWithItsButtonFocused)
{
    const QString file = makePortfolio(QStringLiteral("n.nvx"));
    openWindow(file);
    ASSERT_TRUE(button("cmdNKa")->isEnabled());

    QString caption, ruler;
    KeyScript script(window.get());
    // The step reads the dialog's caption and ruler while the dialog is still open, types the
    // title and presses cmdOK.
    script.then(QStringLiteral("txtNKa"), [&](QWidget* w) {
        caption = w->window()->windowTitle();
        ruler = w->window()->findChild<QLabel*>(QStringLiteral("lblruler"))->text();
        QTest::keyClicks(w, QStringLiteral("Brand New AG"));
        QTest::mouseClick(w->window()->findChild<QWidget*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    // The click returns once the modal title dialog has closed and the card window has replaced
    // the main window.
    QTest::mouseClick(button("cmdNKa"), Qt::LeftButton);
    ASSERT_TRUE(script.done());
    EXPECT_EQ(caption, QStringLiteral("Nuvex-Create New Card"));
    EXPECT_EQ(ruler, QStringLiteral("1---5----10---15---20---25_"));

    const auto cards = cardWindows();
    // Exactly one card window is shown, the main window is hidden and the typed title is stored in
    // the card state.
    ASSERT_EQ(cards.size(), 1);
    gui::frmKarte* card = cards.first();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(state.card.cardTitle, QStringLiteral("Brand New AG"));
    EXPECT_EQ(card->windowTitle(), QStringLiteral("Nuvex-Card - ") + file);

    // A new card is changed from the start: closing asks; No leaves the file as it was.
    const QByteArray before = contents(file);
    KeyScript no(card);
    // Answers the frmSpAb question with cmdNein.
    no.then(QStringLiteral("frmSpAb"),
        [](QWidget* w) { QTest::mouseClick(w->findChild<QWidget*>(QStringLiteral("cmdNein")), Qt::LeftButton); });
    // Escape on the grid closes the card; processEvents lets the main window show again and take
    // back focus.
    QTest::keyClick(card->grid(), Qt::Key_Escape);
    QApplication::processEvents();
    ASSERT_TRUE(no.done());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->focusWidget(), button("cmdNKa"));
    EXPECT_EQ(contents(file), before);
}

TEST_F(NewCard, ACancelledTitleOpensNoCard)
{
    openWindow(makePortfolio(QStringLiteral("c.nvx")));
    KeyScript script(window.get());
    // The title dialog is left with cmdAbb instead of cmdOK.
    script.then(QStringLiteral("txtNKa"), [](QWidget* w) {
        QTest::mouseClick(w->window()->findChild<QWidget*>(QStringLiteral("cmdAbb")), Qt::LeftButton);
    });
    QTest::mouseClick(button("cmdNKa"), Qt::LeftButton);
    ASSERT_TRUE(script.done());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->focusWidget(), button("cmdNKa"));
    // Cancelling leaves the main window shown with focus on cmdNKa and opens no card window.
    EXPECT_TRUE(cardWindows().isEmpty());
}

} // namespace
} // namespace nuvex::test
