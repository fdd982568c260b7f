#pragma once

#include <QString>
#include <QStringList>

namespace nuvex {

// The built-in help: eight topics, numbered 0 to 7, each with a list entry and a body per language.
inline constexpr int HelpTopicCount = 8;

// The list entries of the help contents in the current display language, topic 0 first.
QStringList helpTopicEntries();

// The topic a stored "last help topic" selects: its number, 0 when empty or not a topic number.
int helpTopicIndex(const QString& lastHelpTopic);

// The text lines of a topic body (language 0 English, 1 German); empty for an unknown topic or language.
QStringList helpBodyLines(int language, int topic);

// The body as the help text window shows it: every line followed by CR LF.
QString helpBody(int language, int topic);

} // namespace nuvex
