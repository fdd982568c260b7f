#pragma once

#include <QByteArray>
#include <QString>

namespace nuvex::cp1252 {

// Windows-1252 text of a file field. Bytes without a character (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// map to the C1 control of the same value, so every byte survives a round trip.
QString decode(const char* data, int length);
// The same into length characters at out.
void decodeInto(const char* data, int length, QChar* out);
inline QString decode(const QByteArray& bytes) { return decode(bytes.constData(), int(bytes.size())); }
// One byte per UTF-16 unit, so a padded field keeps its length; characters outside
// Windows-1252 (each half of a surrogate pair too) become '?'.
QByteArray encode(const QString& text);
// Code of one character in Windows-1252, or -1 when it has none.
int codeOf(QChar c);

} // namespace nuvex::cp1252
