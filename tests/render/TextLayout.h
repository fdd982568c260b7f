#pragma once

#include "ChartRecorder.h"

#include <QStringList>

namespace nuvex::test {

// What is wrong with the place of the texts a chart drew: a text that leaves the picture, two texts
// that overlap, a text over an outlined box (a legend square or a bar). Each fault names its texts;
// none for a clean chart. Blank texts take no room and are left out.
QStringList textLayoutFaults(const TextRecorder& rec);

} // namespace nuvex::test
