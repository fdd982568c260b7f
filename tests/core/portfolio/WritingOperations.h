/*
 * Collects the program's writing operations, from card saves and deletes to shortening, upgrading,
 * converting, importing, repairing and writing the quotes file. Each one is paired with a small
 * starting file so one test harness can run them all alike. `operations()` supplies the list, and
 * the flags on each `Operation` tell `WritingOperationTest` whether to open the portfolio first,
 * whether to create no file beforehand, and which file to compare afterwards. The fixture lays out
 * a folder for one operation and runs it in a fresh `AppState`. It then reopens the file as a
 * later program would and lists any files left behind besides the portfolio and quotes file.
 * `fillCard`, `loadCard` and `importAsOneChange` reproduce how the editor and the import prepare
 * cards before calling `speichern`.
 */
#pragma once

// The writing operations of the program, each on a small portfolio, for the tests that break them
// at every step (failed system calls, a killed program, a power cut).
#include "core/card/CardText.h"
#include "core/portfolio/CardMath.h"
#include "core/portfolio/FileCheck.h"
#include "core/portfolio/NuvexError.h"
#include "core/portfolio/PortfolioFixture.h"
#include "core/portfolio/SafeIo.h"
#include "core/portfolio/WriteLock.h"
#include "core/quotes/QuotesRun.h"
#include "core/tools/Conversion.h"

#include <QDir>

#include <functional>
#include <vector>

