#pragma once

#include <QString>

class QWidget;

namespace nuvex {
struct AppState;
}

namespace nuvex::gui {

// The prices window over the quotes window, with prices typed and one refused, saved as
// DIR/quotes-prices-LANG.png. Nothing is written to the quotes file.
void saveQuotesScreenshots(AppState& s, QWidget* main, const QString& dir, const QString& lang);

} // namespace nuvex::gui
