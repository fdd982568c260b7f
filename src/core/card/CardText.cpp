/*
 * Turns the current card into tab-separated clipboard text and reads such text back into a new
 * card. cardKeyData writes the title line and then one line per card line. CardTextReader walks
 * the text by 1-based positions: first the title, then card lines until the text ends, MaxLines
 * are read or a field cannot be read. For the first such field it records the card line and the
 * offset within that line. pasteCardText empties the card, copies the parsed lines into slots
 * 1..n, reports any incompatibility, then recounts, sorts and totals the card; clipbpaste asks for
 * confirmation before pasting.
 */
#include "core/card/CardText.h"

#include "core/portfolio/PortfolioContext.h"
#include "core/card/CardEditing.h"
#include "core/portfolio/CardMath.h"
#include "core/format/Cp1252.h"
#include "core/format/Formats.h"
#include "core/portfolio/FileFormat.h"
#include "core/text/Texts.h"
#include "core/text/FixedWidth.h"

#include <algorithm>
#include <cmath>

namespace nuvex {

namespace {

const QChar Tab = QLatin1Char('\t');
const QChar Lf = QLatin1Char('\n');
const QChar Cr = QLatin1Char('\r');

// Positions are counted in 16 bits: reading goes no further than this.
constexpr int LastPosition = 32767;

// A field ended by a line feed: the carriage return before it is not part of the field. Text
// with bare line feeds (as most Linux programs write it) keeps all of its characters.
QString withoutCr(QString field)
{
    // Only one trailing CR is removed: "ab\r\r" keeps "ab\r".
    if (field.endsWith(Cr))
        field.chop(1);
    return field;
}

// Reads a card text by 1-based positions, as the format is defined.
class CardTextReader {
public:
    CardTextReader(const QString& text, const Formats& formats, bool keepComments)
        : m_text(text)
        , m_len(int(std::min<qsizetype>(text.size(), LastPosition + 1)))
        , m_f(formats)
        , m_keepComments(keepComments)
    {
    }

    PastedCard read()
    {
        // If the title already failed, no card lines are read.
        readTitle();
        if (m_out.incompatibility)
            return std::move(m_out);
        for (;;) {
            if (m_p > m_len || m_n == MaxLines)
                break;
            // Counted before reading, so an incompatibility names the 1-based card line; readLine
            // takes the count back for a blank line.
            ++m_n;
            m_lineStart = m_p;
            if (!readLine())
                break;
        }
        return std::move(m_out);
    }

private:
    QChar at(int p) const { return m_text.at(p - 1); }
    // The end position is excluded, since it is the delimiter: field(3, 7) gives characters 3 to
    // 6.
    QString field(int from, int to) const { return m_text.mid(from - 1, to - from); }

    // Position of the first of `a` or `b` from p on, or 0 with m_stop set where the search ended.
    int find(int p, QChar a, QChar b = QChar())
    {
        const int end = std::min(m_len, LastPosition);
        for (int q = p; q <= end; ++q) {
            const QChar c = at(q);
            if (c == a || (!b.isNull() && c == b))
                return q;
        }
        // At least p, so a search from past the end reports its own start; a 10-character text
        // searched from 4 stops at 11.
        m_stop = std::max(p, std::min(m_len, LastPosition) + 1);
        return 0;
    }

    // Offset from the start of the current line: a stop at 17 on a line starting at 12 gives 5.
    void incompatible(int stop) { m_out.incompatibility = TextIncompatibility {m_n, stop - m_lineStart}; }

    void readTitle()
    {
        m_lineStart = 1;
        const int q = find(1, Lf);
        if (q == 0) {
            m_out.title = m_text.left(std::min(m_len, LastPosition)).left(TitleLength);
            incompatible(m_stop);
            if (startsWithSegmentMark(m_out.title))
                m_out.title.clear();
            return;
        }
        m_out.title = withoutCr(field(1, q)).left(TitleLength);
        if (startsWithSegmentMark(m_out.title)) {
            m_out.title.clear();
            m_out.incompatibility = TextIncompatibility {0, 1};
            return;
        }
        // Reading of card lines starts just past the title's line feed.
        m_p = q + 1;
    }