namespace nuvex::test {

struct Operation {
    const char* name;
    FileBuilder before;
    // Runs the operation on a portfolio that is open (unless `opensItself`); true when it reported
    // success.
    std::function<bool(AppState&, ScriptedDialogs&)> run;
    bool opensItself = false;
    bool onQuotesFile = false; // the file it replaces is the quotes file, not the portfolio
    bool startsWithoutFile = false; // the operation makes the portfolio
};

// A card in memory for saving, totals computed as the editor would.
inline void fillCard(AppState& s, const QString& title, const std::vector<Slot>& lines)
{
    CurrentCard& c = s.card;
    // The card's place in the file and its continuation count survive the reset. A save then
    // rewrites the card where it was read, or treats it as new when `cardStart` is 0.
    const std::int32_t start = c.cardStart;
    const int cont = c.contSegments;
    c = CurrentCard {};
    c.cardStart = start;
    c.contSegments = cont;
    c.cardTitle = title;
    int i = 0;
    for (const Slot& sl : lines) {
        // The pre-increment fills `line[1]` first and leaves `line[0]` unused, matching the
        // 1-based line index.
        CardLine& l = c.line[++i];
        l.type = typeFromCode(sl.code);
        l.qty = sl.qty;
        l.day = std::int16_t(sl.day);
        l.month = std::int16_t(sl.month);
        l.year = std::int16_t(sl.year);
        l.amount = sl.amount;
        l.comment = QString::fromStdString(sl.comment);
    }
    countLines(s);
    computeTotals(s);
    // The card is marked changed so the save writes it.
    c.cardChanged = true;
}

inline void loadCard(AppState& s, std::int32_t start)
{
    s.card.cardStart = start;
    // `cardStart` must be set before `readCard`, which reads the card whose head is at that
    // record.
    readCard(s);
    computeTotals(s);
}

// As the import does: `count` new cards (`lines(k)` lines for card k) saved as one change.
inline bool importAsOneChange(AppState& s, ScriptedDialogs& d, int count, int (*lines)(int))
{
    try {
        // The lock and the transaction span all the saves. The first failing save returns before
        // `commit`, so the cards are not committed as one change.
        WriteLock lock(s, s.portfolio.filePath);
        RecordTransaction all(s.file);
        for (int k = 0; k < count; ++k) {
            s.card = CurrentCard {};
            fillCard(s, QStringLiteral("Imported %1").arg(k), purchases(lines(k)));
            if (!speichern(s))
                return false;
        }
        all.commit();
    } catch (const NuvexError& e) {
        d.message(errorMessage(QStringLiteral("Error"), e), Icon::Exclamation); // as import does
        return false;
    }
    return true;
}

inline std::vector<Operation> operations()
{
    const auto f3 = [] { return FileBuilder::format3(); };
    return {
        {"save a new card at the end", f3().card({"A"}, purchases(2)),
            [](AppState& s, ScriptedDialogs&) {
                fillCard(s, QStringLiteral("New"), purchases(3));
                return speichern(s);
            }},
        {"save a new card into free segments", f3().card({"A"}, purchases(2)).freeSegment().card({"B"}, purchases(1)),
            [](AppState& s, ScriptedDialogs&) {
                fillCard(s, QStringLiteral("New"), purchases(3));
                return speichern(s);
            }},
        {"save a changed card in place", f3().card({"A"}, purchases(2)).card({"B"}, purchases(20)),
            [](AppState& s, ScriptedDialogs&) {
                // A has two lines at 19, so B's head is at 38. B has 20 lines and spans two
                // segments.
                loadCard(s, 38);
                s.card.line[3].amount = -99.5f;
                computeTotals(s);
                return speichern(s);
            }},
        {"save a card that grows and moves", f3().card({"A"}, purchases(18)).card({"B"}, purchases(1)),
            [](AppState& s, ScriptedDialogs&) {
                loadCard(s, 19);
                auto lines = purchases(19);
                fillCard(s, s.card.cardTitle, lines);
                return speichern(s);
            }},
        {"save a card that shrinks", f3().card({"A"}, purchases(19)).card({"B"}, purchases(1)),
            [](AppState& s, ScriptedDialogs&) {
                loadCard(s, 19);
                fillCard(s, s.card.cardTitle, purchases(18));
                return speichern(s);
            }},
        {"save a card of a 2.xx file", FileBuilder::format2().card({"A"}, purchases(4), Layout::Narrow),
            [](AppState& s, ScriptedDialogs&) {
                loadCard(s, 7);
                // A half quantity needs the wide layout on a 2.xx card, so this save rewrites a
                // card first stored narrow.
                s.card.line[1].qty = 1.5f; // now needs the wide layout
                computeTotals(s);
                return speichern(s);
            }},
        {"delete a card", f3().card({"A"}, purchases(2)).card({"B"}, purchases(30)),
            [](AppState& s, ScriptedDialogs&) {
                loadCard(s, 38);
                // Counts as success only when the delete reports the segments as freed.
                return karloe(s) == FreeOutcome::Freed;
            }},
        {"shorten the file", f3().card({"A"}, purchases(2)).freeSegment().card({"B"}, purchases(30)),
            [](AppState& s, ScriptedDialogs& d) { return packfile(s) && d.shown.isEmpty(); }},
        {"upgrade a 2.xx file", FileBuilder::format2().card({"A"}, purchases(4), Layout::Narrow).card({"B"}, purchases(20), Layout::Wide),
            [](AppState& s, ScriptedDialogs& d) {
                // The Yes is queued for the question shown while opening the 2.xx file. The
                // opening counts as success when it leaves the 3.xx segment size.
                d.queue(Answer::Yes);
                valdatei(s, OpenMode::Open);
                return s.portfolio.segmentSize == SegmentSize3;
            },
            true},
        {"convert the amounts", f3().card({"A"}, purchases(2)).card({"B"}, purchases(20)),
            [](AppState& s, ScriptedDialogs&) {
                return convertAmounts(s, s.portfolio.filePath, QStringLiteral("2")) == ConversionResult::Converted;
            }},
        {"write the annotation", f3().card({"A"}, purchases(2)),
            [](AppState& s, ScriptedDialogs& d) {
                try {
                    saveAnnotation(s, QStringLiteral("A new annotation"));
                } catch (const NuvexError& e) {
                    d.message(errorMessage(QStringLiteral("Error"), e), Icon::Exclamation); // as its callers do
                    return false;
                }
                return true;
            }},
        {"create a new portfolio", f3(),
            [](AppState& s, ScriptedDialogs& d) {
                valdatei(s, OpenMode::Create);
                return s.portfolio.isOpen() && d.shown.isEmpty();
            },
            true, false, true},
        {"import two cards as one change", f3().card({"A"}, purchases(2)).freeSegment(),
            [](AppState& s, ScriptedDialogs& d) { return importAsOneChange(s, d, 2, [](int) { return 20; }); }},
        {"repair cached head values", f3().card({"A", 99, -1}, purchases(2)).card({"B", 1, 1}, purchases(20)),
            [](AppState& s, ScriptedDialogs& d) {
                const QString path = s.portfolio.filePath;
                // The portfolio is closed before the repair, which takes the file path.
                closePortfolio(s);
                try {
                    repairPortfolioFile(s, path);
                } catch (const NuvexError& e) {
                    d.message(errorMessage(QStringLiteral("Error"), e), Icon::Exclamation); // as check does
                    return false;
                }
                return true;
            }},
        {"paste a card", f3().card({"A"}, purchases(2)).freeSegment(),
            [](AppState& s, ScriptedDialogs&) {
                s.card = CurrentCard {};
                fillCard(s, QStringLiteral("Source"), purchases(25));
                // The card is copied as text and the card in memory is then reset, so the paste
                // rebuilds it before it is saved as a new card.
                const QString text = copyKeyData(s);
                s.card = CurrentCard {};
                return pasteCardText(s, text) && speichern(s);
            }},
        {"import twenty cards", f3().card({"A"}, purchases(2)).freeSegment().card({"B"}, purchases(3)),
            [](AppState& s, ScriptedDialogs& d) {
                // Line counts cycle 1, 2, 3, 4, so card 5 has 2 lines.
                return importAsOneChange(s, d, 20, [](int k) { return 1 + k % 4; });
            }},
        {"write the quotes file", f3().card({"A"}, purchases(2)).card({"B"}, purchases(3)),
            [](AppState& s, ScriptedDialogs&) {
                ImportSettings settings;
                const QuotesRunResult r = pv5(s, QuotesOption::Create, settings);
                // Success needs the quotes file written with no failure reported.
                return r.written && !r.failed;
            },
            false, true},
    };
}

// A folder with the portfolio (and an old quotes file) for one operation at a time.
class WritingOperationTest : public CoreFixture {
protected:
    QString pf = path(QStringLiteral("p.nvx"));
    QString quotes = path(QStringLiteral("p.txt"));
    const QByteArray oldQuotes = "an old quotes file\r\n";

