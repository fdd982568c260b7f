/*
 * Tests that opening a 2.xx portfolio asks whether to upgrade it and, on Yes, copies the old bytes
 * to a backup named like the file but ending in '2', then rewrites the file in the 3.22 layout.
 * Each test builds the old file with FileBuilder, queues dialog answers and opens it through
 * openAnswering. It then checks the dialogs shown, the open portfolio's version and segment size,
 * the backup's bytes, and the file's bytes against a 3.xx file built the same way. Cases cover a
 * backup that already exists, a declined upgrade, a file that already bears the backup's name, and
 * a disk that fills during conversion.
 */
#include "core/portfolio/PortfolioFixture.h"

using namespace nuvex;
using namespace nuvex::test;

namespace {

class ConvertFile : public PortfolioTest {
protected:
    // Where the old-format copy is expected; one test opens this very path as the portfolio
    // itself.
    QString backup = path(QStringLiteral("p.nv2"));

    // Writes the 2.xx file and opens it, answering the upgrade question and then `answers`.
    void openAnswering(const FileBuilder& old, std::initializer_list<Answer> answers)
    {
        old.writeTo(pf);
        // Answers are consumed in the order the dialogs appear, so the first one answers the
        // upgrade question and any later ones answer the questions that follow it.
        for (Answer a : answers)
            dialogs.queue(a);
        // valdatei opens whatever filePath names, so this must be set before the call.
        state.portfolio.filePath = pf;
        valdatei(state, OpenMode::Open);
    }

