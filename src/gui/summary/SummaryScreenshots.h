#pragma once

#include <QString>

class QWidget;

namespace nuvex {
struct AppState;
}

namespace nuvex::gui {

// Pictures of the summary and the quotes window from the open portfolio, saved as
// DIR/summary-*-LANG.png, DIR/summary-print-LANG.pdf and DIR/quotes-optN-LANG.png.
void saveSummaryScreenshots(AppState& s, QWidget* main, const QString& dir, const QString& lang);

} // namespace nuvex::gui
