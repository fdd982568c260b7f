/*
 * Converts between Windows-1252 bytes and QString, and tells UTF-8 text files from code-page ones.
 * Decoding copies runs of ASCII with wide loads and maps only the 0x80..0x9F bytes through High.
 * Encoding is the inverse per UTF-16 unit, through codeOf. fromTextFile runs a UTF-8 file through
 * QString and encode, so its callers receive code-page bytes either way.
 */
#include "core/format/Cp1252.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace nuvex::cp1252 {

namespace {
// 0x80..0x9F; 0 = undefined in Windows-1252 (kept as the C1 control of the same value).
constexpr char16_t High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};
} // namespace

void decodeInto(const char* data, int length, QChar* d)
{
    // ASCII sixteen or eight bytes at a time: titles and comments are mostly plain letters.
    int i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= length; i += 16) {
        // Unaligned 16-byte load; movemask is non-zero when any byte has its high bit set, which
        // ends the fast path.
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        if (_mm_movemask_epi8(bytes) != 0)
            break;
        const __m128i zero = _mm_setzero_si128();
        // Unpacking with zero widens each byte to a 16-bit unit, the low eight into d[i..i+7] and
        // the high eight into d[i+8..i+15].
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i + 8), _mm_unpackhi_epi8(bytes, zero));
    }
#endif
    for (; i + 8 <= length; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, data + i, 8);
        // Any high bit ends the eight-byte path; the rest goes byte by byte.
        if (w & 0x8080808080808080ULL)
            break;
        for (int k = 0; k < 8; ++k)
            d[i + k] = QChar(char16_t(static_cast<unsigned char>(data[i + k])));
    }
    for (; i < length; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        // Bytes from 0xA0 up, and the High entries holding 0, map to the code point of the same
        // value.
        if (b >= 0x80 && b < 0xA0 && High[b - 0x80] != 0)
            d[i] = QChar(High[b - 0x80]);
        else
            d[i] = QChar(char16_t(b));
    }
}

QString decode(const char* data, int length)
{
    QString out(length, Qt::Uninitialized);
    decodeInto(data, length, out.data());
    return out;
}

int codeOf(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i) {
        if (High[i] == u)
            return 0x80 + i;
        // A C1 character maps back only where High has no character of its own, keeping decode and
        // codeOf inverse.
        if (High[i] == 0 && u == 0x80 + i)
            return u;
    }
    return -1;
}

QByteArray encode(const QString& text)
{
    const qsizetype n = text.size();
    QByteArray out(n, Qt::Uninitialized);
    const char16_t* in = reinterpret_cast<const char16_t*>(text.constData());
    char* o = out.data();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = in[i];
        // Latin-1 maps to itself; only the rest needs the table.
        const int code = u < 0x80 || (u >= 0xA0 && u <= 0xFF) ? int(u) : codeOf(QChar(u));
        // Characters without a code become '?', so the output has one byte per UTF-16 unit.
        o[i] = static_cast<char>(code < 0 ? '?' : code);
    }
    return out;
}

namespace {
const QByteArrayView Utf8Bom("\xEF\xBB\xBF");

bool hasHighBytes(QByteArrayView bytes)
{
    const char* p = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        if (w & 0x8080808080808080ULL)
            return true;
    }
    for (; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80)
            return true;
    return false;
}
} // namespace

bool isUtf8Text(QByteArrayView bytes)
{
    // Pure ASCII without a mark is not UTF-8 here; it reads the same as Windows-1252.
    return bytes.startsWith(Utf8Bom) || (hasHighBytes(bytes) && bytes.isValidUtf8());
}

QByteArray fromTextFile(const QByteArray& bytes)
{
    if (!isUtf8Text(bytes))
        return bytes;
    // The mark takes three bytes and is dropped before conversion.
    const QByteArrayView text = bytes.startsWith(Utf8Bom) ? QByteArrayView(bytes).sliced(3) : QByteArrayView(bytes);
    return encode(QString::fromUtf8(text));
}

} // namespace nuvex::cp1252
