// delete, pack, upgrade and annotate: the file as a whole.
#include "cli/CliRunner.h"

#include <QFile>
#include <QtEndian>

#include <cstring>

namespace nuvex::test {
namespace {

class FileCommands : public CliTest {
protected:
    // Cards A (segment 1), B (2, continued in 3), C (4).
    QString threeCards()
    {
        // A sits in segment 1 with one line. B has 19 lines and runs on from segment 2 into
        // segment 3. C lands in segment 4.
        QByteArray csv = "A,p,2020-01-01,1,10,a\n";
        for (int d = 1; d <= 19; ++d)
            csv += "B,p,2020-02-" + QByteArray::number(d) + ",1,10\n";
        csv += "C,p,2020-03-01,3,30,c\n";
        return portfolioWith(csv);
    }

    QJsonObject info(const QString& file)
    {
        // Fails the test on a non-zero exit but still returns whatever JSON object the tool
        // printed.
        const CliRun r = runCli({QStringLiteral("info"), file, QStringLiteral("--json")});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        return r.object();
    }
};

TEST_F(FileCommands, deleteLeavesFreeSegmentsUntilPacked)
{
    const QString file = threeCards();
    CliRun r = runCli({QStringLiteral("delete"), file, QStringLiteral("2")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // The offer to shorten is shown with the answer taken: its default, No.
    EXPECT_TRUE(r.err.contains(QLatin1String("Shorten portfolio file now ?\n[Yes/No] No\n")))
        << r.err.toStdString();
    QJsonObject i = info(file);
    // 76 = 4 × 19, so the two segments freed by deleting B still count until pack.
    EXPECT_EQ(i.value(QStringLiteral("lesatz")).toInt(), 76);
    EXPECT_EQ(i.value(QStringLiteral("cards")).toInt(), 2);
    EXPECT_EQ(i.value(QStringLiteral("free")).toInt(), 2);
    EXPECT_EQ(titles(file), (QStringList {QStringLiteral("A"), QStringLiteral("C")}));

    r = runCli({QStringLiteral("pack"), file});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    i = info(file);
    // After pack, C moves up to segment 2. lesatz is then 38 = 2 × 19, and the file is 18 header
    // records plus two 19-record segments, all of 40 bytes.
    EXPECT_EQ(i.value(QStringLiteral("lesatz")).toInt(), 38);
    EXPECT_EQ(i.value(QStringLiteral("segments")).toInt(), 2);
    EXPECT_EQ(i.value(QStringLiteral("free")).toInt(), 0);
    EXPECT_EQ(i.value(QStringLiteral("bytes")).toInt(), (18 + 2 * 19) * 40);
    r = runCli({QStringLiteral("show"), file, QStringLiteral("2"), QStringLiteral("--json")});
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(r.object().value(QStringLiteral("title")).toString(), QStringLiteral("C"));
    EXPECT_EQ(r.object().value(QStringLiteral("sharesTotal")).toDouble(), 3);
    // pack leaves no p.nv~ backup behind.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("p.nv~"))));
}

TEST_F(FileCommands, deleteWithYesShortensAtOnce)
{
    const QString file = threeCards();
    // --yes answers the shorten question with Yes, so the freed segment is removed in the same
    // run.
    const CliRun r = runCli({QStringLiteral("--yes"), QStringLiteral("delete"), file, QStringLiteral("1")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QLatin1String("[Yes/No] Yes")));
    const QJsonObject i = info(file);
    EXPECT_EQ(i.value(QStringLiteral("free")).toInt(), 0);
    // 57 = 3 × 19: B's two segments and C's one remain, with B now first.
    EXPECT_EQ(i.value(QStringLiteral("lesatz")).toInt(), 57);
    EXPECT_EQ(titles(file), (QStringList {QStringLiteral("B"), QStringLiteral("C")}));
}

TEST_F(FileCommands, annotateWritesTheHeader)
{
    const QString file = newPortfolio();
    // The 48 characters include an en dash and an umlaut, neither of them ASCII.
    const QString text = QStringLiteral("Depot bei der Sparkasse – Konto 4711, Stand März");
    ASSERT_EQ(text.size(), 48);
    // Three trailing spaces are appended, and they must not be stored.
    CliRun r = runCli({QStringLiteral("annotate"), file, text + QStringLiteral("   ")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(info(file).value(QStringLiteral("annotation")).toString(), text);
    const QByteArray bytes = readFile(file);
    // The annotation starts in the fourth 40-byte header record, at byte 120.
    EXPECT_EQ(bytes.mid(3 * 40, 8), QByteArray("Depot be"));
    // The dash is the 25th character, at offset 24 of the record, and is stored as a single byte.
    EXPECT_EQ(bytes.mid(3 * 40 + 24, 1), QByteArray("\x96")); // the dash in Windows-1252

    const QByteArray before = readFile(file);
    // 81 characters and a text with a tab are both refused with exit 1, and neither changes the
    // file.
    r = runCli({QStringLiteral("annotate"), file, QString(81, QLatin1Char('x'))});
    EXPECT_EQ(r.code, 1);
    r = runCli({QStringLiteral("annotate"), file, QStringLiteral("tab\there")});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(readFile(file), before);
}

// A format 2.xx file as an older program wrote it: 6 header records, segments of 7 records,
// three 13-byte line slots per record, narrow layout (Int16 quantity, day and month apart).
class OldFormat : public FileCommands {
protected:
    // One 13-byte slot holds a type byte, four little-endian 16-bit values and a 32-bit float: 1 +
    // 4 × 2 + 4 = 13.
    struct Line {
        char code;
        std::int16_t qty, day, month, year;
        float amount;
    };

    static void putText(QByteArray& rec, int at, const QByteArray& text)
    {
        std::memcpy(rec.data() + at, text.constData(), std::size_t(text.size()));
    }
    template <class T> static void putLe(QByteArray& rec, int at, T v)
    {
        // Writes v in little-endian order whatever the host's byte order, as the record layout
        // expects.
        qToLittleEndian(v, rec.data() + at);
    }

    // One card of up to 18 * segments lines, heads as the narrow layout has them.
    static QByteArray card(
        const QByteArray& title, const QList<Line>& lines, std::int16_t shares, float price)
    {
        // The segment count rounds up and is at least one. For example, 2 lines give 1, 20 lines
        // give (20 + 17) / 18 = 2, and no lines give 1.
        const int segments = std::max<int>(1, int((lines.size() + 17) / 18));
        QByteArray out;
        for (int j = 0; j < segments; ++j) {
            QByteArray head(40, ' ');
            putText(head, 0, title.leftJustified(26, ' '));
            if (j > 0)
                head[0] = char(0xFE);
            // Every head repeats the card's shares at offset 26 and its price at offset 28. The
            // two floats at 32 and 36 are written as 0.
            putLe(head, 26, shares);
            putLe(head, 28, price);
            putLe(head, 32, float(0));
            putLe(head, 36, float(0));
            out += head;
            for (int r = 0; r < 6; ++r) {
                QByteArray rec(40, '\0');
                for (int slot = 0; slot < 3; ++slot) {
                    const qsizetype n = j * 18 + r * 3 + slot;
                    const int at = slot * 13;
                    // An unused slot keeps a space as its type byte and zeros elsewhere. The 40th
                    // byte of each record is never written and stays zero.
                    rec[at] = ' ';
                    if (n >= lines.size())
                        continue;
                    const Line& l = lines[n];
                    rec[at] = l.code;
                    putLe(rec, at + 1, l.qty);
                    putLe(rec, at + 3, l.day);
                    putLe(rec, at + 5, l.month);
                    putLe(rec, at + 7, l.year);
                    putLe(rec, at + 9, l.amount);
                }
                out += rec;
            }
        }
        return out;
    }

    // Card "Alt" (2 lines, segment 1, record 7) and card "Lang" (20 lines, segments 2 and 3).
    QString oldFile()
    {
        QList<Line> lang;
        for (int d = 1; d <= 20; ++d)
            lang.append({'K', 2, std::int16_t(d), 3, 1999, -20.5f});
        const QByteArray cards
            = card("Alt", {{'K', 100, 15, 6, 1998, -1234.5f}, {'D', 100, 1, 7, 1999, 12.25f}}, 100, -12.223f)
            + card("Lang", lang, 40, -10.25f);
        QByteArray header;
        QByteArray r1(40, ' ');
        // The first header record starts with the 32-bit little-endian value 21, followed by
        // spaces.
        putLe(r1, 0, std::int32_t(21));
        header += r1;
        header += QByteArray("Nuvex Version 2.10").leftJustified(40, ' ');
        header += QByteArray("Nuvex Version 2.10").leftJustified(40, ' ');
        header += QByteArray(80, ' ');
        // This makes six header records of 40 bytes: the value record, the version text twice, two
        // blank records and the closing marker record.
        header += QByteArray("initok-------------------------EndHeader");
        return writeFile(QStringLiteral("old.nvx"), header + cards);
    }
};

TEST_F(OldFormat, openingKeepsTheFileUnlessTheUpgradeIsAccepted)
{
    const QString file = oldFile();
    const QByteArray before = readFile(file);
    CliRun r = runCli({QStringLiteral("info"), file, QStringLiteral("--json")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // Opening an old file offers the upgrade. Without --yes the answer is No, and the file is read
    // as it is.
    EXPECT_TRUE(r.err.contains(QLatin1String("older Nuvex file format (2.10)"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.endsWith(QLatin1String("[Yes/No] No\n")));
    EXPECT_EQ(r.object().value(QStringLiteral("version")).toString(), QStringLiteral("2.10"));
    EXPECT_EQ(r.object().value(QStringLiteral("segmentSize")).toInt(), 7);
    EXPECT_EQ(r.object().value(QStringLiteral("cards")).toInt(), 2);
    EXPECT_EQ(r.object().value(QStringLiteral("segments")).toInt(), 3);

    r = runCli({QStringLiteral("cards"), file, QStringLiteral("--json")});
    // Records count from 1. Six header records put segment 1 at record 7, and segments of 7
    // records put segment 2 at 14. Lang's segment 3 does not show up as a separate card.
    EXPECT_EQ(r.json(), QJsonDocument::fromJson(R"([
        {"segment": 1, "record": 7, "title": "Alt", "shares": 100, "price": -12.223, "wide": false},
        {"segment": 2, "record": 14, "title": "Lang", "shares": 40, "price": -10.25, "wide": false}])"));
    EXPECT_EQ(readFile(file), before);

    // Format 2.xx has no annotation.
    r = runCli({QStringLiteral("annotate"), file, QStringLiteral("x")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QLatin1String("upgrade"))) << r.err.toStdString();
    EXPECT_EQ(readFile(file), before);
}

TEST_F(OldFormat, upgradeConvertsAndKeepsABackup)
{
    const QString file = oldFile();
    const QByteArray before = readFile(file);
    CliRun r = runCli({QStringLiteral("upgrade"), file});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QLatin1String("[Yes/No] Yes"))) << r.err.toStdString();
    const QString backup = path(QStringLiteral("old.nv2"));
    // The backup is named old.nv2, next to old.nvx, and holds the old bytes unchanged.
    EXPECT_TRUE(r.err.contains(QStringLiteral("Old portfolio file has been backed up to:\n") + backup));
    EXPECT_EQ(readFile(backup), before);

    const QJsonObject i = info(file);
    EXPECT_EQ(i.value(QStringLiteral("version")).toString(), QStringLiteral("3.22"));
    EXPECT_EQ(i.value(QStringLiteral("segmentSize")).toInt(), 19);
    // Three segments of 19 records each give 57 = 3 × 19.
    EXPECT_EQ(i.value(QStringLiteral("lesatz")).toInt(), 57);
    EXPECT_EQ(i.value(QStringLiteral("cards")).toInt(), 2);

    r = runCli({QStringLiteral("show"), file, QStringLiteral("1"), QStringLiteral("--json")});
    ASSERT_EQ(r.code, 0);
    // The line values carry over unchanged. avg is amount over quantity: -1234.5 / 100 = -12.345
    // and 12.25 / 100 = 0.1225.
    EXPECT_EQ(r.object().value(QStringLiteral("lines")),
        QJsonDocument::fromJson(R"({"v": [
        {"type": "K", "qty": 100, "day": 15, "month": 6, "year": 1998, "amount": -1234.5, "avg": -12.345, "comment": ""},
        {"type": "D", "qty": 100, "day": 1, "month": 7, "year": 1999, "amount": 12.25, "avg": 0.1225, "comment": ""}
    ]})")
            .object()
            .value(QStringLiteral("v")));
    r = runCli({QStringLiteral("show"), file, QStringLiteral("2"), QStringLiteral("--json")});
    // zend 20 matches Lang's 20 lines, still one card after the upgrade.
    EXPECT_EQ(r.object().value(QStringLiteral("zend")).toInt(), 20);
    EXPECT_EQ(r.object().value(QStringLiteral("sharesTotal")).toDouble(), 40);

    // A second upgrade has nothing to do; the annotation is now possible.
    r = runCli({QStringLiteral("upgrade"), file});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.err.contains(QLatin1String("current file format already")));
    EXPECT_EQ(runCli({QStringLiteral("annotate"), file, QStringLiteral("converted")}).code, 0);
}

TEST_F(OldFormat, upgradeKeepsADifferentBackupUnlessYesIsGiven)
{
    const QString file = oldFile();
    const QByteArray before = readFile(file);
    // An unrelated old.nv2 already exists, so the upgrade has to ask before overwriting it.
    const QString backup = writeFile(QStringLiteral("old.nv2"), "the only good copy");
    const QString question = QStringLiteral("Is it ok to overwrite this existing file:\n") + backup + QStringLiteral("  ?\n");

    CliRun r = runCli({QStringLiteral("upgrade"), file});
    // Without --yes the overwrite question is answered Cancel. The run exits 1 without upgrading,
    // and both files keep their bytes.
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(question + QStringLiteral("[OK/Cancel] Cancel\n"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("the existing backup copy was kept:\n") + backup)) << r.err.toStdString();
    EXPECT_EQ(readFile(backup), QByteArray("the only good copy"));
    EXPECT_EQ(readFile(file), before);

    // With --yes the answer is OK. The backup is replaced by the old file's bytes, and the file is
    // upgraded to 19-record segments.
    r = runCli({QStringLiteral("--yes"), QStringLiteral("upgrade"), file});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(question + QStringLiteral("[OK/Cancel] OK\n"))) << r.err.toStdString();
    EXPECT_EQ(readFile(backup), before);
    EXPECT_EQ(info(file).value(QStringLiteral("segmentSize")).toInt(), 19);
}

} // namespace
} // namespace nuvex::test
