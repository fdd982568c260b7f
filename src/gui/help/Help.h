#pragma once

#include <QString>

class QWidget;

namespace nuvex {
struct AppState;
}

namespace nuvex::gui {

// Opens the help contents with the topic of the caller's context ("0".."7") selected.
void showHelp(AppState& s, const QString& topic, QWidget* caller = nullptr);

// Shows one topic (0..7) in the help text window, in the current display language.
void showHelpTopic(AppState& s, int topic, QWidget* caller = nullptr);

} // namespace nuvex::gui