    // A title beginning with the free or continuation mark would vanish from the file.
    static bool startsWithSegmentMark(const QString& title)
    {
        if (title.isEmpty())
            return false;
        // codeOf gives -1 outside the code page, which matches neither mark.
        const int first = cp1252::codeOf(title.at(0));
        return first == fileformat::FreeMark || first == fileformat::ContinuationMark;
    }

    // One text line into card line m_n. false when reading ends here.
    bool readLine()
    {
        CardLine l;

        // The fields are, in order, type, quantity, date, average, amount and an optional comment.
        // A failed search reports where it ended; an unreadable field reports the tab that ends
        // it.
        int q = find(m_p, Tab);
        if (q == 0)
            return fail(m_stop);
        const QString typeText = field(m_p, q);
        // An empty or single-space type ends the card without an incompatibility.
        if (typeText.isEmpty() || typeText == QLatin1String(" ")) {
            --m_n;
            return false;
        }
        l.type = lineTypeFromText(typeText);
        const bool carry = l.type == LineType::CarryOver;
        if (l.type == LineType::None || (carry && m_n != 1))
            return fail(q);
        m_p = q + 1;

        q = find(m_p, Tab);
        if (q == 0)
            return fail(m_stop);
        if (!carry) {
            const auto qty = m_f.parseNumber(field(m_p, q));
            if (!qty)
                return fail(q);
            // Only the size is kept: "-5" becomes 5. Narrowing to float can give infinity for huge
            // values, which is refused next.
            l.qty = std::fabs(static_cast<float>(*qty));
            if (!std::isfinite(l.qty))
                return fail(q);
            // Purchases and sales need a non-zero quantity.
            if (l.qty == 0 && (l.type == LineType::Purchase || l.type == LineType::Sale))
                return fail(q);
        }
        m_p = q + 1;

        q = find(m_p, Tab);
        if (q == 0)
            return fail(m_stop);
        if (!carry) {
            const auto date = m_f.parseDate(field(m_p, q));
            if (!date)
                return fail(q);
            // parseDate accepts only years 100 to 9999, so the 16-bit fields hold them.
            l.day = std::int16_t(date->day());
            l.month = std::int16_t(date->month());
            l.year = std::int16_t(date->year());
        }
        m_p = q + 1;

        // The average is written for information only.
        q = find(m_p, Tab);
        if (q == 0)
            return fail(m_stop);
        m_p = q + 1;

        // The amount is either the last field, ended by a line feed, or followed by a tab and a
        // comment. Only in the first case can a CR precede the delimiter.
        q = find(m_p, Tab, Lf);
        if (q == 0)
            return fail(m_stop);
        const bool endedByLf = at(q) == Lf;
        const QString amountText = endedByLf ? withoutCr(field(m_p, q)) : field(m_p, q);
        const auto amount = m_f.parseNumber(amountText);
        if (!amount)
            return fail(q);
        l.amount = static_cast<float>(*amount);
        if (!std::isfinite(l.amount))
            return fail(q);
        l.amount = signedByType(l.type, l.amount);
        m_p = q + 1;
        // A text ending right after the amount keeps the line and then stops, since the position
        // has passed the end.
        if (m_p > m_len || endedByLf) {
            m_out.lines.push_back(l);
            return m_p <= m_len;
        }

        q = find(m_p, Lf);
        if (q == 0)
            return fail(m_stop);
        // Trailing blanks are trimmed before and after the cut to CommentLength, so a cut that
        // ends in blanks leaves none. Without keepComments the field is still consumed.
        if (m_keepComments)
            l.comment
                = withoutTrailingBlanks(withoutTrailingBlanks(withoutCr(field(m_p, q))).left(CommentLength));
        m_out.lines.push_back(l);
        m_p = q + 1;
        return true;
    }

    bool fail(int stop)
    {
        incompatible(stop);
        return false;
    }

