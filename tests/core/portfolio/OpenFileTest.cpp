/*
 * Checks how valdatei opens or creates a portfolio file: which format and version it recognises,
 * what header a new file gets, and how refusals and errors are reported. Each fixture test sets
 * state.portfolio.filePath, calls valdatei with a mode, and then compares the state, the dialogs
 * shown and the file bytes. A refusal or error shows exactly one exclamation dialog and leaves no
 * file open and an empty path. The last test checks fileformat::parseFileVersion and leadingNumber
 * directly, without a file.
 */
#include "core/portfolio/FileFormat.h"
#include "core/portfolio/PortfolioFixture.h"

#include <QDir>

using namespace nuvex;
using namespace nuvex::test;

namespace {

// Adds nothing to PortfolioTest; the tests use its state, dialogs, pf path and record helpers as
// they are.
class OpenFile : public PortfolioTest { };

TEST_F(OpenFile, NewFileIsExactlyTheEighteenHeaderRecords)
{
    state.portfolio.filePath = pf;
    valdatei(state, OpenMode::Create);

    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(state.portfolio.filePath, pf);
    EXPECT_EQ(state.portfolio.fileVersion, QStringLiteral("3.22"));
    EXPECT_EQ(state.portfolio.segmentSize, 19);
    EXPECT_EQ(state.portfolio.lesatz, 0);
    EXPECT_TRUE(state.file.isOpen());

    const QByteArray bytes = fileBytes();
    // Eighteen header records in 720 bytes means 40 bytes per record; a created file holds no card
    // yet.
    ASSERT_EQ(bytes.size(), 720);
    EXPECT_EQ(bytes, FileBuilder::format3().bytes());
    // Spelled out: lesatz 0, creation and version texts, blank annotation, the marker.
    EXPECT_EQ(record(1), lesatzRec(0));
    EXPECT_EQ(record(2), textRec("Nuvex Version 3.22"));
    EXPECT_EQ(record(3), textRec("Nuvex Version 3.22"));
    for (int n = 4; n <= 17; ++n)
        EXPECT_EQ(record(n), blankRec()) << n;
    EXPECT_EQ(record(18), textRec(Marker));
}

TEST_F(OpenFile, HeaderTextsDoNotDependOnTheDisplayLanguage)
{
    // Language 1 is German, as in the refusal messages below; the created header must be byte for
    // byte the same as under language 0.
    setLanguage(1);
    ASSERT_EQ(language(), 1);
    state.portfolio.filePath = pf;
    valdatei(state, OpenMode::Create);
    setLanguage(0);
    EXPECT_EQ(fileBytes(), FileBuilder::format3().bytes());
}

TEST_F(OpenFile, FirstCardOfANewFileGoesToRecords19To37)
{
    state.portfolio.filePath = pf;
    valdatei(state, OpenMode::Create);
    makeCard(QStringLiteral("First"), {purchase(10, 2, 3, 2005, -100)}, 10, -10);
    ASSERT_TRUE(speichern(state));

    // The first card goes right after the 18 header records, and lesatz follows it to 19.
    EXPECT_EQ(state.card.cardStart, 19);
    EXPECT_EQ(state.portfolio.lesatz, 19);
    EXPECT_EQ(fileBytes(),
        FileBuilder::format3().card({"First", 10, -10}, {purchase(10, 2, 3, 2005, -100)}).bytes());
}

struct RecognitionRow {
    const char* name;
    FileBuilder file;
    int segmentSize;
    QString version;
};

TEST_F(OpenFile, MarkerInRecord6Or18AndVersionDecidesTheFormat)
{
    // Moves the format 3 marker from record 18 to record 6; it must still be read as 3.22 with
    // segment size 19.
    auto markerAt6 = FileBuilder::format3();
    markerAt6.headerRecord(6) = textRec(Marker);
    markerAt6.headerRecord(18) = blankRec();
    // A 2.10 file padded with 11 blank records (7 to 17) and then a marker at 18, with record 6
    // blanked: a marker at 18 alone must not make it format 3.
    auto markerAt18 = FileBuilder::format2("2.10");
    markerAt18.segment(std::vector<Rec>(11, blankRec())); // records 7-17
    markerAt18.segment({textRec(Marker)});
    markerAt18.headerRecord(6) = blankRec();
    markerAt18.lesatz(0);

    const RecognitionRow cases[] = {
        {"3.xx", FileBuilder::format3(), 19, QStringLiteral("3.22")},
        {"2.xx", FileBuilder::format2("2.10"), 7, QStringLiteral("2.10")},
        {"2.xx written by us", FileBuilder::format2("2.3.22"), 7, QStringLiteral("2.3.22")},
        {"blank record 3", FileBuilder::format2(""), 7, QString()},
        {"3.xx marker in record 6", markerAt6, 19, QStringLiteral("3.22")},
        {"2.xx marker in record 18", markerAt18, 7, QStringLiteral("2.10")},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        open(row.file);
        EXPECT_EQ(state.portfolio.segmentSize, row.segmentSize);
        EXPECT_EQ(state.portfolio.fileVersion, row.version);
        // None of these files holds a card, so lesatz stays 0.
        EXPECT_EQ(state.portfolio.lesatz, 0);
        // Opening reads only.
        EXPECT_EQ(fileBytes(), row.file.bytes());
    }
}

TEST_F(OpenFile, OldFormatAsksToUpgradeWithTheVersionInTheQuestion)
{
    FileBuilder::format2("2.10").writeTo(pf);
    state.portfolio.filePath = pf;
    valdatei(state, OpenMode::Open);

    // The upgrade question is the only dialog; no answer is queued, so the default answer decides.
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].question);
    EXPECT_EQ(dialogs.shown[0].icon, Icon::Question);
    EXPECT_TRUE(dialogs.shown[0].text.startsWith(QStringLiteral(
        "This portfolio file has an older Nuvex file format (2.10). The new format supports")));
    EXPECT_EQ(state.portfolio.segmentSize, 7); // No is preselected
}

