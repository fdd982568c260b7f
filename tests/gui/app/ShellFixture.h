/*
 * Fixture for tests of the main window `frmPrgV`, built on `CoreFixture` and its state. Its
 * constructor points user-scope `QSettings` at a `config` folder inside the fixture's temporary
 * directory and empties the stored settings. Each test therefore starts without stored
 * preferences. `makePortfolio` and `makeOldPortfolio` write files through `FileBuilder`.
 * `openWindow` builds, loads, shows and activates a window over `state`, and the other helpers
 * then find its named children, send it synthetic key and focus events, or read and set file times
 * and contents.
 */
#pragma once

#include "core/portfolio/FileBuilder.h"
#include "gui/app/frmPrgV.h"
#include "gui/ui/WindowHelpers.h"
#include "support/CoreFixture.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>

#include <memory>

namespace nuvex::test {

// A main window over the fixture's state. Settings live in the fixture's temporary folder, never
// in the user's.
class ShellFixture : public CoreFixture {
public:
    ShellFixture()
    {
        // Test mode keeps `QStandardPaths` away from the user's real locations.
        QStandardPaths::setTestModeEnabled(true);
        // Both the native and the INI formats are redirected, so settings land in the temporary
        // folder whichever format the program uses.
        QSettings::setPath(
            QSettings::NativeFormat, QSettings::UserScope, dir.filePath(QStringLiteral("config")));
        QSettings::setPath(
            QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("config")));
        // Clearing after the redirect empties only the test folder's settings.
        QSettings(QStringLiteral("Nuvex"), QStringLiteral("Nuvex")).clear();
    }

    // A portfolio file of the current format with an annotation.
    QString makePortfolio(const QString& name, std::string_view annotation = "Old note")
    {
        const QString p = path(name);
        FileBuilder::format3("3.22", annotation).writeTo(p);
        return p;
    }
    QString makeOldPortfolio(const QString& name)
    {
        const QString p = path(name);
        FileBuilder::format2().writeTo(p);
        return p;
    }

    // The main window after start with filePath (empty for none), shown and active.
    gui::frmPrgV& openWindow(const QString& filePath = {})
    {
        // The file path is set before the window is built, because `load` reads it from `state`.
        state.portfolio.filePath = filePath;
        // Assigning a new window destroys any window a previous call made.
        window = std::make_unique<gui::frmPrgV>(state);
        window->load();
        window->show();
        QApplication::setActiveWindow(window.get());
        // Lets pending show and activation events run before the test inspects the window.
        QApplication::processEvents();
        return *window;
    }

    // A missing child fails the test with its object name but still returns null.
    template <typename T = QWidget> T* child(const char* name) const
    {
        auto* w = window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QLabel* label(const char* name) const { return child<QLabel>(name); }
    QLineEdit* edit(const char* name) const { return child<QLineEdit>(name); }
    QPushButton* button(const char* name) const { return child<QPushButton>(name); }
    QAction* action(const char* name) const { return child<QAction>(name); }
    QMenu* menu(const char* name) const { return child<QMenu>(name); }

    static QColor textColour(const QWidget* w) { return w->palette().color(QPalette::WindowText); }
    static QColor fieldColour(const QWidget* w) { return w->palette().color(QPalette::Base); }

    // Sends only a key press with no modifiers and no release. It is delivered synchronously to
    // `w`.
    static void key(QWidget* w, int k)
    {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
    }
    static void focusOut(QWidget* w)
    {
        // Tab is given as the reason, so the widget sees an ordinary focus change rather than a
        // programmatic one.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w, &out);
    }
    static void focusIn(QWidget* w)
    {
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(w, &in);
    }

    static QDateTime modified(const QString& p) { return QFileInfo(p).lastModified(); }
    // `setFileTime` needs an open file, hence the read-write open. A failed `ASSERT` returns only
    // from this helper.
    static void setModified(const QString& p, const QDateTime& t)
    {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(t, QFileDevice::FileModificationTime));
    }
    // Returns an empty array when the file cannot be opened, so a missing file and an empty file
    // read alike.
    static QByteArray contents(const QString& p)
    {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Owns the window made by `openWindow`; resetting it destroys the window.
    std::unique_ptr<gui::frmPrgV> window;
};

// Object names of the main window's command buttons, for tests that check them all together.
inline constexpr const char* CommandButtons[]
    = {"cmdAUe", "cmdNKa", "cmdGesT", "cmdAkSt", "cmdtt", "cmdtdev"};

} // namespace nuvex::test