    static QString backedUp(const QString& name)
    {
        // The backup's full path follows the newline, so the expected text depends on the
        // fixture's folder.
        return QStringLiteral("Old portfolio file has been backed up to:\n") + name;
    }
};

// Card 1: one narrow segment, shares held. Card 2: a carry-over and 40 fractional lines, three
// wide segments, all shares sold, a stored yield.
std::vector<Slot> alphaLines()
{
    return {purchase(10, 2, 3, 2001, -100), divFee(10, 5, 6, 2002, 12.5f)};
}
std::vector<Slot> betaLines()
{
    // The carry-over plus 20 purchase/sale pairs make 1 + 40 = 41 lines, enough to need several
    // wide segments in the old layout.
    std::vector<Slot> out = {carryOver(7)};
    for (int i = 1; i <= 20; ++i) {
        out.push_back(purchase(0.5f, i, 1, 2003, -5));
        out.push_back(sale(0.5f, i, 2, 2003, 6));
    }
    return out;
}
FileBuilder twoCards2()
{
    // The version text given here is written into the old header.
    return FileBuilder::format2("2.10")
        .card({"Alpha", 10, -8.75f}, alphaLines(), Layout::Narrow)
        .card({"Beta", 0, 27, 4.5f}, betaLines(), Layout::Wide);
}
FileBuilder twoCards3()
{
    auto b = FileBuilder::format3();
    // Without this copy the expected file would differ from the converted one in header record 2.
    b.headerRecord(2) = twoCards2().headerRecord(2); // the creation text is carried over
    // 3.xx cards take no Layout argument.
    b.card({"Alpha", 10, -8.75f}, alphaLines()).card({"Beta", 0, 27, 4.5f}, betaLines());
    return b;
}

TEST_F(ConvertFile, TwoCardsOfOneAndThreeSegmentsBecomeA3xxFileWithLesatz76)
{
    const auto old = twoCards2();
    openAnswering(old, {Answer::Yes});

    // The two dialogs are the upgrade question and the notice that the backup was made.
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(dialogs.shown[1].text, backedUp(backup));
    EXPECT_EQ(dialogs.shown[1].icon, Icon::Information);
    EXPECT_EQ(state.portfolio.filePath, pf);
    EXPECT_EQ(state.portfolio.fileVersion, QStringLiteral("3.22"));
    EXPECT_EQ(state.portfolio.segmentSize, 19);
    EXPECT_EQ(state.portfolio.lesatz, 76);
    EXPECT_EQ(state.portfolio.fileAnnotation, QString(80, QLatin1Char(' ')));
    EXPECT_TRUE(state.file.isOpen());
    // Zero means every busy indicator raised during the conversion was taken down again.
    EXPECT_EQ(dialogs.busyDepth, 0);

    // The backup holds the old file byte for byte.
    EXPECT_EQ(bytesOf(backup), old.bytes());
    // Comments blank, heads recomputed, every card in the 3.xx layout.
    EXPECT_EQ(fileBytes(), twoCards3().bytes());
}

TEST_F(ConvertFile, FreeSegmentsAreCarriedOverAndStayFree)
{
    openAnswering(FileBuilder::format2()
                      .card({"A"}, purchases(2))
                      .freeSegment()
                      .card({"B"}, purchases(19), Layout::Wide),
        {Answer::Yes});
    ASSERT_EQ(state.portfolio.segmentSize, 19);
    EXPECT_EQ(state.portfolio.lesatz, 76);
    // With 19-unit segments, card A fills 19..37, so the free segment carried over starts at 38
    // and keeps its 0xFF marker.
    EXPECT_EQ(firstByte(38), 0xFF);
    std::vector<std::int32_t> starts;
    walkCards(state, [&] { starts.push_back(state.card.cardStart); });
    // 19 for A, then 38 is skipped as free, then 38 + 19 = 57 for B.
    EXPECT_EQ(starts, (std::vector<std::int32_t> {19, 57}));
    // B's 19 purchases read back unchanged from its new place.
    readAt(57);
    EXPECT_EQ(rows(), rowsOf(purchases(19), false));
}

TEST_F(ConvertFile, AnExistingBackupIsReplacedOnlyAfterOk)
{
    const auto old = twoCards2();
    const QString question = QStringLiteral("Sub_convf2f3:  Is it ok to overwrite this existing file:\n")
        + backup + QStringLiteral("  ?");
    auto writeBackup = [&] {
        QFile b(backup);
        ASSERT_TRUE(b.open(QIODevice::WriteOnly | QIODevice::Truncate));
        b.write("an older backup");
    };

    writeBackup();
    // Yes accepts the upgrade, and Cancel answers the overwrite question.
    openAnswering(old, {Answer::Yes, Answer::Cancel});
    // Upgrade question, overwrite question, then the notice that the backup was kept.
    ASSERT_EQ(dialogs.shown.size(), 3);
    EXPECT_EQ(dialogs.shown[1].text, question);
    EXPECT_EQ(dialogs.shown[1].icon, Icon::Exclamation);
    EXPECT_EQ(dialogs.shown[2].text,
        QStringLiteral("The file was not upgraded; the existing backup copy was kept:\n") + backup);
    EXPECT_EQ(bytesOf(backup), QByteArray("an older backup"));
    EXPECT_EQ(fileBytes(), old.bytes());
    // The file is open in its old format.
    EXPECT_EQ(state.portfolio.filePath, pf);
    // A segment size of 7 is the old layout: nothing was converted.
    EXPECT_EQ(state.portfolio.segmentSize, 7);
    EXPECT_EQ(state.portfolio.fileVersion, QStringLiteral("2.10"));
    EXPECT_TRUE(state.file.isOpen());

    dialogs.clear();
    // openAnswering rewrites the old bytes first, so this run starts from the same 2.10 file.
    openAnswering(old, {Answer::Yes, Answer::Ok});
    ASSERT_EQ(dialogs.shown.size(), 3);
    EXPECT_EQ(dialogs.shown[1].text, question);
    EXPECT_EQ(dialogs.shown[2].text, backedUp(backup));
    EXPECT_EQ(bytesOf(backup), old.bytes());
    EXPECT_EQ(fileBytes(), twoCards3().bytes());
}

TEST_F(ConvertFile, ABackupThatDiffersIsKeptUnlessOkIsChosenAndAnIdenticalOneIsNotAskedFor)
{
    const auto old = twoCards2();
    {
        QFile b(backup);
        ASSERT_TRUE(b.open(QIODevice::WriteOnly | QIODevice::Truncate));
        b.write("the only good copy");
    }
    // Nobody answers: the preselected button must keep the backup.
    openAnswering(old, {Answer::Yes});
    EXPECT_EQ(bytesOf(backup), QByteArray("the only good copy"));
    // Still 7: the upgrade was abandoned together with the backup.
    EXPECT_EQ(state.portfolio.segmentSize, 7);

    // A backup equal to the file is the copy the upgrade would make: no question.
    {
        QFile b(backup);
        ASSERT_TRUE(b.open(QIODevice::WriteOnly | QIODevice::Truncate));
        b.write(old.bytes());
    }
    dialogs.clear();
    openAnswering(old, {Answer::Yes});
    // Only the upgrade question and the backup notice: no overwrite question is shown.
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(dialogs.shown[1].text, backedUp(backup));
    EXPECT_EQ(fileBytes(), twoCards3().bytes());
}

TEST_F(ConvertFile, DeclinedUpgradeKeepsTheOldFormatAndTheFirstWriteMarksTheVersion)
{
    const auto old = FileBuilder::format2("2.10").card({"Alpha", 10, -8.75f}, alphaLines(), Layout::Narrow);
    openAnswering(old, {Answer::No});
    EXPECT_EQ(state.portfolio.segmentSize, 7);
    EXPECT_EQ(state.portfolio.fileVersion, QStringLiteral("2.10"));
    EXPECT_EQ(fileBytes(), old.bytes());
    // Declining creates no backup.
    EXPECT_FALSE(QFileInfo::exists(backup));

    // A fresh current card, so makeCard builds the new card from nothing.
    state.card = CurrentCard {};
    makeCard(QStringLiteral("New"), {purchase(4, 1, 2, 2003, -40)}, 4, -10);
    ASSERT_TRUE(speichern(state));
    // With 7-unit segments the header fills 0..6 and Alpha 7..13, so the new card lands at 14.
    EXPECT_EQ(state.card.cardStart, 14);
    // The first write stamps the version as 2.3.22 while the layout stays 2.xx.
    EXPECT_EQ(state.portfolio.fileVersion, QStringLiteral("2.3.22"));
    EXPECT_EQ(record(3), textRec("Nuvex Version 2.3.22"));
    EXPECT_EQ(fileBytes(),
        FileBuilder::format2("2.3.22")
            .card({"Alpha", 10, -8.75f}, alphaLines(), Layout::Narrow)
            .card({"New", 4, -10}, {purchase(4, 1, 2, 2003, -40)}, Layout::Narrow)
            .bytes());

    // Still an old file: the question comes again at the next opening.
    dialogs.clear();
    // The file is reopened as it stands and no answer is queued, so only the upgrade question
    // appears.
    valdatei(state, OpenMode::Open);
    ASSERT_EQ(dialogs.shown.size(), 1);
    // The question quotes the version stamped by the write.
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("(2.3.22). ")));
    EXPECT_EQ(state.portfolio.segmentSize, 7);
}

