/*
 * Two ways into help: showHelp stores the caller's topic and opens the contents list, and
 * showHelpTopic shows one topic's text directly.
 */
#include "gui/help/Help.h"

#include "core/AppState.h"
#include "core/help/HelpTopics.h"
#include "core/text/Texts.h"
#include "gui/help/frmH.h"
#include "gui/help/frmHC.h"

namespace nuvex::gui {

void showHelp(AppState& s, const QString& topic, QWidget* caller)
{
    s.lastHelpTopic = topic;
    frmHC::open(s, caller);
}

void showHelpTopic(AppState& s, int topic, QWidget* caller)
{
    // A topic outside the known range shows nothing.
    if (topic < 0 || topic >= HelpTopicCount)
        return;
    frmH::showText(s, helpBody(language(), topic), caller);
}

} // namespace nuvex::gui