TEST_F(OpenFile, AnnotationComesFromRecords4And5)
{
    const std::string ann = std::string(40, 'a') + "second half";
    open(FileBuilder::format3("3.22", ann));
    // 40 'a' and "second half" make 51 characters, padded with 29 blanks to 80, the width of
    // records 4 and 5 together.
    EXPECT_EQ(state.portfolio.fileAnnotation, QString::fromStdString(ann) + QString(29, QLatin1Char(' ')));
    EXPECT_EQ(state.portfolio.fileAnnotation.size(), 80);
}

// exists is whether a file is expected at the path after valdatei, so valdatei must neither create
// nor delete one.
struct RefusalRow {
    const char* name;
    OpenMode mode;
    bool makeTextFile; // otherwise nothing exists at the path, or a portfolio for Create
    bool exists;
    const char* english;
    const char* german;
};

TEST_F(OpenFile, RefusalsShowTheirMessageAndLeaveNoPortfolioOpen)
{
    const RefusalRow cases[] = {
        {"text file", OpenMode::Open, true, true, "exists, but is no Nuvex portfolio file !",
            "existiert, ist aber keine Nuvex-Portfolio-Datei !"},
        {"missing file", OpenMode::Open, false, false, "not found !", "wurde nicht gefunden !"},
        {"create over a portfolio", OpenMode::Create, false, true, "already exists !", "existiert bereits !"},
        {"create over a text file", OpenMode::Create, true, true, "already exists !", "existiert bereits !"},
    };
    // Long enough to reach record 6 and beyond, so the refusal rests on the content and not on the
    // file being too short.
    const QByteArray text
        = "Dear diary,\r\nthis is not a portfolio at all, but it is long enough to have record 6 "
          "and more: 0123456789012345678901234567890123456789012345678901234567890123456789\r\n"
          "0123456789012345678901234567890123456789012345678901234567890123456789\r\n";
    for (const auto& row : cases) {
        for (int lang : {0, 1}) {
            SCOPED_TRACE(std::string(row.name) + (lang ? " de" : " en"));
            // Each row and language starts from its own file, or from none at all.
            QFile::remove(pf);
            if (row.makeTextFile) {
                QFile f(pf);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(text);
            } else if (row.exists) {
                FileBuilder::format3().card({"Kept"}, {purchase(1, 1, 1, 2001, -1)}).writeTo(pf);
            }
            const QByteArray before = fileBytes();
            setLanguage(lang);
            dialogs.clear();
            state.portfolio.filePath = pf;
            valdatei(state, row.mode);
            // Language 0 is restored before the checks so that a failing assertion does not leave
            // German set for later cases.
            setLanguage(0);

            ASSERT_EQ(dialogs.shown.size(), 1);
            EXPECT_FALSE(dialogs.shown[0].question);
            EXPECT_EQ(dialogs.shown[0].icon, Icon::Exclamation);
            // The message is the path, a newline, then the text in the current language.
            EXPECT_EQ(dialogs.shown[0].text,
                pf + QLatin1Char('\n') + QString::fromUtf8(lang ? row.german : row.english));
            EXPECT_TRUE(state.portfolio.filePath.isEmpty());
            EXPECT_FALSE(state.file.isOpen());
            EXPECT_EQ(QFileInfo::exists(pf), row.exists);
            // A refusal writes nothing, even when Create meets an existing portfolio.
            EXPECT_EQ(fileBytes(), before);
        }
    }
}

