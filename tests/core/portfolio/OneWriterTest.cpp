// Two programs at one portfolio. Another program's change is made at the worst moment: when this
// one has read what it decides on and is about to take the lock. Whatever it did, this program
// decides on the file as it is under its lock, and never writes what it read before over it.
#include "core/analysis/SumStatistics.h"
#include "core/portfolio/HeldCard.h"
#include "core/portfolio/PortfolioFixture.h"
#include "core/portfolio/SafeIo.h"
#include "core/portfolio/WriteLock.h"
#include "core/portfolio/WritingOperations.h"
#include "core/text/FixedWidth.h"

#include <QDir>

#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace nuvex::test {
namespace {

using Change = std::function<void(AppState&)>;

class OneWriter : public PortfolioTest {
protected:
    // Runs `change` as another program, with its own state and descriptors, on the open file.
    void asAnotherProgram(const Change& change)
    {
        ScriptedDialogs d;
        d.alwaysYes = true;
        AppState other(d, usLocale());
        other.portfolio.filePath = pf;
        valdatei(other, OpenMode::Open);
        ASSERT_TRUE(other.portfolio.isOpen());
        change(other);
        closePortfolio(other);
    }

    // The other program's change happens just before this program takes its next lock.
    void meanwhile(const Change& change)
    {
        state.beforeLock = [this, change] {
            state.beforeLock = {};
            asAnotherProgram(change);
            afterOther = cards();
        };
    }
    QStringList afterOther; // the cards the other program left

    // The cards as a fresh program reads them: title and the sum of the amounts, in file order.
    QStringList cards()
    {
        ScriptedDialogs d;
        AppState s(d, usLocale());
        s.portfolio.filePath = pf;
        valdatei(s, OpenMode::Open);
        QStringList out;
        walkCards(s, [&] {
            readCard(s);
            double sum = 0;
            for (int i = 1; i <= MaxLines; ++i)
                sum += s.card.line[i].amount;
            out << withoutTrailingBlanks(s.card.cardTitle) + QLatin1Char(' ') + QString::number(sum);
        });
        return out;
    }

    static void loadAndChange(AppState& s, std::int32_t start, float amount)
    {
        ASSERT_TRUE(loadCardForEditing(s, start));
        s.card.line[1].amount = amount;
        computeTotals(s);
        s.card.cardChanged = true;
    }

