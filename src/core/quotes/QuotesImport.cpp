#include "core/quotes/QuotesImport.h"

#include "core/format/Cp1252.h"
#include "core/quotes/QuotesFile.h"
#include "core/text/Texts.h"
#include "core/text/FixedWidth.h"

#include <QRegularExpression>
#include <QStringDecoder>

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

bool isNumericText(const QString& token)
{
    static const QRegularExpression number(
        QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    return number.match(trimBlanks(token)).hasMatch();
}
} // namespace

void ImportSettings::normalise()
{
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
    QByteArrayView data(bytes);
    if (data.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(data.sliced(3));
    bool ascii = true;
    for (char c : data)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (!ascii) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8.decode(data);
        if (!utf8.hasError())
            return text;
    }
    return cp1252::decode(bytes);
}

QList<SourceSet> sourceSets(const QString& text, int linesPerSet)
{
    const int n = std::max(linesPerSet, 1);
    QList<SourceSet> sets;
    QString current;
    int linesInSet = 0;
    const auto endLine = [&] {
        if (++linesInSet == n) {
            sets.append({current, current.toLower()});
            current.clear();
            linesInSet = 0;
        }
    };
    bool open = false; // a line has begun and not ended yet
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
            if (ch == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            current += QLatin1String("  ");
            open = false;
            endLine();
            continue;
        }
        open = true;
        if (ch == QLatin1Char('\t') || ch == QLatin1Char('"') || ch == QLatin1Char(';'))
            current += QLatin1Char(' ');
        else
            current += ch;
    }
    if (open || linesInSet > 0)
        sets.append({current, current.toLower()});
    return sets;
}

float quoteFromRight(QString s, const QString& decimalSign, int trailing)
{
    const bool comma = decimalSign == QLatin1String(",");
    if (decimalSign != QLatin1String(".")) {
        s.replace(QLatin1Char('.'), QLatin1Char(' '));
        if (!decimalSign.isEmpty())
            s.replace(decimalSign, QStringLiteral("."));
    }
    for (QChar& ch : s) {
        const char16_t u = ch.unicode();
        if (u == '\t' || u == '"' || u == ';' || u == '%' || u == '&' || (u == ',' && !comma))
            ch = QLatin1Char(' ');
    }
    int k = trailing;
    qsizetype end = s.size(); // everything from here on counts as blanked
    for (qsizetype i = s.size() - 1; i >= 0; --i) {
        if (s.at(i) != QLatin1Char(' '))
            continue;
        const QString token = s.mid(i + 1, end - i - 1);
        const double v = quoteNumber(token);
        if (v != 0 || isNumericText(token)) {
            if (--k == -1)
                return float(v);
        }
        end = i;
    }
    return 0;
}

MatchResult exactMatch(const QList<SourceSet>& sets, const QString& title, const ImportSettings& settings)
{
    const int from = settings.from();
    const QString key = trimBlanks(title26(title).mid(from - 1, settings.to() - from + 1));
    const QString lowerKey = key.toLower();
    MatchResult r;
    r.remark = tx("--NOT FOUND--") + QStringLiteral(" : <") + key + QLatin1Char('>');
    int count = 0;
    const SourceSet* last = nullptr;
    for (const SourceSet& set : sets) {
        if (!lowerKey.isEmpty() && !set.lower.contains(lowerKey))
            continue;
        ++count;
        last = &set;
    }
    if (!last)
        return r;
    // Only the last set found counts: its quote is read once, not for every match.
    r.price = quoteFromRight(last->text, settings.decimalSign, settings.trailing());
    r.remark = QLatin1Char(' ') + QString::number(count) + (count >= 2 ? QStringLiteral("!!") : QString())
        + tx(" Occurrence(s) of <") + lowerKey + QLatin1Char('>');
    // Key and set text are compared lower-cased, and shown as compared.
    if (settings.debug)
        r.remark += QStringLiteral(" : ") + last->lower.left(30) + QStringLiteral(" ...");
    return r;
}

namespace {
quint64 packGroup(QStringView g)
{
    return (quint64(g[0].unicode()) << 32) | (quint64(g[1].unicode()) << 16) | quint64(g[2].unicode());
}

// Scores one set against the title's groups (sorted); fills the list of matched groups when asked.
int scoreSet(
    const QString& s, int until, const std::array<quint64, QuotesTitleWidth>& titleGroups, QString* list)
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
} // namespace

MatchResult bestMatch(const QList<SourceSet>& sets, const QString& title, const ImportSettings& settings)
{
    const QString t = QLatin1Char(' ') + title26(title).toLower() + QLatin1Char(' ');
    std::array<quint64, QuotesTitleWidth> titleGroups {};
    for (int j = 0; j < QuotesTitleWidth; ++j)
        titleGroups[size_t(j)] = packGroup(QStringView(t).mid(j, 3));
    std::sort(titleGroups.begin(), titleGroups.end());

    const int c = settings.until();
    int best = 0;
    int second = 0;
    const SourceSet* bestSet = nullptr;
    const SourceSet* secondSet = nullptr;
    MatchResult r;
    for (const SourceSet& set : sets) {
        const int score = scoreSet(set.lower, c, titleGroups, nullptr);
        if ((score < best && score > second) || (score == best && score > 0)) {
            second = score;
            secondSet = &set;
        } else if (score > best) {
            second = best;
            secondSet = bestSet;
            best = score;
            bestSet = &set;
            r.price = quoteFromRight(set.lower, settings.decimalSign, settings.trailing());
        }
    }
    const QString quality
        = QLatin1Char(' ') + QString::number(best) + QStringLiteral(" : ") + QString::number(second);
    r.remark = quality.rightJustified(11, QLatin1Char(' '), true);
    if (best == second)
        r.remark += QStringLiteral("!!");
    if (settings.debug) {
        // Start and matched groups of the best and the second set.
        const auto describe = [&](const SourceSet* set, QString& start, QString& list) {
            if (!set)
                return;
            start = set->lower.left(c);
            list = QStringLiteral("|");
            scoreSet(set->lower, c, titleGroups, &list);
        };
        QString bestStart, secondStart, bestList, secondList;
        describe(bestSet, bestStart, bestList);
        describe(secondSet, secondStart, secondList);
        r.remark += QStringLiteral(";   ") + bestStart + QStringLiteral(" : ") + secondStart
            + QStringLiteral(";   ") + bestList + QLatin1Char(':') + secondList;
    }
    return r;
}

} // namespace nuvex