TEST_F(OpenFile, OpeningAnotherFileClosesTheFirstAndClearsTheCard)
{
    open(FileBuilder::format3().card({"One"}, {purchase(1, 1, 1, 2001, -1)}));
    // Loads the card at record 19, so there is a card in memory that the failed open has to clear.
    readAt(19);
    ASSERT_EQ(rows().size(), 1u);

    state.portfolio.filePath = path(QStringLiteral("missing.nvx"));
    valdatei(state, OpenMode::Open);
    EXPECT_TRUE(state.portfolio.filePath.isEmpty());
    EXPECT_FALSE(state.file.isOpen());
    // After the failed open, segment size 0 shows that the first file's format is forgotten too.
    EXPECT_EQ(state.portfolio.segmentSize, 0);
    EXPECT_TRUE(rows().empty());
}

TEST_F(OpenFile, UnexpectedErrorUsesTheErrorFormat)
{
    struct Case {
        const char* name;
        OpenMode mode;
        QString path;
        const char* message;
    };
    // A directory exists under the name but cannot be opened as a file; a new file in a folder
    // that does not exist.
    ASSERT_TRUE(QDir().mkdir(pf));
    const Case cases[] = {
        {"directory in place", OpenMode::Open, pf, "Sub_valdatei:  Error 75,  'Path/File access error'"},
        {"missing folder", OpenMode::Create, path(QStringLiteral("no/such/dir/p.nvx")),
            "Sub_valdatei:  Error 76,  'Path not found'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        state.portfolio.filePath = c.path;
        valdatei(state, c.mode);

        ASSERT_EQ(dialogs.shown.size(), 1);
        EXPECT_EQ(dialogs.shown[0].icon, Icon::Exclamation);
        EXPECT_EQ(dialogs.shown[0].text, QString::fromLatin1(c.message));
        EXPECT_TRUE(state.portfolio.filePath.isEmpty());
        EXPECT_FALSE(state.file.isOpen());
    }
}

// format3 is the expected result of comparing leadingNumber of the version with 3.0.
struct VersionRow {
    const char* record3;
    const char* version;
    bool format3;
};

// The version is the first tail of record 3 whose leading number is not zero: in "Version 0.0 of
// 2.5", 0.0 is skipped and "2.5" is kept. A blank or numberless record gives an empty version.
// "10" counts as format 3 because 10 >= 3, while "2.3.22" leads with 2 and does not.
TEST(FileVersion, FirstTailWithANonZeroLeadingNumber)
{
    const VersionRow cases[] = {
        {"Nuvex Version 3.22", "3.22", true},
        {"", "", false},
        {"Nuvex Version 2.10", "2.10", false},
        {"Nuvex Version 2.3.22", "2.3.22", false},
        {"Nuvex Version 3.00 beta", "3.00 beta", true},
        {"Version 0.0 of 2.5", "2.5", false},
        {"no number at all", "", false},
        {"Nuvex Version  10", "10", true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.record3);
        const QString v = fileformat::parseFileVersion(textRec(row.record3));
        EXPECT_EQ(v, QString::fromLatin1(row.version));
        EXPECT_EQ(fileformat::leadingNumber(v) >= 3.0, row.format3);
    }
}

} // namespace
