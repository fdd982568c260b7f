#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace nuvex {

// The import settings as the quotes window holds them: texts, rewritten by normalise().
struct ImportSettings {
    QString decimalSign = QStringLiteral("."); // decimal sign of the source
    QString trailingNumbers = QStringLiteral("0"); // numbers after the quote in each set
    QString linesPerSet = QStringLiteral("1");
    bool exactMatch = true; // false: best match
    QString exactFrom = QStringLiteral("20");
    QString exactTo = QStringLiteral("25");
    QString untilChar = QStringLiteral("36"); // best match compares up to this character
    bool debug = false;

    // Rewrites the texts to usable values (see the fields' rules in the implementation).
    void normalise();

    // The values of normalised texts.
    int trailing() const;
    int lines() const;
    int from() const;
    int to() const;
    int until() const;
};

// One set of source lines: its text with tabs, quotation marks and ";" blanked and every line end
// as two blanks, and the same lower-cased.
struct SourceSet {
    QString text;
    QString lower;
};

// Text of a source file: UTF-8 when the bytes are valid UTF-8 (a byte order mark is dropped),
// Windows-1252 otherwise.
QString decodeSource(const QByteArray& bytes);
// The sets of `linesPerSet` consecutive lines, counted from the first line; the last set may be
// shorter. CR LF, a lone LF and a lone CR each end a line.
QList<SourceSet> sourceSets(const QString& text, int linesPerSet);

// The quote read from the right of a set text: `trailing` numbers after it are passed over.
// 0 when there is none.
float quoteFromRight(QString text, const QString& decimalSign, int trailing);

struct MatchResult {
    float price = 0; // 0 = none
    QString remark;
};

// The sets that contain the title's characters from..to (trimmed), in any case; the quote of the
// last of them.
MatchResult exactMatch(const QList<SourceSet>& sets, const QString& title, const ImportSettings& settings);
// The set whose first `until` characters share the most three-character groups with the title.
MatchResult bestMatch(const QList<SourceSet>& sets, const QString& title, const ImportSettings& settings);

} // namespace nuvex
