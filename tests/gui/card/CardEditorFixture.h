#pragma once

#include "core/portfolio/CardMath.h"
#include "core/portfolio/CardFile.h"
#include "core/portfolio/FileBuilder.h"
#include "core/portfolio/FileOps.h"
#include "gui/card/InPlaceInputs.h"
#include "gui/card/frmKarte.h"
#include "support/CoreFixture.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>
#include <vector>

namespace nuvex::test {

// Keystrokes for in-place inputs that do not exist yet: each step waits until its widget asks
// (a new question, not the one answered before), records what it proposed, then acts. The card
// window waits for its answers in a nested event loop, so the steps run from a timer inside it.
class KeyScript : public QObject {
public:
    struct Step {
        QString widget; // object name
        std::function<void(QWidget*)> act;
    };

    explicit KeyScript(QWidget* window)
        : m_window(window)
    {
        m_timer.setInterval(2);
        connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
        m_timer.start();
    }

    // Types `text` over the proposal, then Enter.
    KeyScript& type(const QString& widget, const QString& text)
    {
        m_steps.push_back({widget, [text](QWidget* w) {
                               if (auto* e = qobject_cast<QLineEdit*>(w))
                                   e->selectAll();
                               if (!text.isEmpty())
                                   QTest::keyClicks(w, text);
                               QTest::keyClick(w, Qt::Key_Return);
                           }});
        return *this;
    }
    // Enter on the proposal as it stands.
    KeyScript& enter(const QString& widget) { return key(widget, Qt::Key_Return); }
    KeyScript& esc(const QString& widget) { return key(widget, Qt::Key_Escape); }
    KeyScript& key(const QString& widget, int k)
    {
        m_steps.push_back({widget, [k](QWidget* w) { QTest::keyClick(w, Qt::Key(k)); }});
        return *this;
    }
    // The type list: Down n times, then Enter.
    KeyScript& choose(int down)
    {
        m_steps.push_back({QStringLiteral("combipsdc"), [down](QWidget* w) {
                               for (int i = 0; i < down; ++i)
                                   QTest::keyClick(w, Qt::Key_Down);
                               QTest::keyClick(w, Qt::Key_Return);
                           }});
        return *this;
    }
    KeyScript& then(const QString& widget, std::function<void(QWidget*)> act)
    {
        m_steps.push_back({widget, std::move(act)});
        return *this;
    }

    bool done() const { return m_next >= m_steps.size(); }
    // What each step found in its widget before acting: the proposal, or the list's entries.
    const std::vector<QString>& seen() const { return m_seen; }

private:
    void tick()
    {
        if (done() || !m_window)
            return;
        const Step& step = m_steps[m_next];
        QWidget* w = m_window->findChild<QWidget*>(step.widget);
        if (!w)
            w = findTopLevel(step.widget);
        if (!w || !w->isVisible() || !asking(w))
            return;
        m_seen.push_back(describe(w));
        ++m_next;
        step.act(w);
    }

    // A new question of an in-place input, or any other visible widget.
    bool asking(QWidget* w)
    {
        int asks = -1;
        if (auto* e = qobject_cast<gui::InPlaceLineEdit*>(w))
            asks = e->isWaiting() ? e->asks() : -1;
        else if (auto* l = qobject_cast<gui::InPlaceTypeList*>(w))
            asks = l->isWaiting() ? l->asks() : -1;
        else
            return true;
        if (asks < 0 || m_answered[w] == asks)
            return false;
        m_answered[w] = asks;
        return true;
    }

    static QWidget* findTopLevel(const QString& name)
    {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == name && top->isVisible())
                return top;
            if (auto* w = top->findChild<QWidget*>(name); w && w->isVisible())
                return w;
        }
        return nullptr;
    }

    static QString describe(QWidget* w)
    {
        if (auto* e = qobject_cast<QLineEdit*>(w))
            return e->text();
        if (auto* l = qobject_cast<QListWidget*>(w)) {
            QStringList items;
            for (int i = 0; i < l->count(); ++i)
                items << (l->item(i) == l->currentItem() ? QStringLiteral("*") : QString()) + l->item(i)->text();
            return items.join(QLatin1Char('|'));
        }
        return {};
    }

    QPointer<QWidget> m_window;
    QTimer m_timer;
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    std::vector<QString> m_seen;
    std::map<QWidget*, int> m_answered;
};

// A portfolio with cards built byte by byte, open as the program opens it, and the card window.
class CardEditorFixture : public CoreFixture {
protected:
    CardEditorFixture()
    {
        state.formats.setCurrencySymbol(QStringLiteral("$"));
        caller.setObjectName(QStringLiteral("caller"));
        caller.show();
    }
    ~CardEditorFixture() override
    {
        if (editor) {
            editor->setOnClosed({});
            delete editor.data();
        }
    }

    void openFile(const FileBuilder& b)
    {
        b.writeTo(pf);
        state.portfolio.filePath = pf;
        valdatei(state, OpenMode::Open);
        ASSERT_TRUE(state.portfolio.isOpen());
        dialogs.clear();
    }

    gui::frmKarte* openCard(std::int32_t start)
    {
        editor = gui::frmKarte::openStoredCard(state, start, &caller);
        QApplication::processEvents();
        return editor;
    }

    // An unsaved card in memory, as a new card starts.
    gui::frmKarte* openNew(const QString& title)
    {
        state.card = CurrentCard {};
        state.card.cardTitle = title;
        state.card.cardChanged = true;
        editor = gui::frmKarte::openCardInMemory(state, &caller);
        QApplication::processEvents();
        return editor;
    }

    QTableWidget* grid() const { return editor->grid(); }
    QString cell(int row, int column) const
    {
        const auto* item = grid()->item(row - 1, column);
        return item ? item->text() : QString();
    }
    QLabel* label(const char* name) const { return editor->findChild<QLabel*>(QLatin1String(name)); }
    QAction* action(const char* name) const { return editor->findChild<QAction*>(QLatin1String(name)); }
    QMenu* menu(const char* name) const { return editor->findChild<QMenu*>(QLatin1String(name)); }

    // A real left click on grid row r (1-based, as the grid counts its data rows).
    void clickRow(int r, Qt::MouseButton button = Qt::LeftButton)
    {
        grid()->scrollToItem(grid()->item(r - 1, 0));
        const QRect cellRect = grid()->visualItemRect(grid()->item(r - 1, 1));
        QTest::mouseClick(grid()->viewport(), button, {}, cellRect.center());
    }

    QByteArray fileBytes() const
    {
        QFile f(pf);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QString pf = path(QStringLiteral("p.nvx"));
    QWidget caller;
    QPointer<gui::frmKarte> editor;
};

} // namespace nuvex::test