    static FileBuilder threeCards()
    {
        // A, a free segment, B, C: C is at segment 4 (record 76).
        return FileBuilder::format3()
            .card({"A"}, purchases(2))
            .freeSegment()
            .card({"B"}, purchases(3))
            .card({"C"}, purchases(4));
    }
};

struct HeldCardRow {
    const char* name;
    Change change; // what another program does while the card is held
    bool changed; // the held card is no longer as it was read
};

TEST_F(OneWriter, AHeldCardIsWrittenOnlyWhereTheFileStillHoldsItAsRead)
{
    const HeldCardRow rows[] = {
        {"another card was saved", [](AppState& o) { loadAndChange(o, 19, -7); ASSERT_TRUE(speichern(o)); }, false},
        {"the file was shortened: the card moved", [](AppState& o) { packfile(o); }, true},
        {"another card was deleted and the file shortened",
            [](AppState& o) {
                ASSERT_TRUE(loadCardForEditing(o, 57));
                ASSERT_EQ(karloe(o), FreeOutcome::Freed); // the shortening is offered and taken
            },
            true},
        {"the amounts were converted",
            [](AppState& o) {
                ASSERT_EQ(convertAmounts(o, o.portfolio.filePath, QStringLiteral("2")), ConversionResult::Converted);
            },
            true},
        {"the card was saved by the other program", [](AppState& o) { loadAndChange(o, 76, -1); ASSERT_TRUE(speichern(o)); },
            true},
        {"the card was deleted and its place taken by imported cards",
            [](AppState& o) {
                {
                    WriteLock lock(o, o.portfolio.filePath);
                    RecordTransaction tx(o.file);
                    ASSERT_TRUE(markFree(o, 76, 0));
                    tx.commit();
                }
                for (const char* title : {"Imported 1", "Imported 2"}) {
                    o.card = CurrentCard {};
                    fillCard(o, QString::fromLatin1(title), purchases(4));
                    ASSERT_TRUE(speichern(o));
                }
                ASSERT_EQ(o.card.cardStart, 76); // the second one where C was
            },
            true},
    };
    for (const HeldCardRow& row : rows) {
        SCOPED_TRACE(row.name);
        for (const Answer answer : {Answer::Cancel, Answer::Yes, Answer::No}) {
            SCOPED_TRACE(int(answer));
            open(threeCards());
            ASSERT_TRUE(loadCardForEditing(state, 76));
            state.card.line[2].amount = -55;
            computeTotals(state);
            state.card.cardChanged = true;
            meanwhile(row.change);
            // What the other program left, to compare with.
            dialogs.queue(answer);
            const bool saved = speichern(state);
            if (!row.changed) {
                ASSERT_TRUE(saved);
                EXPECT_TRUE(dialogs.shown.isEmpty() || !dialogs.shown.first().question);
                EXPECT_EQ(cards(), (QStringList {QStringLiteral("A -27"), QStringLiteral("B -60"), QStringLiteral("C -135")}));
                break;
            }
            ASSERT_FALSE(dialogs.shown.isEmpty());
            EXPECT_TRUE(dialogs.shown.first().text.contains(QStringLiteral("was changed, moved or deleted")))
                << dialogs.shown.first().text.toStdString();
            EXPECT_EQ(saved, answer == Answer::Yes);
            EXPECT_EQ(state.reloadCardAsked, answer == Answer::No);
            // The other program's cards stay as it left them; the edited card is added only when
            // the person chose to save it as a new card.
            QStringList now = cards();
            if (answer == Answer::Yes) {
                EXPECT_TRUE(now.removeOne(QStringLiteral("C -135"))) << now.join(QLatin1Char('|')).toStdString();
            }
            now.sort();
            afterOther.sort();
            EXPECT_EQ(now, afterOther);
            closePortfolio(state);
            dialogs.clear();
        }
        closePortfolio(state);
        dialogs.clear();
    }
}

TEST_F(OneWriter, ACardChangedElsewhereIsReadAgainOrBecomesNewWhenItIsGone)
{
    open(threeCards());
    ASSERT_TRUE(loadCardForEditing(state, 76));
    state.card.line[1].amount = -1234;
    meanwhile([](AppState& o) { loadAndChange(o, 76, -4321); ASSERT_TRUE(speichern(o)); });
    dialogs.queue(Answer::No);
    EXPECT_FALSE(speichern(state));
    ASSERT_TRUE(state.reloadCardAsked);
    ASSERT_TRUE(reloadCard(state));
    EXPECT_EQ(state.card.cardStart, 76);
    EXPECT_EQ(state.card.line[1].amount, -4321.0f);

    // Deleted by the other program: the card stays in memory and is saved as a new one.
    state.card.line[1].amount = -99;
    meanwhile([](AppState& o) {
        ASSERT_TRUE(loadCardForEditing(o, 76));
        ASSERT_EQ(karloe(o), FreeOutcome::Freed);
    });
    dialogs.queue(Answer::No);
    EXPECT_FALSE(speichern(state));
    EXPECT_FALSE(reloadCard(state));
    EXPECT_TRUE(dialogs.texts().last().contains(QStringLiteral("is no longer in the portfolio")));
    EXPECT_EQ(state.card.cardStart, 0);
    EXPECT_EQ(state.card.line[1].amount, -99.0f);
    ASSERT_TRUE(speichern(state));
    EXPECT_TRUE(cards().contains(QStringLiteral("C -189")));
}

TEST_F(OneWriter, ADeleteAfterTheFileWasShortenedDeletesNothingElse)
{
    open(threeCards());
    ASSERT_TRUE(loadCardForEditing(state, 76)); // C
    meanwhile([](AppState& o) {
        ASSERT_TRUE(loadCardForEditing(o, 57)); // B; the shortening is taken: C moves to B's place
        ASSERT_EQ(karloe(o), FreeOutcome::Freed);
    });
    const QStringList before = {QStringLiteral("A -30"), QStringLiteral("C -100")};
    EXPECT_EQ(karloe(state), FreeOutcome::Unchanged);
    EXPECT_TRUE(dialogs.texts().last().contains(QStringLiteral("The card was not deleted.")));
    EXPECT_EQ(cards(), before);
}

TEST_F(OneWriter, TwoConversionsOneAfterTheOtherMultiplyTwice)
{
    open(threeCards());
    meanwhile([](AppState& o) {
        ASSERT_EQ(convertAmounts(o, o.portfolio.filePath, QStringLiteral("2")), ConversionResult::Converted);
    });
    ASSERT_EQ(convertAmounts(state, pf, QStringLiteral("2")), ConversionResult::Converted);
    EXPECT_EQ(cards(), (QStringList {QStringLiteral("A -120"), QStringLiteral("B -240"), QStringLiteral("C -400")}));
}

TEST_F(OneWriter, CardsWrittenIntoAFileUpgradedMeanwhileTakeItsNewFormat)
{
    dialogs.queue(Answer::No); // the upgrade is declined here
    open(FileBuilder::format2().card({"A"}, purchases(4), Layout::Narrow).card({"B"}, purchases(20), Layout::Wide));
    ASSERT_EQ(state.portfolio.segmentSize, SegmentSize2);
    meanwhile([](AppState& o) { convf2f3(o); });
    {
        WriteLock lock(state, pf);
        RecordTransaction all(state.file);
        for (const char* title : {"New 1", "New 2"}) {
            state.card = CurrentCard {};
            fillCard(state, QString::fromLatin1(title), purchases(3));
            ASSERT_TRUE(speichern(state));
        }
        all.commit();
    }
    EXPECT_EQ(state.portfolio.segmentSize, SegmentSize3);
    EXPECT_EQ(cards(), (QStringList {QStringLiteral("A -100"), QStringLiteral("B -2100"), QStringLiteral("New 1 -60"),
                           QStringLiteral("New 2 -60")}));
    closePortfolio(state);
    EXPECT_TRUE(checkPortfolioFile(state, pf).clean());
}

TEST_F(OneWriter, AReaderNeverSeesAChangeHalfDone)
{
    open(threeCards());
    ScriptedDialogs d;
    AppState writer(d, usLocale());
    writer.portfolio.filePath = pf;
    valdatei(writer, OpenMode::Open);
    {
        // The writer is in the middle of an import: two of its cards are in the file already.
        WriteLock lock(writer, pf);
        RecordTransaction all(writer.file);
        for (const char* title : {"New 1", "New 2"}) {
            writer.card = CurrentCard {};
            fillCard(writer, QString::fromLatin1(title), purchases(3));
            ASSERT_TRUE(speichern(writer));
        }
        state.lockWaitMs = 0;
        const SumStatistics st = pv4(state);
        EXPECT_TRUE(st.failed);
        EXPECT_TRUE(dialogs.texts().last().contains(QStringLiteral("being written by another program")));
        all.commit();
    }
    dialogs.clear();
    const SumStatistics st = pv4(state);
    EXPECT_TRUE(st.finished);
    closePortfolio(writer);
}

TEST_F(OneWriter, AnAnnotationChangedElsewhereIsReplacedOnlyWhenThePersonSaysSo)
{
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(int(answer));
        open(threeCards());
        const QString shown = withoutTrailingBlanks(state.portfolio.fileAnnotation);
        meanwhile([](AppState& o) { ASSERT_TRUE(setFileAnnotation(o, QStringLiteral("Theirs")).isEmpty()); });
        dialogs.queue(answer);
        const QString problem = setFileAnnotation(state, QStringLiteral("Mine"), shown);
        ASSERT_FALSE(dialogs.shown.isEmpty());
        EXPECT_TRUE(dialogs.shown.first().text.contains(QStringLiteral("Theirs")));
        EXPECT_EQ(problem.isEmpty(), answer == Answer::Yes);
        ScriptedDialogs d;
        AppState fresh(d, usLocale());
        fresh.portfolio.filePath = pf;
        valdatei(fresh, OpenMode::Open);
        EXPECT_EQ(withoutTrailingBlanks(fresh.portfolio.fileAnnotation),
            answer == Answer::Yes ? QStringLiteral("Mine") : QStringLiteral("Theirs"));
        closePortfolio(fresh);
        closePortfolio(state);
        dialogs.clear();
    }
}

