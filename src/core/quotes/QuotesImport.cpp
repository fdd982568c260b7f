#include "core/quotes/QuotesImport.h"

#include "core/format/Cp1252.h"
#include "core/quotes/QuotesFile.h"
#include "core/text/Texts.h"
#include "core/text/FixedWidth.h"


#include <algorithm>
#include <array>
#include <cmath>

namespace nuvex {

namespace {
// Whole numbers of a setting as text, without a sign or a leading blank.
QString wholeText(double v)
{
    return QString::number(std::trunc(std::abs(v)), 'f', 0);
}

double valueOf(const QString& text)
{
    return quoteNumber(text);
}

QString title26(const QString& title)
{
    return title.leftJustified(QuotesTitleWidth, QLatin1Char(' '), true);
}

} // namespace

void ImportSettings::normalise()
{
    // The decimal sign: one character, as the window's field holds it.
    decimalSign = decimalSign.left(1);

    // Numbers after the quote: one digit.
    trailingNumbers = wholeText(valueOf(trailingNumbers)).right(1);

    // Lines per set: the last two digits as they stand ("105" gives "05"), never 0.
    const QString lines = wholeText(valueOf(linesPerSet)).right(2);
    linesPerSet = valueOf(lines) == 0 ? QStringLiteral("1") : lines;

    // Title positions 1..26, in order.
    const auto position = [](const QString& text) {
        const double v = valueOf(text);
        return v < 1 ? 1 : v > 26 ? 26 : int(v);
    };
    int a = position(exactFrom);
    int b = position(exactTo);
    if (b < a)
        std::swap(a, b);
    exactFrom = QString::number(a);
    exactTo = QString::number(b);

    // Compared characters: whole three-character groups, the last two digits as they stand.
    const double c = std::floor((std::abs(valueOf(untilChar)) + 2) / 3) * 3;
    untilChar = wholeText(c).right(2);
}

int ImportSettings::trailing() const
{
    return std::clamp(int(valueOf(trailingNumbers)), 0, 9);
}

int ImportSettings::lines() const
{
    return std::clamp(int(valueOf(linesPerSet)), 1, 99);
}

int ImportSettings::from() const
{
    return std::clamp(int(valueOf(exactFrom)), 1, QuotesTitleWidth);
}

int ImportSettings::to() const
{
    return std::clamp(int(valueOf(exactTo)), from(), QuotesTitleWidth);
}

int ImportSettings::until() const
{
    return std::clamp(int(valueOf(untilChar)), 0, 99);
}

QString decodeSource(const QByteArray& bytes)
{
    if (!cp1252::isUtf8Text(bytes))
        return cp1252::decode(bytes);
    const QByteArrayView data(bytes);
    return QString::fromUtf8(data.startsWith("\xEF\xBB\xBF") ? data.sliced(3) : data);
}

namespace {
// Collects the sets of a text whole.
class SetList : public SetSink {
public:
    void addPiece(const QString& text) override { m_current += text; }
    void endSet() override
    {
        m_sets.append({m_current, m_current.toLower()});
        m_current.clear();
    }
    QList<SourceSet> take() { return std::move(m_sets); }

private:
    QString m_current;
    QList<SourceSet> m_sets;
};
} // namespace

QList<SourceSet> sourceSets(const QString& text, int linesPerSet)
{
    SetList list;
    SetSplitter split(linesPerSet, list, std::numeric_limits<qsizetype>::max());
    split.add(text);
    split.finish();
    return list.take();
}

SetSplitter::SetSplitter(int linesPerSet, SetSink& sink, qsizetype pieceChars)
    : m_lines(std::max(linesPerSet, 1))
    , m_sink(sink)
    , m_pieceChars(std::max<qsizetype>(pieceChars, 2))
{
}

void SetSplitter::add(QStringView text)
{
    const QChar* p = text.data();
    const QChar* const end = p + text.size();
    while (p < end) {
        const char16_t u = p->unicode();
        if (m_afterCr) {
            m_afterCr = false;
            if (u == '\n') {
                ++p;
                continue;
            }
        }
        if (u == '\r' || u == '\n') {
            m_piece += QLatin1String("  ");
            m_afterCr = u == '\r';
            m_open = false;
            ++p;
            if (m_piece.size() >= m_pieceChars)
                handOn();
            endLine();
            continue;
        }
        // Plain characters up to the next special one, as far as the piece takes them.
        const QChar* q = p;
        const qsizetype room = std::max<qsizetype>(m_pieceChars - m_piece.size(), 1);
        while (q < end && q - p < room) {
            const char16_t c = q->unicode();
            if (c == '\r' || c == '\n' || c == '\t' || c == '"' || c == ';')
                break;
            ++q;
        }
        if (q > p) {
            m_piece.append(p, q - p);
            p = q;
        } else {
            m_piece += QLatin1Char(' '); // tab, quotation mark, semicolon
            ++p;
        }
        m_open = true;
        // A full piece goes on, but never between the halves of a surrogate pair.
        if (m_piece.size() >= m_pieceChars && !m_piece.back().isHighSurrogate())
            handOn();
    }
}

void SetSplitter::endLine()
{
    if (++m_linesInSet < m_lines)
        return;
    handOn();
    m_sink.endSet();
    m_linesInSet = 0;
}

void SetSplitter::handOn()
{
    if (m_piece.isEmpty())
        return;
    m_sink.addPiece(m_piece);
    m_piece.clear();
}

void SetSplitter::finish()
{
    if (m_open || m_linesInSet > 0) {
        handOn();
        m_sink.endSet();
    }
    m_open = false;
    m_linesInSet = 0;
    m_afterCr = false;
}

namespace {
// The numeric-text test as a machine over the characters of a token: an optional sign, digits
// with an optional point or a point and digits, an optional exponent; one line feed may follow.
enum NumberState : int {
    Start,
    Sign,
    Whole, // digits
    Point, // digits and a point, maybe more digits
    LonePoint, // a point without digits before it
    Fraction, // a point and digits
    Exponent,
    ExponentSign,
    ExponentDigits,
    LineFeed, // after a whole number
    NoNumber,
};

int nextState(int state, char16_t c)
{
    const bool digit = c >= '0' && c <= '9';
    const bool sign = c == '+' || c == '-';
    const bool exponent = c == 'e' || c == 'E';
    switch (state) {
    case Start: return sign ? Sign : digit ? Whole : c == '.' ? LonePoint : NoNumber;
    case Sign: return digit ? Whole : c == '.' ? LonePoint : NoNumber;
    case Whole:
        return digit ? Whole : c == '.' ? Point : exponent ? Exponent : c == '\n' ? LineFeed : NoNumber;
    case Point:
    case Fraction: return digit ? state : exponent ? Exponent : c == '\n' ? LineFeed : NoNumber;
    case LonePoint: return digit ? Fraction : NoNumber;
    case Exponent: return sign ? ExponentSign : digit ? ExponentDigits : NoNumber;
    case ExponentSign: return digit ? ExponentDigits : NoNumber;
    case ExponentDigits: return digit ? ExponentDigits : c == '\n' ? LineFeed : NoNumber;
    default: return NoNumber;
    }
}

bool isNumberEnd(int state)
{
    return state == Whole || state == Point || state == Fraction || state == ExponentDigits
        || state == LineFeed;
}

// The characters of a token its value is read from: a number longer than this is no quote anyway.
constexpr qsizetype TokenChars = 4096;
} // namespace

QuoteScanner::QuoteScanner(const QString& decimalSign, int trailing)
    : m_trailing(trailing)
    , m_last(std::size_t(std::max(trailing, 0)) + 1)
{
    if (decimalSign != QLatin1String(".")) {
        m_dotIsBlank = true;
        if (!decimalSign.isEmpty())
            m_decimal = decimalSign.at(0).unicode();
    }
    m_commaIsBlank = decimalSign != QLatin1String(",");
}

void QuoteScanner::add(QStringView text)
{
    for (QChar ch : text) {
        char16_t u = ch.unicode();
        if (m_dotIsBlank && u == '.')
            u = ' ';
        if (m_decimal != 0 && u == m_decimal)
            u = '.';
        if (u == '\t' || u == '"' || u == ';' || u == '%' || u == '&' || (u == ',' && m_commaIsBlank))
            u = ' ';
        if (u == ' ') {
            endToken();
            m_inToken = true;
            continue;
        }
        if (!m_inToken)
            continue; // the text's first token never counts
        if (m_token.size() < TokenChars)
            m_token += QChar(u);
        m_state = nextState(m_state, u);
    }
}

void QuoteScanner::endToken()
{
    if (m_inToken) {
        const double v = quoteNumber(m_token);
        if (v != 0 || isNumberEnd(m_state))
            m_last[std::size_t(m_numbers++ % qint64(m_last.size()))] = v;
    }
    m_token.clear();
    m_state = Start;
}

float QuoteScanner::quote()
{
    endToken();
    m_inToken = false;
    if (m_trailing < 0 || m_numbers <= m_trailing)
        return 0;
    return float(m_last[std::size_t((m_numbers - 1 - m_trailing) % qint64(m_last.size()))]);
}

float quoteFromRight(const QString& text, const QString& decimalSign, int trailing)
{
    QuoteScanner scanner(decimalSign, trailing);
    scanner.add(text);
    return scanner.quote();
}

namespace {
quint64 packGroup(QStringView g)
{
    return (quint64(g[0].unicode()) << 32) | (quint64(g[1].unicode()) << 16) | quint64(g[2].unicode());
}

using TitleGroups = std::array<quint64, QuotesTitleWidth>;

// Scores one set against the title's groups (sorted); fills the list of matched groups when asked.
int scoreSet(const QString& s, int until, const TitleGroups& titleGroups, QString* list)
{
    const QChar blank = QLatin1Char(' ');
    int score = 0;
    for (int i = 1; i <= until - 2 && i + 2 <= s.size(); i += 3) {
        const QStringView g = QStringView(s).mid(i - 1, 3);
        if ((g[0] == blank && g[1] == blank) || (g[1] == blank && g[2] == blank))
            continue;
        const auto [lo, hi] = std::equal_range(titleGroups.begin(), titleGroups.end(), packGroup(g));
        const int n = int(hi - lo);
        score += n;
        if (list)
            for (int k = 0; k < n; ++k)
                *list += g + QLatin1Char('|');
    }
    return score;
}

TitleGroups titleGroupsOf(const QString& title)
{
    const QString t = QLatin1Char(' ') + title26(title).toLower() + QLatin1Char(' ');
    TitleGroups groups {};
    for (int j = 0; j < QuotesTitleWidth; ++j)
        groups[size_t(j)] = packGroup(QStringView(t).mid(j, 3));
    std::sort(groups.begin(), groups.end());
    return groups;
}

// What the debug text of the best match shows of a set: its start and its matched groups.
void describe(const QString& start, int until, const TitleGroups& groups, QString& shownStart, QString& list)
{
    shownStart = start.left(until);
    list = QStringLiteral("|");
    scoreSet(start, until, groups, &list);
}
} // namespace

// What a title has found so far.
struct SourceMatcher::Title {
    // Exact match
    QString key; // as the title has it, trimmed
    QString lowerKey;
    bool inSet = false; // found in the current set
    int count = 0;
    QString lastStart; // of the last set found, lower-cased
    // Best match
    int best = 0;
    int second = 0;
    QString bestStart; // set starts, lower-cased; null while there is none
    QString secondStart;
    // Both
    float price = 0;
};

struct SourceMatcher::Groups {
    TitleGroups sorted;
};

SourceMatcher::SourceMatcher(const QStringList& titles, const ImportSettings& settings)
    : m_settings(settings)
{
    const int from = settings.from();
    m_titles.resize(std::size_t(titles.size()));
    for (qsizetype i = 0; i < titles.size(); ++i) {
        Title& t = m_titles[std::size_t(i)];
        if (settings.exactMatch) {
            t.key = trimBlanks(title26(titles[i]).mid(from - 1, settings.to() - from + 1));
            t.lowerKey = t.key.toLower();
            m_keyTail = std::max(m_keyTail, t.lowerKey.size() - 1);
        } else {
            m_groups.push_back({titleGroupsOf(titles[i])});
        }
    }
}

SourceMatcher::~SourceMatcher() = default;

void SourceMatcher::addPiece(const QString& text)
{
    const QString lower = text.toLower();
    // Enough of the start for the best match and for the debug texts.
    const qsizetype startChars = std::max(m_settings.until(), 30);
    if (m_prefix.size() < startChars)
        m_prefix += lower.left(startChars - m_prefix.size());
    if (m_settings.exactMatch) {
        // A key may begin in the piece before.
        const QString searched = m_tail.isEmpty() ? lower : m_tail + lower;
        for (Title& t : m_titles)
            if (!t.inSet && (t.lowerKey.isEmpty() || searched.contains(t.lowerKey)))
                t.inSet = true;
        m_tail = searched.right(m_keyTail);
    }
    // The quote is read when the set has ended, from its only piece, or as the pieces come.
    if (++m_pieces == 1) {
        m_text = text;
        m_lower = lower;
        return;
    }
    if (!m_scanner) {
        m_scanner.emplace(m_settings.decimalSign, m_settings.trailing());
        m_scanner->add(m_settings.exactMatch ? m_text : m_lower);
        m_text.clear();
        m_lower.clear();
    }
    m_scanner->add(m_settings.exactMatch ? text : lower);
}

float SourceMatcher::setQuote()
{
    if (m_scanner)
        return m_scanner->quote();
    // The exact match reads the set as it stands, the best match lower-cased.
    return quoteFromRight(
        m_settings.exactMatch ? m_text : m_lower, m_settings.decimalSign, m_settings.trailing());
}

void SourceMatcher::endSet()
{
    std::optional<float> quote;
    const auto quoteOnce = [&] {
        if (!quote)
            quote = setQuote();
        return *quote;
    };
    if (m_settings.exactMatch) {
        for (Title& t : m_titles) {
            if (!t.inSet)
                continue;
            t.inSet = false;
            ++t.count;
            t.price = quoteOnce();
            t.lastStart = m_prefix;
        }
    } else {
        const int c = m_settings.until();
        for (std::size_t i = 0; i < m_titles.size(); ++i) {
            Title& t = m_titles[i];
            const int score = scoreSet(m_prefix, c, m_groups[i].sorted, nullptr);
            if ((score < t.best && score > t.second) || (score == t.best && score > 0)) {
                t.second = score;
                t.secondStart = m_prefix;
            } else if (score > t.best) {
                t.second = t.best;
                t.secondStart = t.bestStart;
                t.best = score;
                t.bestStart = m_prefix;
                t.price = quoteOnce();
            }
        }
    }
    m_prefix.clear();
    m_tail.clear();
    m_text.clear();
    m_lower.clear();
    m_pieces = 0;
    m_scanner.reset();
}

MatchResult SourceMatcher::result(qsizetype title) const
{
    const Title& t = m_titles[std::size_t(title)];
    MatchResult r;
    r.price = t.price;
    if (m_settings.exactMatch) {
        if (t.count == 0) {
            r.remark = tx("--NOT FOUND--") + QStringLiteral(" : <") + t.key + QLatin1Char('>');
            return r;
        }
        r.remark = QLatin1Char(' ') + QString::number(t.count)
            + (t.count >= 2 ? QStringLiteral("!!") : QString()) + tx(" Occurrence(s) of <") + t.lowerKey
            + QLatin1Char('>');
        // Key and set text are compared lower-cased, and shown as compared.
        if (m_settings.debug)
            r.remark += QStringLiteral(" : ") + t.lastStart.left(30) + QStringLiteral(" ...");
        return r;
    }
    const QString quality
        = QLatin1Char(' ') + QString::number(t.best) + QStringLiteral(" : ") + QString::number(t.second);
    r.remark = quality.rightJustified(11, QLatin1Char(' '), true);
    if (t.best == t.second)
        r.remark += QStringLiteral("!!");
    if (m_settings.debug) {
        // Start and matched groups of the best and the second set.
        const int c = m_settings.until();
        QString bestStart, secondStart, bestList, secondList;
        if (!t.bestStart.isNull())
            describe(t.bestStart, c, m_groups[std::size_t(title)].sorted, bestStart, bestList);
        if (!t.secondStart.isNull())
            describe(t.secondStart, c, m_groups[std::size_t(title)].sorted, secondStart, secondList);
        r.remark += QStringLiteral(";   ") + bestStart + QStringLiteral(" : ") + secondStart
            + QStringLiteral(";   ") + bestList + QLatin1Char(':') + secondList;
    }
    return r;
}

namespace {
MatchResult matchOne(const QList<SourceSet>& sets, const QString& title, const ImportSettings& settings)
{
    SourceMatcher m({title}, settings);
    for (const SourceSet& set : sets) {
        m.addPiece(set.text);
        m.endSet();
    }
    return m.result(0);
}
} // namespace

MatchResult exactMatch(const QList<SourceSet>& sets, const QString& title, const ImportSettings& settings)
{
    ImportSettings st = settings;
    st.exactMatch = true;
    return matchOne(sets, title, st);
}

MatchResult bestMatch(const QList<SourceSet>& sets, const QString& title, const ImportSettings& settings)
{
    ImportSettings st = settings;
    st.exactMatch = false;
    return matchOne(sets, title, st);
}

} // namespace nuvex
