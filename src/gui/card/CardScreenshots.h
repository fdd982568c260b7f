#pragma once

#include <QString>

class QWidget;

namespace nuvex {
struct AppState;
}

namespace nuvex::gui {

// Pictures of the card editor in its main states, from the open portfolio, saved as
// DIR/card-*-LANG.png (for tools/screenshots.sh).
void saveCardScreenshots(AppState& s, QWidget* main, const QString& dir, const QString& lang);

} // namespace nuvex::gui
