// Currency amount conversion: which bytes change, the "~" backup, and that a refused, cancelled or
// failed run leaves the portfolio file exactly as it was.
#include "core/tools/Conversion.h"
#include "core/portfolio/NuvexError.h"
#include "core/portfolio/PortfolioFixture.h"

#include <QDir>

#include <functional>

using namespace nuvex;
using namespace nuvex::test;

namespace {

using Scale = std::function<float(float)>;

// Amounts as the tool leaves them: the product rounded to single precision.
Scale by(double factor)
{
    // Multiplies in double and rounds once to float; for -1000 and 0.51129 the product -511.29
    // becomes the float that ConvertedCardsReadBackWithRoundedAmounts expects.
    return [factor](float a) { return float(double(a) * factor); };
}
// The identity scale builds the file as it is before any conversion.
const Scale Unchanged = [](float a) { return a; };

// A 3.xx file with a one-segment card, a two-segment card and a free segment; only the amounts
// (line amounts and the head's average price or balance) go through `m`.
FileBuilder threeFile(const Scale& m)
{
    // Twenty lines with amount -10.01 × i, scaled through m; the other arguments vary with i but
    // are never scaled.
    std::vector<Slot> beta;
    for (int i = 1; i <= 20; ++i)
        beta.push_back(purchase(float(i), i, 1, 2005, m(-10.01f * float(i)), "c" + std::to_string(i)));
    // Only values wrapped in m differ between the Unchanged build and a scaled build. Comparing
    // the two byte strings therefore checks exactly which fields conversion may touch. The
    // trailing 0 and 12.25f of the heads are not wrapped.
    return FileBuilder::format3("3.22", "annotation stays")
        .card({"Alpha", 60, m(-20.5f), 0},
            {carryOver(m(-120.5f), "old account"), purchase(100, 15, 3, 2004, m(-1234.5f)),
                divFee(100, 20, 5, 2004, m(80)), sale(40, 1, 2, 2005, m(600.25f), "part")})
        .card({"Beta", 210, m(-1.234f), 0}, beta)
        .segment(
            segmentRecs({"Gone", 1, m(-10), 0}, {purchase(1, 2, 3, 2001, m(-10))}, 0, Layout::Three, 0xFF))
        .card({"Sold", 0, m(55.5f), 12.25f},
            {purchase(5, 1, 1, 2000, m(-100)), sale(5, 1, 1, 2001, m(155.5f))});
}

// A 2.xx file with a narrow card (Int16 quantities, head amount at bytes 28-31) and a wide card
// of two segments (Single quantities, head amount at bytes 30-33).
FileBuilder twoFile(const Scale& m)
{
    // Nineteen equal lines, each with amount -5.55 scaled through m.
    std::vector<Slot> wide;
    for (int i = 1; i <= 19; ++i)
        wide.push_back(purchase(0.5f, i, 2, 2003, m(-5.55f)));
    return FileBuilder::format2()
        .card({"Narrow", 30, m(-33.333f), 0},
            {purchase(30, 2, 3, 2001, m(-1000)), divFee(30, 5, 6, 2002, m(12.5f))}, Layout::Narrow)
        .card({"Wide", 9.5f, m(-11.1f), 0}, wide, Layout::Wide);
}

// Each test writes the portfolio to pf through the PortfolioTest fixture and runs convertAmounts
// on it. The backup name p.nv~ and the builders below give the exact paths and texts the run must
// produce.
class Conversion : public PortfolioTest {
protected:
    // Dialogs go to the scripted recorder, so tests can inspect messages, beeps, progress steps
    // and busy depth through rec.
    Conversion() { state.dialogs = &rec; }

