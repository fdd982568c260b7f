#pragma once

#include <QByteArray>
#include <QByteArrayView>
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

// Whether the bytes of a text file are UTF-8: after a byte-order mark, or when they hold bytes
// beyond ASCII and all of them are valid UTF-8. Any other file is Windows-1252 (also pure ASCII,
// which reads the same either way).
bool isUtf8Text(QByteArrayView bytes);
// The text of a file in either encoding as Windows-1252 bytes: UTF-8 converted (without its
// byte-order mark; a character Windows-1252 lacks becomes '?', as encode() does), anything else
// as it is.
QByteArray fromTextFile(const QByteArray& bytes);

} // namespace nuvex::cp1252
