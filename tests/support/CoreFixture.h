#pragma once

#include "core/AppState.h"
#include "core/text/Texts.h"
#include "core/ui/ScriptedDialogs.h"

#include <QLocale>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace nuvex::test {

// A fresh AppState with scripted dialogs, a fixed "today" and a chosen locale (en_US by default),
// plus a private temporary directory. English unless a test switches.
class CoreFixture : public ::testing::Test {
protected:
    explicit CoreFixture(const QLocale& locale = QLocale(QLocale::English, QLocale::UnitedStates))
        : state(dialogs, locale)
    {
        state.today = [] { return QDate(2026, 12, 13); };
        state.analysis.until = state.today();
        setLanguage(0);
    }
    ~CoreFixture() override { setLanguage(0); }

    QString path(const QString& name) const { return dir.filePath(name); }

    // Appends a used line to the card (slot zend + 1) and bumps zend.
    void addLine(LineType t, float qty, int d, int m, int y, float amount, const QString& comment = {});

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    AppState state;
};

// Locales used across the tests.
inline QLocale usLocale() { return QLocale(QLocale::English, QLocale::UnitedStates); }
inline QLocale germanLocale() { return QLocale(QLocale::German, QLocale::Germany); }

} // namespace nuvex::test
