#pragma once

#include <QCoreApplication>
#include <QString>

namespace nuvex {

// Every display text goes through tx(): the English source text, German from the embedded
// translation (context "Nuvex"). A disambiguation tells apart two entries with one English text.
inline QString tx(const char* english, const char* disambiguation = nullptr)
{
    return QCoreApplication::translate("Nuvex", english, disambiguation);
}

// 0 = English, 1 = German; any other value changes nothing. Needs a QCoreApplication instance.
void setLanguage(int language);
// The display language number currently applied (0 until setLanguage(1) succeeded).
int language();

// The program version written into every file header.
inline constexpr const char* ProgramVersion = "3.22";
// The title banner; characters 5-9 are the product word written into file headers.
QString titleBanner();
QString productWord();

} // namespace nuvex
