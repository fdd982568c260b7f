#pragma once

#include "core/analysis/TopTen.h"
#include "render/ChartArea.h"

#include <QPainter>

namespace nuvex::render {

// Colour of slot i (1..15) of the ranking, 14 down to 0; the REST entry (0) is white.
int slotColour(int slot);

// The pie chart of a top-ten run into the twips picture box: header (heading, pie sum line,
// period), and when the ranked-sign sum is not 0 the slices and legend rows of slots 1..15 and
// REST. Clears the box to white first.
void paintPieChart(QPainter& p, const TopTenResult& r, const TopTenTexts& t);

// The bar chart of a top-ten run: header (heading, bar sum line, period), a bar per slot (flat on
// the zero line for 0), the REST bar of the other sum, and legend rows of the non-zero slots.
void paintBarChart(QPainter& p, const TopTenResult& r, const TopTenTexts& t);

// The two charts as drawings that keep their own copy of the result, for a window to repaint,
// print or copy later.
ChartPaint pieChartPaint(const TopTenResult& r, const TopTenTexts& t);
ChartPaint barChartPaint(const TopTenResult& r, const TopTenTexts& t);

} // namespace nuvex::render
