#include "core/text/PlainCollation.h"

#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    bool plain = true;
#ifdef __SSE2__
    // Eight at a time: what lies beyond the tilde after the shift survives a saturating subtraction.
    __m128i beyond = _mm_setzero_si128();
    for (; end - p >= 8; p += 8) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i shifted = _mm_sub_epi16(c, _mm_set1_epi16(0x20));
        beyond = _mm_or_si128(beyond, _mm_subs_epu16(shifted, _mm_set1_epi16(0x5e)));
    }
    plain = _mm_movemask_epi8(_mm_cmpeq_epi16(beyond, _mm_setzero_si128())) == 0xffff;
#endif
    for (; p < end; ++p)
        plain &= char16_t(*p - 0x20) < 0x5f;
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
