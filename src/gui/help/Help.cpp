#include "gui/help/Help.h"

#include "core/AppState.h"

namespace nuvex::gui {

void showHelp(AppState& s, const QString& topic, QWidget*)
{
    s.lastHelpTopic = topic;
}

} // namespace nuvex::gui
