#include "core/text/PlainCollation.h"

#include <algorithm>

namespace nuvex {

namespace {
// The place of a blank, digit or letter in the order; -1 for any other character.
int rankOf(char16_t c)
{
    if (c == u' ')
        return 0;
    if (c >= u'0' && c <= u'9')
        return 1 + (c - u'0');
    if (c >= u'a' && c <= u'z')
        return 11 + (c - u'a');
    if (c >= u'A' && c <= u'Z')
        return 11 + (c - u'A');
    return -1;
}

} // namespace

bool plainCollationText(QStringView text)
{
    // Unsigned: below the blank wraps round to beyond the tilde.
    bool plain = true;
    for (const QChar c : text)
        plain &= char16_t(c.unicode() - 0x20) < 0x5f;
    return plain;
}

bool collatesAsciiAsRoot(const QLocale& locale)
{
    switch (locale.language()) {
    case QLocale::C:
    case QLocale::English:
    case QLocale::German:
        return true;
    default:
        return false;
    }
}

std::optional<bool> plainCollatesBefore(QStringView a, QStringView b)
{
    // Every printable ASCII character carries one primary weight of its own and none joins with
    // another, so the first difference in those weights decides; case only counts after them.
    bool caseDiffers = false;
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x == y)
            continue;
        const int rx = rankOf(x);
        const int ry = rankOf(y);
        if (rx < 0 || ry < 0)
            return std::nullopt;
        if (rx != ry)
            return rx < ry;
        caseDiffers = true;
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    // Equal but for case: a case-insensitive collator may still tell them apart by a later level.
    if (caseDiffers)
        return std::nullopt;
    return false;
}

} // namespace nuvex