    static QByteArray bytesOf(const QString& p)
    {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    void arrange(const Operation& op)
    {
        QDir d(dir.path());
        // Every file in the folder is removed, hidden ones included, so leftovers from an earlier
        // run cannot pass as this run's.
        for (const QString& name : d.entryList(QDir::Files | QDir::Hidden))
            d.remove(name);
        if (!op.startsWithoutFile)
            op.before.writeTo(pf);
        QFile q(quotes);
        ASSERT_TRUE(q.open(QIODevice::WriteOnly));
        // The old quotes file exists for every operation, so a replaced quotes file can be told
        // apart from an untouched one.
        q.write(oldQuotes);
    }

    // Runs the operation in a fresh program state; true when it reported success.
    bool runOnce(const Operation& op, ScriptedDialogs& d)
    {
        AppState s(d, usLocale());
        // A fixed date keeps anything this run writes from depending on the day the test runs.
        s.today = [] { return QDate(2026, 12, 13); };
        // With no wait, a held lock fails at once.
        s.lockWaitMs = 0;
        s.portfolio.filePath = pf;
        if (!op.opensItself) {
            valdatei(s, OpenMode::Open);
            if (!s.portfolio.isOpen())
                return false;
            // The dialogs from opening are dropped, so an operation's own `d.shown` checks see
            // only what it showed.
            d.clear();
        }
        try {
            return op.run(s, d);
        } catch (const ProgramEnd&) {
            return false; // the access error could not be resolved: the program ends
        }
    }

    QByteArray target(const Operation& op) const
    {
        const QString p = op.onQuotesFile ? quotes : pf;
        // "(no file)" stands for a missing file, so an absent file and an empty one compare as
        // different.
        return QFileInfo::exists(p) ? bytesOf(p) : QByteArray("(no file)");
    }

    // What a later opening finds: an interrupted operation undone first.
    void openAsTheNextProgram()
    {
        if (!QFileInfo::exists(pf))
            return;
        // A separate `ScriptedDialogs` keeps this opening's dialogs out of the ones under test.
        ScriptedDialogs d;
        AppState s(d, usLocale());
        s.portfolio.filePath = pf;
        // Opening is the step that finds and undoes an interrupted operation. The file is closed
        // again so later checks read it from disk.
        valdatei(s, OpenMode::Open);
        s.file.close();
    }

    QStringList leftovers() const
    {
        QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        // Only the portfolio and the quotes file are expected, and any other name counts as a
        // leftover.
        names.removeAll(QStringLiteral("p.nvx"));
        names.removeAll(QStringLiteral("p.txt"));
        return names;
    }
};

} // namespace nuvex::test
