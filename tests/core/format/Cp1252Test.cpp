#include "core/format/Cp1252.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace nuvex;

TEST(Cp1252, EveryByteSurvivesARoundTrip)
{
    QByteArray all(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<char>(i);
    const QString text = cp1252::decode(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(cp1252::encode(text), all);
    // One distinct character per byte, none of them a replacement.
    QSet<char16_t> distinct;
    for (QChar c : text)
        distinct.insert(c.unicode());
    EXPECT_EQ(distinct.size(), 256);
    EXPECT_FALSE(text.contains(QChar(0xFFFD)));
}

TEST(Cp1252, HighHalfMapsToItsCharacters)
{
    const struct {
        unsigned char byte;
        char16_t ch;
    } rows[] = {
        {0x80, 0x20AC}, // euro sign
        {0x8A, 0x0160},
        {0x8C, 0x0152},
        {0x92, 0x2019},
        {0x99, 0x2122},
        {0x9F, 0x0178},
        {0x81, 0x0081},
        {0x8D, 0x008D},
        {0x8F, 0x008F},
        {0x90, 0x0090},
        {0x9D, 0x009D}, // no character: C1 control
        {0xA0, 0x00A0},
        {0xA3, 0x00A3},
        {0xC4, 0x00C4},
        {0xDF, 0x00DF},
        {0xE4, 0x00E4},
        {0xFC, 0x00FC},
        {0xFF, 0x00FF},
        {0x41, u'A'},
        {0x00, 0x0000},
    };
    for (const auto& r : rows) {
        const char b = static_cast<char>(r.byte);
        EXPECT_EQ(cp1252::decode(&b, 1), QString(QChar(r.ch))) << int(r.byte);
        EXPECT_EQ(cp1252::codeOf(QChar(r.ch)), int(r.byte)) << int(r.byte);
    }
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    // U+0080 has no byte of its own: 0x80 is the euro sign.
    for (char16_t c : {char16_t(0x0080), char16_t(0x0142), char16_t(0x20BD), char16_t(0x0410)})
        EXPECT_EQ(cp1252::codeOf(QChar(c)), -1) << int(c);
    EXPECT_EQ(cp1252::encode(QString::fromUtf8("Größe 5 € ₽")),
        QByteArray("Gr\xF6\xDF"
                   "e 5 \x80 ?"));
    // One byte per UTF-16 unit keeps a padded field at its length.
    const QString emoji = QString::fromUtf8("a\U0001F600b");
    EXPECT_EQ(cp1252::encode(emoji), QByteArray("a??b"));
    EXPECT_EQ(cp1252::encode(emoji).size(), emoji.size());
}

// Plain letters are decoded many at a time; a letter of the high half at any place of a field
// must still come out as itself, and so must everything around it.
TEST(Cp1252, HighLetterAtEveryPlaceOfAField)
{
    for (int length : {1, 8, 15, 16, 17, 26, 40}) {
        for (int at = 0; at < length; ++at) {
            QByteArray bytes(length, 'a');
            for (int i = 0; i < length; ++i)
                bytes[i] = char('a' + i % 26);
            bytes[at] = char(0x80);
            QString expected = QString::fromLatin1(bytes);
            expected[at] = QChar(0x20AC);
            EXPECT_EQ(cp1252::decode(bytes), expected) << length << " " << at;
        }
    }
}