    static void writeBytes(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        // ASSERT in a helper only leaves the helper; the calling test goes on after a failed
        // write.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    QString backup = path(QStringLiteral("p.nv~"));
    ScriptedDialogs rec;

    QString backedUp() const
    {
        // The two blanks before the angle bracket are part of the expected text.
        return QStringLiteral("Original file was backed up to  <") + backup + QStringLiteral(">.");
    }
    QString converted(const QString& factor) const
    {
        return QStringLiteral("File <") + pf
            + QStringLiteral("> \nsuccessfully converted with conversion factor ") + factor
            + QStringLiteral(" !");
    }
};

// Every amount is multiplied, in heads and lines, in card, continuation and free segments; the rest
// of each file (header, titles, quantities, dates, comments, shares, yields) is untouched.
TEST_F(Conversion, EveryAmountIsScaledAndNothingElse)
{
    const struct {
        const char* name;
        std::function<FileBuilder(const Scale&)> file;
        const char* factor;
        double value;
        QStringList progressTexts;
    } rows[] = {
        {"3.xx", threeFile, "1.95583", 1.95583,
            {QStringLiteral(". Alpha"), QStringLiteral(". Beta"),
                QString::fromUtf8(". \xC3\xBE"
                                  "eta"),
                QString::fromUtf8(". \xC3\xBF"
                                  "one"),
                QStringLiteral(". Sold")}},
        {"2.xx narrow and wide", twoFile, "0.51129", 0.51129,
            {QStringLiteral(". Narrow"), QStringLiteral("  Wide"),
                QString::fromUtf8("  \xC3\xBE"
                                  "ide")}},
        {"negative factor", threeFile, "-2", -2.0, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The recorder and the backup are reset between rows, so each row sees only its own run
        // and a backup made by it.
        rec.clear();
        rec.progressTexts.clear();
        QFile::remove(backup);
        const QByteArray original = r.file(Unchanged).bytes();
        r.file(Unchanged).writeTo(pf);

        EXPECT_EQ(convertAmounts(state, pf, QString::fromLatin1(r.factor)), ConversionResult::Converted);
        // Byte-for-byte equality with the file built with by(value) checks every amount and every
        // untouched byte at once.
        EXPECT_EQ(fileBytes(), r.file(by(r.value)).bytes());
        EXPECT_EQ(bytesOf(backup), original);
        EXPECT_EQ(rec.texts(), (QStringList {backedUp(), converted(QString::fromLatin1(r.factor))}));
        EXPECT_EQ(rec.shown.front().icon, Icon::Information);
        EXPECT_EQ(rec.shown.back().icon, Icon::Information);
        // Progress must end at exactly 1.0. Captions are compared only for rows that list them, so
        // the negative-factor row checks only amounts and messages.
        ASSERT_FALSE(rec.progressSteps.isEmpty());
        EXPECT_EQ(rec.progressSteps.back(), 1.0);
        if (!r.progressTexts.isEmpty()) {
            EXPECT_EQ(rec.progressTexts, r.progressTexts);
        }
        // Zero means every busy state the run entered was left again.
        EXPECT_EQ(rec.busyDepth, 0);
    }
}

// Single-precision products: 1000 * 0.51129 and a sign flip, read back as the program reads cards.
TEST_F(Conversion, ConvertedCardsReadBackWithRoundedAmounts)
{
    twoFile(Unchanged).writeTo(pf);
    ASSERT_EQ(convertAmounts(state, pf, QStringLiteral("0.51129")), ConversionResult::Converted);
    state.portfolio.filePath = pf;
    // Opens the converted file the way the program does, so the amounts below come from the normal
    // card reader.
    valdatei(state, OpenMode::Open); // the upgrade question is declined

    ASSERT_TRUE(state.portfolio.isOpen());
    state.card.cardStart = 7;
    readCard(state);
    EXPECT_EQ(state.card.line[1].amount, -511.29f);
    EXPECT_EQ(state.card.line[1].qty, 30.0f);
    // 12.5 × 0.51129 = 6.391125 in double, rounded to float the same way by() rounds.
    EXPECT_EQ(state.card.line[2].amount, float(double(12.5f) * 0.51129));
}

// Refused, declined, cancelled or failed: the portfolio file keeps every byte.
TEST_F(Conversion, NothingChangesWhenTheRunDoesNotComplete)
{
    const QByteArray portfolio = threeFile(Unchanged).bytes();
    const QByteArray text = "Title\tnot a portfolio\r\n";
    const QByteArray oldBackup = "an older backup";
    const struct {
        const char* name;
        QByteArray content; // empty: no file
        QByteArray backupBefore; // empty: none
        const char* factor;
        // arrange runs after the files are written and before the run; the cancel row uses it to
        // make the progress callback set cardStart to -1.
        std::function<void()> arrange;
        ConversionResult result;
        QStringList messages;
        bool backupIsOriginal;
        int beeps;
    } rows[] = {
        {"not a portfolio file", text, {}, "2", {}, ConversionResult::NotConverted,
            {pf + QStringLiteral("\nexists, but is no Nuvex portfolio file !")}, false, 0},
        {"no such file: an error, an older backup stays", {}, oldBackup, "2", {}, ConversionResult::Failed,
            {errorMessage(QStringLiteral("Sub_frmAkEUR_cmd1_Click:  Error"),
                 NuvexError(NuvexError::FileNotFound, QStringLiteral("File not found")))
                + QStringLiteral("\nThe portfolio file was not changed.")},
            false, 1},
        {"factor not a number", portfolio, {}, "two", {}, ConversionResult::BadFactor,
            {QStringLiteral("Error in conversion factor, please check numeric format in (1) !")}, false, 1},
        {"empty factor", portfolio, {}, "", {}, ConversionResult::BadFactor,
            {QStringLiteral("Error in conversion factor, please check numeric format in (1) !")}, false, 1},
        {"cancelled after the first card", portfolio, {}, "2",
            [this] { rec.onProgress = [this] { state.card.cardStart = -1; }; }, ConversionResult::Cancelled,
            {QStringLiteral("Original file was backed up to  <") + backup + QStringLiteral(">.")}, true, 0},
        {"product beyond single precision", portfolio, {}, "1e37", {}, ConversionResult::Failed,
            {QStringLiteral("Original file was backed up to  <") + backup + QStringLiteral(">."),
                errorMessage(QStringLiteral("Sub_frmAkEUR_cmd1_Click:  Error"),
                    NuvexError(NuvexError::Overflow, QStringLiteral("Overflow")))
                    + QStringLiteral("\nThe portfolio file was not changed.")},
            true, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        QFile::remove(pf);
        QFile::remove(backup);
        rec.clear();
        rec.onProgress = {};
        // An empty content or backupBefore means that file is not created, which is how the
        // missing-file row is set up.
        if (!r.content.isEmpty())
            writeBytes(pf, r.content);
        if (!r.backupBefore.isEmpty())
            writeBytes(backup, r.backupBefore);
        if (r.arrange)
            r.arrange();
        // cardStart is set before the run and checked after it, so the conversion must restore it
        // even when the cancel row's callback changed it to -1.
        state.card.cardStart = 38;

        // In the overflow row, 1e37 times an amount such as -1234.5 is about -1.2e40. That is
        // beyond the largest single-precision value, about 3.4e38, so the run fails after the
        // backup was already written.
        EXPECT_EQ(convertAmounts(state, pf, QString::fromLatin1(r.factor)), r.result);
        EXPECT_EQ(rec.texts(), r.messages);
        EXPECT_EQ(fileBytes(), r.content);
        EXPECT_EQ(QFileInfo::exists(pf), !r.content.isEmpty());
        // A copy of the original is kept only by the rows that got past writing the backup, cancel
        // and overflow. Otherwise an older backup must be unchanged, and without one no backup may
        // appear.
        if (r.backupIsOriginal)
            EXPECT_EQ(bytesOf(backup), r.content);
        else if (!r.backupBefore.isEmpty())
            EXPECT_EQ(bytesOf(backup), r.backupBefore);
        else
            EXPECT_FALSE(QFileInfo::exists(backup));
        EXPECT_EQ(state.card.cardStart, 38);
        EXPECT_EQ(rec.beeps, r.beeps);
        EXPECT_EQ(rec.busyDepth, 0);
        // No work file is left behind.
        QStringList expectedFiles;
        if (!r.content.isEmpty())
            expectedFiles << QStringLiteral("p.nvx");
        if (QFileInfo::exists(backup))
            expectedFiles << QStringLiteral("p.nv~");
        // Hidden files are listed too, so any work file left behind by the run would show up here.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expectedFiles);
    }
}

// A second run replaces the first backup, without asking, by the once-converted file.
TEST_F(Conversion, SecondRunReplacesTheBackup)
{
    const QByteArray original = threeFile(Unchanged).bytes();
    threeFile(Unchanged).writeTo(pf);
    ASSERT_EQ(convertAmounts(state, pf, QStringLiteral("2")), ConversionResult::Converted);
    const QByteArray once = fileBytes();
    EXPECT_EQ(bytesOf(backup), original);

    rec.clear();
    // The second run overwrites the backup with no extra question, only the usual two messages.
    // Doubling and then halving is exact in binary floating point while nothing overflows, so the
    // file must come back byte for byte.
    ASSERT_EQ(convertAmounts(state, pf, QStringLiteral("0.5")), ConversionResult::Converted);
    EXPECT_EQ(rec.texts(), (QStringList {backedUp(), converted(QStringLiteral("0.5"))}));
    EXPECT_EQ(bytesOf(backup), once);
    // Times 2, then times 0.5: every amount is back where it was.
    EXPECT_EQ(fileBytes(), original);
}

// Files whose record 1 is 0 or points past the end: nothing is converted there and the file does
// not grow.
TEST_F(Conversion, HeadPointerLimitsTheRun)
{
    // Record 1 naming the first card's head: only records 1-37 are that far.
    QByteArray firstCardOnly = threeFile(Unchanged).lesatz(19).bytes();
    // Records are 40 bytes, so the first 37 records are 1480 bytes; they come from the tripled
    // file, and the rest stays unscaled.
    firstCardOnly.replace(0, 37 * 40, threeFile(by(3)).lesatz(19).bytes().left(37 * 40));
    const struct {
        const char* name;
        QByteArray before, after;
    } rows[] = {
        {"portfolio without cards", FileBuilder::format3().bytes(), FileBuilder::format3().bytes()},
        {"record 1 points past the end", threeFile(Unchanged).lesatz(9999).bytes(),
            threeFile(by(3)).lesatz(9999).bytes()},
        {"segments after the last head are copied as they are", threeFile(Unchanged).lesatz(19).bytes(),
            firstCardOnly},
    };
    // Each row compares the whole file after a run by 3, so a run that scaled past the last head
    // or made the file longer would differ.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        QFile::remove(backup);
        rec.clear();
        writeBytes(pf, r.before);
        EXPECT_EQ(convertAmounts(state, pf, QStringLiteral("3")), ConversionResult::Converted);
        EXPECT_EQ(fileBytes(), r.after);
    }
}

// German texts and a regional factor: "-0,5" is read and written back in the regional form.
TEST_F(Conversion, GermanMessagesAndRegionalFactor)
{
    // The German number format makes the comma the decimal separator, so "-0,5" is read as -0.5
    // and echoed back as -0,5 in the success message.
    state.formats = Formats(germanLocale());
    setLanguage(1);
    twoFile(Unchanged).writeTo(pf);
    EXPECT_EQ(convertAmounts(state, pf, QStringLiteral("-0,5")), ConversionResult::Converted);
    EXPECT_EQ(fileBytes(), twoFile(by(-0.5)).bytes());
    EXPECT_EQ(rec.texts(),
        (QStringList {
            QStringLiteral("Sicherungskopie des Originalfiles ist  <") + backup + QStringLiteral(">."),
            QStringLiteral("Datei <") + pf
                + QStringLiteral("> \nerfolgreich umgewandelt mit Umrechnugsfaktor -0,5 !")}));

    rec.clear();
    // A factor that cannot be read gives the German error text and exactly one beep.
    EXPECT_EQ(convertAmounts(state, pf, QStringLiteral("x")), ConversionResult::BadFactor);
    EXPECT_EQ(rec.texts(),
        QStringList {QString::fromUtf8(
            "Fehler im Umrechnungsfaktor, bitte prüfen Sie das numerische Format in (1) !")});
    EXPECT_EQ(rec.beeps, 1);
}

TEST_F(Conversion, WindowTextsShowTheExampleFactorRegionally)
{
    EXPECT_EQ(conversionWindowTitle(), QStringLiteral("Nuvex-Convert Portfolio Currency Amounts"));
    // The example factor in the label follows the formats passed in: 0.5 with the default formats,
    // 0,5 with the German locale.
    EXPECT_EQ(conversionFactorLabel(state.formats),
        QStringLiteral("(1)  Multiply all currency amounts by (e.g. 0.5):"));
    EXPECT_TRUE(conversionExplanation().contains(QLatin1String("constant factor.\n\nThis really changes")));
    setLanguage(1);
    EXPECT_EQ(conversionFactorLabel(Formats(germanLocale())),
        QString::fromUtf8("(1)  Multipliziere alle Beträge mit (z.B. 0,5):"));
    EXPECT_EQ(conversionWindowTitle(), QString::fromUtf8("Nuvex-Währungskonversion aller Portfolio-Beträge"));
}

} // namespace