// A journal of a change a crash cut short, beside the file it was written for.
class Journal : public PortfolioTest {
protected:
    QByteArray before;
    QByteArray after;

    // Leaves a save of C (at record 57, growing to two segments at the end), stopped by a crash
    // half-way through its writes in place, and its journal.
    void crashDuringASave()
    {
        threeCardsFile();
        const auto save = [this] {
            ScriptedDialogs d;
            AppState s(d, usLocale());
            s.portfolio.filePath = pf;
            valdatei(s, OpenMode::Open);
            ASSERT_TRUE(loadCardForEditing(s, 57));
            fillCard(s, s.card.cardTitle, purchases(19)); // it grows and moves to the end
            speichern(s);
        };
        iofault::arm({});
        save();
        const std::int64_t points = iofault::operations();
        iofault::disarm();
        after = fileBytes();
        for (std::int64_t k = 1; k <= points; ++k) {
            threeCardsFile();
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                iofault::arm({-1, 0, k});
                save();
                ::_exit(0);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            // Half of the change in place: neither the old nor the new file.
            if (QFileInfo::exists(RecordFile::journalPath(pf)) && fileBytes() != before && fileBytes() != after)
                return;
        }
        FAIL() << "no stop left a journal and a half-changed file";
    }
    void threeCardsFile()
    {
        QDir d(dir.path());
        for (const QString& name : d.entryList(QDir::Files | QDir::Hidden))
            d.remove(name);
        FileBuilder::format3().card({"A"}, purchases(2)).card({"B"}, purchases(3)).card({"C"}, purchases(4)).writeTo(pf);
        before = fileBytes();
    }
    QStringList keptJournals() const
    {
        return QDir(dir.path()).entryList({QStringLiteral("p.nvx-journal-*")}, QDir::Files);
    }
};

