#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace nuvex::cli {

// Shortest text that reads back as the same single-precision value ("0.1", "-1000", "1e+10").
QString floatText(float v);

// A small streaming JSON writer. Single-precision values are written by floatText(), so they
// are not widened to double on the way out. Containers opened `inlined` (and everything inside
// them) stay on one line; the rest is indented by two blanks.
class JsonWriter {
public:
    void beginObject(bool inlined = false);
    void endObject();
    void beginArray(bool inlined = false);
    void endArray();

    JsonWriter& key(const char* name);
    void value(const QString& text);
    void value(const char* text) { value(QString::fromUtf8(text)); }
    void value(float v);
    void value(double v);
    void value(std::int64_t v);
    void value(int v) { value(std::int64_t(v)); }
    void value(bool v);
    void null();

    template <class T> void field(const char* name, const T& v)
    {
        key(name);
        value(v);
    }

    // The document, ending with a line break.
    QString text() const { return m_out + QLatin1Char('\n'); }

private:
    struct Scope {
        bool object;
        bool inlined;
        int count;
    };
    void beforeValue();
    void open(QChar bracket, bool object, bool inlined);
    void close(QChar bracket);
    void newline(int depth);

    QString m_out;
    std::vector<Scope> m_stack;
    bool m_afterKey = false;
};

QString jsonQuote(const QString& s);

} // namespace nuvex::cli
