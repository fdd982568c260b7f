#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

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
float quoteFromRight(const QString& text, const QString& decimalSign, int trailing);

struct MatchResult {
    float price = 0; // 0 = none
    QString remark;
};

// The sets that contain the title's characters from..to (trimmed), in any case; the quote of the
// last of them.
MatchResult exactMatch(const QList<SourceSet>& sets, const QString& title, const ImportSettings& settings);
// The set whose first `until` characters share the most three-character groups with the title.
MatchResult bestMatch(const QList<SourceSet>& sets, const QString& title, const ImportSettings& settings);

// Where the sets of a source go as they are read: each set in one or more pieces of its text,
// then its end.
class SetSink {
public:
    virtual ~SetSink() = default;
    virtual void addPiece(const QString& text) = 0;
    virtual void endSet() = 0;
};

// Splits text into sets as sourceSets does, whatever the parts it arrives in, and hands each set on
// in pieces of at most about pieceChars characters, so that a set of any length is never held whole.
class SetSplitter {
public:
    SetSplitter(int linesPerSet, SetSink& sink, qsizetype pieceChars = qsizetype(64) << 10);
    void add(QStringView text);
    // The end of the text: a set begun is handed on.
    void finish();

private:
    void endLine();
    void handOn();

    int m_lines;
    SetSink& m_sink;
    qsizetype m_pieceChars;
    QString m_piece;
    int m_linesInSet = 0;
    bool m_open = false; // a line has begun and not ended yet
    bool m_afterCr = false; // an LF now belongs to the CR before it
};

// quoteFromRight of a text that arrives in parts, read from the left: only the numbers that may
// still be the quote are kept (a token is held up to some thousand characters; whether it is a
// number at all is decided over its whole length).
class QuoteScanner {
public:
    // The decimal sign is one character, or none.
    QuoteScanner(const QString& decimalSign, int trailing);
    void add(QStringView text);
    float quote();

private:
    void endToken();

    char16_t m_decimal = 0; // replaced by '.', after every '.' was blanked; 0: none
    bool m_dotIsBlank = false;
    bool m_commaIsBlank = true;
    int m_trailing;
    bool m_inToken = false; // a blank came before the current token
    QString m_token;
    int m_state = 0; // of the numeric-text test over the token
    std::vector<double> m_last; // the values of the last numbers, a ring
    qint64 m_numbers = 0;
};

// Matches card titles against the sets of a source as they pass one by one: each title gets what
// exactMatch or bestMatch would give it over all the sets, while only the current piece of a set
// and a few characters per title are held.
class SourceMatcher : public SetSink {
public:
    SourceMatcher(const QStringList& titles, const ImportSettings& settings);
    ~SourceMatcher() override;
    void addPiece(const QString& text) override;
    void endSet() override;
    MatchResult result(qsizetype title) const;

private:
    struct Title;
    struct Groups;
    float setQuote(); // of the set that ends

    ImportSettings m_settings;
    std::vector<Title> m_titles;
    std::vector<Groups> m_groups; // best match: each title's three-character groups
    qsizetype m_keyTail = 0; // characters kept to find a key across pieces
    QString m_prefix; // the set's first characters, lower-cased
    QString m_tail; // the end of the pieces before, lower-cased
    QString m_text; // the set while it is one piece
    QString m_lower;
    int m_pieces = 0;
    std::optional<QuoteScanner> m_scanner; // a set of several pieces is read as it comes
};

} // namespace nuvex
