/*
 * Checks that the display texts and the German translations stay in step. The Translations fixture
 * loads every message of every .ts file in the translations folder of the source tree. It indexes
 * the messages of context Nuvex by source text and comment. The tests scan src for tx() calls,
 * look each one up in that index, and compare what tx() returns in German with the file. The
 * TextScan test pins down what the scanner accepts, so the coverage check can rely on it.
 */
#include "TextScan.h"

#include "core/text/Texts.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QHash>
#include <QSet>

using namespace nuvex;
using namespace nuvex::test;

namespace {
// NUVEX_SOURCE_DIR must be defined by the build as the root of the source tree.
const QString SourceDir = QStringLiteral(NUVEX_SOURCE_DIR);

QString where(const TextUse& u)
{
    return QStringLiteral("%1:%2: \"%3\"").arg(u.file).arg(u.line).arg(u.text);
}

QString key(const QString& source, const QString& comment)
{
    // The NUL between the parts keeps pairs apart: ("ab", "c") and ("a", "bc") would otherwise
    // give the same key.
    return source + QChar(0) + comment;
}

class Translations : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QDir dir(SourceDir + QStringLiteral("/translations"));
        // Files are read in name order, so messages keep a fixed order; a read error ends SetUp
        // through ASSERT_TRUE.
        for (const QString& name : dir.entryList({QStringLiteral("*.ts")}, QDir::Files, QDir::Name)) {
            QString error;
            const auto part = readTs(dir.filePath(name), &error);
            ASSERT_TRUE(error.isEmpty()) << name.toStdString() << ": " << error.toStdString();
            for (auto m : part) {
                m.file = name;
                messages.append(m);
            }
        }
        ASSERT_FALSE(messages.isEmpty());
        // Only context Nuvex is indexed. A later entry with the same key replaces an earlier one,
        // and FileHasOneFinishedEntryPerText reports such duplicates.
        for (const auto& m : messages)
            if (m.context == QLatin1String("Nuvex"))
                byKey.insert(key(m.source, m.comment), m);
    }
    void TearDown() override { setLanguage(0); }

    QList<TsMessage> messages;
    QHash<QString, TsMessage> byKey;
};
} // namespace

TEST(TextScan, FindsEveryLiteralGivenToTx)
{
    const struct {
        const char* name;
        const char* code;
        QStringList texts;
        QStringList disambiguations;
    } rows[] = {
        {"plain", R"c(a = tx("Purchase");)c", {QStringLiteral("Purchase")}, {QString()}},
        {"blanks kept", R"c(tx( " --- NONE ---" ))c", {QStringLiteral(" --- NONE ---")}, {QString()}},
        {"joined over lines", "tx(\"Due to the \"\n   // why\n   \"error: \")",
            {QStringLiteral("Due to the error: ")}, {QString()}},
        {"disambiguation", R"c(tx("Earnings", "time development"))c", {QStringLiteral("Earnings")},
            {QStringLiteral("time development")}},
        {"escapes", R"c(tx("say \"hi\"\\ \x41\101\n"))c", {QStringLiteral("say \"hi\"\\ AA\n")}, {QString()}},
        {"utf-8", "tx(\"f\xC3\xBCr\")", {QString::fromUtf8("für")}, {QString()}},
        {"qualified and repeated", R"c(nuvex::tx("A") + tx("B"))c",
            {QStringLiteral("A"), QStringLiteral("B")}, {QString(), QString()}},
        {"not a literal", R"c(QString tx(const char* english); tx(name); tx(QStringLiteral("x")))c", {}, {}},
        {"other names", R"c(ctx("no"); tx2("no"); mytx("no"))c", {}, {}},
        {"comments", "// tx(\"no\")\n/* tx(\"no\") */ tx(\"yes\")", {QStringLiteral("yes")}, {QString()}},
        {"inside literals", R"c(s = "tx(\"no\")"; c = '"'; r = R"x(tx("no"))x"; n = 1'000; tx("yes"))c",
            {QStringLiteral("yes")}, {QString()}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const auto found = findTexts(QByteArray(r.code));
        QStringList texts, disambiguations;
        for (const auto& u : found)
            texts << u.text, disambiguations << u.disambiguation;
        EXPECT_EQ(texts, r.texts);
        EXPECT_EQ(disambiguations, r.disambiguations);
    }
    const auto lines = findTexts("\n\ntx(\"a\"\n\"b\");\n/*\n\n*/ tx(\"c\")");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].line, 3);
    EXPECT_EQ(lines[1].line, 7);
}

