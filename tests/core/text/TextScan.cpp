/*
 * Finds the English texts handed to tx() in C++ sources and reads the messages of Linguist .ts
 * files, so tests can compare the two. A Scanner walks one byte buffer with a shared position m_i
 * and line counter m_line. It steps over blanks, comments, char literals, raw literals and
 * ordinary string literals, and records a TextUse only for the identifier tx followed by a
 * parenthesised string literal. findTextsInTree runs the scanner over every .cpp and .h below a
 * directory, and readTs walks one .ts file's XML into TsMessage records.
 */
#include "TextScan.h"

#include <QDirIterator>
#include <QFile>
#include <QXmlStreamReader>

#include <cctype>

namespace nuvex::test {

namespace {
bool identChar(char c)
{
    // ASCII only, so the bytes of a UTF-8 letter end a word rather than join it.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Keeps a reference to the source rather than a copy, so the buffer must outlive run().
class Scanner {
public:
    Scanner(const QByteArray& s, const QString& file)
        : m_s(s)
        , m_file(file)
    {
    }

    QList<TextUse> run()
    {
        while (m_i < m_s.size()) {
            const char c = m_s[m_i];
            if (skipBlankOrComment())
                continue;
            // A literal that is not a tx argument is read and discarded, so a tx( written inside a
            // string is never taken for a call.
            if (c == '"') {
                readLiteral();
            } else if (c == '\''
                && !(m_i > 0 && std::isdigit(static_cast<unsigned char>(m_s[m_i - 1])))) { // not 1'000
                // A quote right after a digit is a digit separator, as in 1'000, and falls through
                // to advance(). Any other quote opens a char literal, which must be skipped so
                // that '"' does not start a string.
                skipCharLiteral();
            } else if (identChar(c)) {
                const qsizetype start = m_i;
                // The whole identifier is read before it is compared, so ctx, tx2 or mytx never
                // match. In nuvex::tx the colons are stepped over one by one and tx is then read
                // as a word of its own.
                while (m_i < m_s.size() && identChar(m_s[m_i]))
                    ++m_i;
                const QByteArray word = m_s.mid(start, m_i - start);
                if (word == "tx")
                    readCall();
                else if (m_i < m_s.size() && m_s[m_i] == '"' && word.endsWith('R'))
                    skipRawLiteral();
            } else {
                advance();
            }
        }
        return m_found;
    }

private:
    void advance()
    {
        if (m_s[m_i] == '\n')
            ++m_line;
        ++m_i;
    }

    bool skipBlankOrComment()
    {
        const char c = m_s[m_i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            advance();
            return true;
        }
        if (c == '/' && m_i + 1 < m_s.size() && m_s[m_i + 1] == '/') {
            // Stops on the newline without taking it, so the next blank step passes it through
            // advance() and the line count stays right.
            while (m_i < m_s.size() && m_s[m_i] != '\n')
                ++m_i;
            return true;
        }
        if (c == '/' && m_i + 1 < m_s.size() && m_s[m_i + 1] == '*') {
            m_i += 2;
            while (m_i + 1 < m_s.size() && !(m_s[m_i] == '*' && m_s[m_i + 1] == '/'))
                advance();
            m_i += 2;
            return true;
        }
        return false;
    }

    void skipSpace()
    {
        while (m_i < m_s.size() && skipBlankOrComment()) { }
    }

    void skipCharLiteral()
    {
        ++m_i;
        // A backslash carries the following byte along, so an escaped quote does not end the
        // literal; a newline also stops the search.
        while (m_i < m_s.size() && m_s[m_i] != '\'' && m_s[m_i] != '\n')
            m_i += m_s[m_i] == '\\' ? 2 : 1;
        ++m_i;
    }

    void skipRawLiteral()
    {
        // m_i is on the opening quote, so the delimiter is the text between it and '('. For
        // R"x(tx("no"))x" the end marker is )x" and everything up to it is skipped. Without an end
        // marker the scan skips to the end of the buffer.
        const qsizetype open = m_s.indexOf('(', m_i);
        const QByteArray end = ')' + m_s.mid(m_i + 1, open - m_i - 1) + '"';
        const qsizetype close = m_s.indexOf(end, open);
        const qsizetype stop = close < 0 ? m_s.size() : close + end.size();
        while (m_i < stop)
            advance();
    }

    // One "..." literal at m_i, escapes resolved.
    QByteArray readLiteral()
    {
        QByteArray out;
        ++m_i;
        while (m_i < m_s.size() && m_s[m_i] != '"' && m_s[m_i] != '\n') {
            char c = m_s[m_i++];
            if (c == '\\' && m_i < m_s.size()) {
                c = m_s[m_i++];
                switch (c) {
                case 'n': c = '\n'; break;
                case 't': c = '\t'; break;
                case 'r': c = '\r'; break;
                case 'a': c = '\a'; break;
                case 'b': c = '\b'; break;
                case 'f': c = '\f'; break;
                case 'v': c = '\v'; break;
                case 'x': {
                    int v = 0;
                    // Hex escapes take every following hex digit, and octal escapes take at most
                    // three digits, so \x41 and \101 both give 'A'.
                    while (m_i < m_s.size() && std::isxdigit(static_cast<unsigned char>(m_s[m_i])))
                        v = v * 16 + QByteArray(1, m_s[m_i++]).toInt(nullptr, 16);
                    c = static_cast<char>(v);
                    break;
                }
                default:
                    if (c >= '0' && c <= '7') {
                        int v = c - '0';
                        for (int k = 0; k < 2 && m_i < m_s.size() && m_s[m_i] >= '0' && m_s[m_i] <= '7'; ++k)
                            v = v * 8 + (m_s[m_i++] - '0');
                        c = static_cast<char>(v);
                    }
                    break; // \" \' \\ \? stand for themselves
                }
            }
            out += c;
        }
        ++m_i;
        return out;
    }

    // Adjacent literals joined; false when there is none at m_i.
    bool readLiterals(QByteArray& out)
    {
        if (m_i >= m_s.size() || m_s[m_i] != '"')
            return false;
        do {
            out += readLiteral();
            skipSpace();
        } while (m_i < m_s.size() && m_s[m_i] == '"');
        return true;
    }

    void readCall()
    {
        // The line is taken before any skipping, so a call spread over several lines is reported
        // where tx stands.
        const int line = m_line;
        skipSpace();
        if (m_i >= m_s.size() || m_s[m_i] != '(')
            return;
        ++m_i;
        skipSpace();
        QByteArray text;
        // Only a string literal right after '(' counts. For tx(name) or tx(QStringLiteral("x"))
        // the call returns here, and scanning resumes inside the argument, whose literals are then
        // skipped as plain strings.
        if (!readLiterals(text))
            return;
        QByteArray disambiguation;
        if (m_i < m_s.size() && m_s[m_i] == ',') {
            ++m_i;
            skipSpace();
            // A second argument that is not a literal leaves the disambiguation empty but still
            // records the call.
            readLiterals(disambiguation);
        }
        m_found.append({QString::fromUtf8(text), QString::fromUtf8(disambiguation), m_file, line});
    }

    const QByteArray& m_s;
    QString m_file;
    qsizetype m_i = 0;
    int m_line = 1;
    QList<TextUse> m_found;
};
} // namespace

QList<TextUse> findTexts(const QByteArray& source, const QString& file)
{
    return Scanner(source, file).run();
}

QList<TextUse> findTextsInTree(const QString& dir)
{
    QList<TextUse> all;
    QDirIterator it(
        dir, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            all += findTexts(f.readAll(), f.fileName());
    }
    return all;
}

QList<TsMessage> readTs(const QString& path, QString* error)
{
    QList<TsMessage> out;
    QFile f(path);
    // error must point to a string: it is written without a check, here and on an XML error.
    if (!f.open(QIODevice::ReadOnly)) {
        *error = f.errorString();
        return out;
    }
    QXmlStreamReader xml(&f);
    QString context;
    while (xml.readNextStartElement()) {
        // Continuing without skipping TS makes the next readNextStartElement return its children;
        // any other element at this level is skipped whole.
        if (xml.name() == QLatin1String("TS"))
            continue;
        if (xml.name() != QLatin1String("context")) {
            xml.skipCurrentElement();
            continue;
        }
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("name")) {
                // Each message takes the last name read, so a context's name must come before its
                // messages.
                context = xml.readElementText();
            } else if (xml.name() == QLatin1String("message")) {
                TsMessage m;
                m.context = context;
                m.line = xml.lineNumber();
                while (xml.readNextStartElement()) {
                    if (xml.name() == QLatin1String("source")) {
                        m.source = xml.readElementText();
                    } else if (xml.name() == QLatin1String("comment")) {
                        m.comment = xml.readElementText();
                    } else if (xml.name() == QLatin1String("translation")) {
                        // type stays empty for a finished translation; IncludeChildElements keeps
                        // the text inside nested elements instead of stopping on them.
                        m.type = xml.attributes().value(QLatin1String("type")).toString();
                        m.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                    } else {
                        xml.skipCurrentElement();
                    }
                }
                out.append(m);
            } else {
                xml.skipCurrentElement();
            }
        }
    }
    if (xml.hasError())
        *error = QStringLiteral("%1 at line %2").arg(xml.errorString()).arg(xml.lineNumber());
    return out;
}

} // namespace nuvex::test
