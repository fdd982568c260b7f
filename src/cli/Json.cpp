/*
 * Builds JSON text by hand. jsonQuote escapes strings, and floats and doubles are printed with
 * std::to_chars. JsonWriter appends everything to m_out and keeps a stack of open objects and
 * arrays, each recording whether it is inlined and how many values it holds. beforeValue writes
 * the comma and, outside inlined scopes, a newline indented two spaces per depth. key sets
 * m_afterKey so that its value follows on the same line. Each begin needs its matching end, and a
 * scope opened inside an inlined one is inlined too.
 */
#include "cli/Json.h"

#include <charconv>
#include <cmath>

namespace nuvex::cli {

QString floatText(float v)
{
    char buf[64];
    // Without a precision, to_chars gives the shortest text that reads back as the same float,
    // e.g. 0.1f becomes "0.1" rather than 0.100000001.
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, r.ptr - buf);
}

QString jsonQuote(const QString& s)
{
    QString out;
    out.reserve(s.size() + 2);
    out += QLatin1Char('"');
    for (QChar c : s) {
        switch (c.unicode()) {
        case '"': out += QLatin1String("\\\""); break;
        case '\\': out += QLatin1String("\\\\"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        default:
            if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0))
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

void JsonWriter::newline(int depth)
{
    m_out += QLatin1Char('\n');
    m_out += QString(depth * 2, QLatin1Char(' '));
}

void JsonWriter::beforeValue()
{
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_stack.empty())
        return;
    Scope& sc = m_stack.back();
    // count++ tests the old count, so the first value gets no comma and each later one does.
    if (sc.count++ > 0)
        m_out += sc.inlined ? QLatin1String(", ") : QLatin1String(",");
    if (!sc.inlined)
        newline(int(m_stack.size()));
}

JsonWriter& JsonWriter::key(const char* name)
{
    beforeValue();
    m_out += jsonQuote(QString::fromUtf8(name));
    m_out += QLatin1String(": ");
    m_afterKey = true;
    return *this;
}

void JsonWriter::open(QChar bracket, bool object, bool inlined)
{
    beforeValue();
    m_out += bracket;
    const bool parentInlined = !m_stack.empty() && m_stack.back().inlined;
    m_stack.push_back({object, inlined || parentInlined, 0});
}

void JsonWriter::close(QChar bracket)
{
    const Scope sc = m_stack.back();
    m_stack.pop_back();
    // An empty scope closes on its own line, e.g. "[]".
    if (!sc.inlined && sc.count > 0)
        newline(int(m_stack.size()));
    m_out += bracket;
}

void JsonWriter::beginObject(bool inlined)
{
    open(QLatin1Char('{'), true, inlined);
}

void JsonWriter::endObject()
{
    close(QLatin1Char('}'));
}

void JsonWriter::beginArray(bool inlined)
{
    open(QLatin1Char('['), false, inlined);
}

void JsonWriter::endArray()
{
    close(QLatin1Char(']'));
}

void JsonWriter::value(const QString& text)
{
    beforeValue();
    m_out += jsonQuote(text);
}

void JsonWriter::value(float v)
{
    beforeValue();
    // JSON has no NaN or infinity, so these are written as null.
    m_out += std::isfinite(v) ? floatText(v) : QStringLiteral("null");
}

void JsonWriter::value(double v)
{
    beforeValue();
    if (!std::isfinite(v)) {
        m_out += QStringLiteral("null");
        return;
    }
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    m_out += QString::fromLatin1(buf, r.ptr - buf);
}

void JsonWriter::value(std::int64_t v)
{
    beforeValue();
    m_out += QString::number(v);
}

void JsonWriter::value(bool v)
{
    beforeValue();
    m_out += v ? QLatin1String("true") : QLatin1String("false");
}

void JsonWriter::null()
{
    beforeValue();
    m_out += QLatin1String("null");
}

} // namespace nuvex::cli