// A text added to the program without its German fails here, naming file and line.
TEST_F(Translations, EveryTextInTheSourcesHasAFinishedGermanText)
{
    const QList<TextUse> uses = findTextsInTree(SourceDir + QStringLiteral("/src"));
    // found only serves the check below that some known texts were seen, so a wrong directory
    // cannot make the test pass with nothing to check.
    QSet<QString> found;
    for (const auto& u : uses)
        found.insert(u.text);
    // The scan sees the sources at all.
    for (const char* known : {"Purchase", "Carry-over", "Card-Error:  zend >= 91",
             "Error determining currency. '$' will be used.", "*** Nuvex for Windows ***"})
        ASSERT_TRUE(found.contains(QLatin1String(known))) << known;

    QStringList missing;
    for (const auto& u : uses) {
        // An empty text has nothing to translate and is not looked up.
        if (u.text.isEmpty())
            continue;
        const auto it = byKey.constFind(key(u.text, u.disambiguation));
        // Failures are gathered and reported together, one line per use with file and line.
        if (it == byKey.cend())
            missing << where(u) + QStringLiteral(" has no German text");
        else if (!it->type.isEmpty() || it->translation.isEmpty())
            missing << where(u) + QStringLiteral(" has an unfinished German text");
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char('\n')).toStdString();

    // And the program really shows it.
    setLanguage(1);
    for (const auto& u : uses) {
        const auto it = byKey.constFind(key(u.text, u.disambiguation));
        // Only finished entries are compared here; missing and unfinished ones were already
        // reported above.
        if (it == byKey.cend() || !it->type.isEmpty())
            continue;
        const QByteArray text = u.text.toUtf8(), dis = u.disambiguation.toUtf8();
        // An empty disambiguation is passed as nullptr rather than as an empty string.
        EXPECT_EQ(tx(text.constData(), dis.isEmpty() ? nullptr : dis.constData()), it->translation)
            << where(u).toStdString();
    }
}

TEST_F(Translations, FileHasOneFinishedEntryPerText)
{
    QSet<QString> seen;
    for (const auto& m : messages) {
        const std::string at = m.file.toStdString() + " line " + std::to_string(m.line) + ": " + m.source.toStdString();
        EXPECT_EQ(m.context, QStringLiteral("Nuvex")) << at;
        EXPECT_TRUE(m.type.isEmpty()) << at << " is " << m.type.toStdString();
        EXPECT_FALSE(m.translation.isEmpty()) << at;
        // The key is checked before it is inserted, so the second of two identical entries is the
        // one reported.
        EXPECT_FALSE(seen.contains(key(m.source, m.comment))) << at << " is listed twice";
        seen.insert(key(m.source, m.comment));
    }
}

// The compiled German is exactly the text of the .ts file, blanks at either end included.
TEST_F(Translations, CompiledTextsKeepEveryCharacter)
{
    setLanguage(1);
    for (const auto& m : messages) {
        const QByteArray source = m.source.toUtf8(), comment = m.comment.toUtf8();
        EXPECT_EQ(tx(source.constData(), comment.isEmpty() ? nullptr : comment.constData()), m.translation)
            << m.file.toStdString() << " line " << m.line << ": \"" << m.source.toStdString() << "\"";
    }
    // Explicit cases for a leading blank, a trailing blank, and a text joined from three literals
    // whose German is checked by its start and end.
    EXPECT_EQ(tx(" --- NONE ---"), QStringLiteral(" --- KEINE ---"));
    EXPECT_EQ(tx(" Bytes, last changed on "), QString::fromUtf8(" Bytes, zuletzt geändert am "));
    const QString incomplete
        = tx("Due to the previous error this new portfolio file is incomplete. Please delete it, "
             "and re-use the following backup copy after renaming it back from '.nv2' to "
             "'.nvx': ");
    EXPECT_TRUE(incomplete.startsWith(QLatin1String("Aufgrund"))) << incomplete.toStdString();
    EXPECT_TRUE(incomplete.endsWith(QLatin1String("umbenannt haben: "))) << incomplete.toStdString();
}
