#pragma once

#include "core/format/Formats.h"
#include "core/portfolio/CurrentCard.h"
#include "core/portfolio/PortfolioState.h"
#include "core/portfolio/RecordFile.h"
#include "core/portfolio/WriteLock.h"
#include "core/ui/Dialogs.h"

#include <QDate>
#include <QString>

#include <functional>

namespace nuvex {

// What the file and card code works with: the open portfolio, its current card, the formats and
// the way to ask a person. The program's state (AppState) adds what the reports above keep.
struct PortfolioContext {
    PortfolioState portfolio;
    RecordFile file; // the open portfolio, kept open while filePath is set
    CurrentCard card;
    Formats formats;
    Dialogs* dialogs = nullptr;
    // Text answer polled by waiting code: " 6" yes, " " no, " 2" cancel or failed save.
    QString dialogResult;
    // The portfolio this program has locked, and how long to wait for another program's lock.
    HeldLock writeLock;
    int lockWaitMs = 3000;
    // Runs before the outermost lock is taken; tests put another program's change there.
    std::function<void()> beforeLock;
    // Set by a save that found the card changed by another program and was asked to read it again.
    bool reloadCardAsked = false;
    // Set by a save that could not write the card (an error, or an access error given up): the card
    // is still only in memory.
    bool saveFailed = false;
    // Above 0 while an operation writes what a person typed (InputAtStake): an access error given up
    // then fails that operation (AccessGivenUp) instead of ending the program.
    int inputAtStake = 0;
    // "Today"; replaced by a fixed clock in tests.
    std::function<QDate()> today = [] { return QDate::currentDate(); };

    explicit PortfolioContext(Dialogs& d, const QLocale& locale = QLocale::system()) : formats(locale), dialogs(&d) { }
};

// Marks what a person typed as held only in memory for the lifetime of a scope.
class InputAtStake {
public:
    explicit InputAtStake(PortfolioContext& s)
        : m_s(s)
    {
        ++m_s.inputAtStake;
    }
    ~InputAtStake() { --m_s.inputAtStake; }
    InputAtStake(const InputAtStake&) = delete;
    InputAtStake& operator=(const InputAtStake&) = delete;

private:
    PortfolioContext& m_s;
};

} // namespace nuvex
