#pragma once

#include <QString>

class QWidget;

namespace nuvex {
struct AppState;
}

namespace nuvex::gui {

// Pictures of the analysis windows on the open portfolio, saved as DIR/stats-LANG.png,
// DIR/definition-MODE-KIND-LANG.png, DIR/graph-VIEW-LANG.png (the second view also as
// DIR/graph-VIEW-larger-LANG.png) and their print-outs as DIR/*-print-*-LANG.pdf.
void saveAnalysisScreenshots(AppState& s, QWidget* main, const QString& dir, const QString& lang);

} // namespace nuvex::gui