TEST_F(ConvertFile, AFileWhoseNameEndsInTheBackupCharacterIsNotConverted)
{
    // The portfolio is opened under the backup's own name, so a backup copy would overwrite the
    // file being converted.
    pf = backup;
    const auto old = twoCards2();
    openAnswering(old, {Answer::Yes});
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(dialogs.shown[1].text,
        backup
            + QStringLiteral("\nThe file name ends in '2', the backup copy of the old format would replace "
                             "the file itself. Please rename the file, then upgrade it."));
    EXPECT_EQ(state.portfolio.filePath, backup);
    EXPECT_EQ(state.portfolio.segmentSize, 7);
    EXPECT_TRUE(state.file.isOpen());
    EXPECT_EQ(fileBytes(), old.bytes());
}

TEST_F(ConvertFile, AFailureWhileConvertingLeavesTheFileAsItWasAndOpenInItsOldFormat)
{
    const auto old = FileBuilder::format2("2.10").card({"Alpha", 10, -8.75f}, alphaLines(), Layout::Narrow);
    {
        // Room for the backup and the new header, not for the first converted card.
        FileSizeLimit full(1000);
        openAnswering(old, {Answer::Yes});
    }
    ASSERT_EQ(dialogs.shown.size(), 3);
    EXPECT_EQ(dialogs.shown[1].text, backedUp(backup));
    // The error is reported after the backup notice, with the routine's name and the error's
    // number and text.
    EXPECT_EQ(dialogs.shown[2].text, QStringLiteral("Sub_convf2f3:  Error 61,  'Disk full'"));
    EXPECT_EQ(dialogs.shown[2].icon, Icon::Exclamation);
    EXPECT_EQ(state.portfolio.filePath, pf);
    EXPECT_EQ(state.portfolio.segmentSize, 7);
    EXPECT_TRUE(state.file.isOpen());
    EXPECT_EQ(dialogs.busyDepth, 0);
    EXPECT_EQ(bytesOf(backup), old.bytes());
    // The failed conversion leaves the original bytes in place.
    EXPECT_EQ(fileBytes(), old.bytes());
    // Exactly two files remain: the portfolio and its backup.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Hidden | QDir::Files).size(), 2); // no work file left
}

} // namespace