TEST_F(Journal, IsAppliedOnlyToTheFileItWasWrittenFor)
{
    // A backup with one more card, put back after the crash: copied over the file (the same inode)
    // or moved over it (another one).
    const QByteArray backup
        = FileBuilder::format3().card({"A"}, purchases(2)).card({"B"}, purchases(3)).card({"C"}, purchases(4)).card({"D"}, purchases(1)).bytes();
    const struct {
        const char* name;
        std::function<void(const QString&)> restore;
    } rows[] = {
        {"copied over", [&](const QString& file) {
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(backup);
         }},
        {"moved over", [&](const QString& file) {
             const QString other = file + QStringLiteral(".restored");
             QFile f(other);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(backup);
             f.close();
             ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(file).constData()), 0);
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        crashDuringASave();
        row.restore(pf);
        state.portfolio.filePath = pf;
        valdatei(state, OpenMode::Open);
        ASSERT_TRUE(state.portfolio.isOpen());
        EXPECT_EQ(fileBytes(), backup);
        EXPECT_FALSE(QFileInfo::exists(RecordFile::journalPath(pf)));
        EXPECT_EQ(keptJournals().size(), 1);
        ASSERT_FALSE(dialogs.shown.isEmpty());
        EXPECT_TRUE(dialogs.shown.first().text.contains(QStringLiteral("It was not applied")));
        closePortfolio(state);
        dialogs.clear();
    }
}

TEST_F(Journal, UndoesTheChangeOfItsOwnFileAndKeepsANewFileFromTakingItsName)
{
    crashDuringASave();
    const QString aside = pf + QStringLiteral(".aside");
    ASSERT_TRUE(QFile::rename(pf, aside));

    // A new portfolio under the name while the journal lies beside it: refused.
    state.portfolio.filePath = pf;
    valdatei(state, OpenMode::Create);
    EXPECT_FALSE(state.portfolio.isOpen());
    EXPECT_FALSE(QFileInfo::exists(pf));
    ASSERT_FALSE(dialogs.shown.isEmpty());
    EXPECT_TRUE(dialogs.texts().last().contains(QStringLiteral("A journal of an interrupted change")));
    dialogs.clear();

    // The file itself comes back: the change is undone.
    ASSERT_TRUE(QFile::rename(aside, pf));
    state.portfolio.filePath = pf;
    valdatei(state, OpenMode::Open);
    ASSERT_TRUE(state.portfolio.isOpen());
    EXPECT_EQ(fileBytes(), before);
    EXPECT_FALSE(QFileInfo::exists(RecordFile::journalPath(pf)));
    EXPECT_TRUE(keptJournals().isEmpty());
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

} // namespace
} // namespace nuvex::test