    // Held by reference: the text must outlive the reader, as it does within parseCardText.
    const QString& m_text;
    const int m_len;
    const Formats& m_f;
    const bool m_keepComments;
    PastedCard m_out;
    int m_p = 1;
    int m_n = 0;
    int m_lineStart = 1;
    int m_stop = 0;
};

} // namespace

QString cardKeyData(const CurrentCard& card, const Formats& f)
{
    const QString crlf = QStringLiteral("\r\n");
    QString t = card.cardTitle + crlf;
    // Card lines occupy slots 1..zend.
    for (int i = 1; i <= card.zend; ++i) {
        const CardLine& l = card.line[i];
        t += lineTypeText(l.type);
        if (l.type == LineType::CarryOver) {
            // Four tabs leave quantity, date and average empty, so the amount is the fifth field,
            // as for other lines.
            t += QStringLiteral("\t\t\t\t");
        } else {
            const auto date = f.makeDate(l.day, l.month, l.year);
            // A date that makeDate refuses is written as "?", which parseDate will not read back.
            t += Tab + f.plain(l.qty) + Tab + (date ? f.dateText(*date) : QStringLiteral("?")) + Tab
                + f.fixed3(l.avg) + Tab;
        }
        t += f.plain(l.amount) + Tab + l.comment + crlf;
    }
    return t;
}

QString copyKeyData(const PortfolioContext& s)
{
    return cardKeyData(s.card, s.formats);
}

PastedCard parseCardText(const QString& text, const Formats& formats, bool keepComments)
{
    return CardTextReader(text, formats, keepComments).read();
}

QString incompatibilityMessage(const TextIncompatibility& at)
{
    return tx("Not all clipboard data is pasted, due to an incompatibility with the Nuvex-format in card "
              "line/near byte position")
        + QLatin1Char(' ') + QString::number(at.line) + QStringLiteral("/ ") + QString::number(at.position)
        + QLatin1Char('.');
}

bool pasteCardText(PortfolioContext& s, const QString& text, const std::function<void()>& cleared)
{
    CurrentCard& c = s.card;
    // The card is emptied and totalled before parsing, so that `cleared` sees an empty card.
    clearCard(c);
    c.cardTitle.clear();
    c.cardStart = 0;
    c.contSegments = 0;
    c.cardChanged = false;
    c.clearSaleDate();
    c.salePrice = 0;
    computeTotals(s);
    if (cleared)
        cleared();

    // Comments are kept for file versions whose leading number is at least 3, such as "3.01".
    const bool keepComments = fileformat::leadingNumber(s.portfolio.fileVersion) >= 3.0;
    const PastedCard pasted = parseCardText(text, s.formats, keepComments);
    c.cardTitle = pasted.title;
    int i = 0;
    // Lines are copied in text order; sortLines reorders them below.
    for (const CardLine& l : pasted.lines)
        c.line[++i] = l;
    if (pasted.incompatibility)
        s.dialogs->message(incompatibilityMessage(*pasted.incompatibility), Icon::Exclamation);

    BusyPointer busy(*s.dialogs);
    countLines(s);
    sortLines(s);
    computeTotals(s);
    checkQtyLayout(s);
    // Marked changed even after an incompatibility, because the lines read before it are kept.
    c.cardChanged = true;
    return !pasted.incompatibility;
}

bool clipbpaste(
    PortfolioContext& s, const std::optional<QString>& clipboardText, const std::function<void()>& cleared)
{
    if (!clipboardText) {
        s.dialogs->message(tx("Clipboard contains no text information !"), Icon::Exclamation);
        return false;
    }
    const QString question = tx("Clipboard data is pasted to a new card.") + QLatin1Char('\n')
        + tx("THE CURRENT CARD WILL BE CLEARED NOW.");
    if (s.dialogs->ask(question, Buttons::OkCancel, Icon::Question, Answer::Cancel) != Answer::Ok)
        return false;
    // Its result is ignored: once confirmed, the card has been replaced even if part of the text
    // was refused, so true is returned.
    pasteCardText(s, *clipboardText, cleared);
    return true;
}

} // namespace nuvex
