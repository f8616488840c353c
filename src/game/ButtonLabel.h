// What a button is called for assistive technology: its caption, or a short description
// where it shows only an icon (the sound switch, pause, rate, a purchase), in the language
// the player reads.
#pragma once

#include <string>
#include <vector>

#include "engine/Languages.h"

namespace sd {

class SceneObject;

// The operation a button is bound to, or its object's name when it is bound to none: the
// name the driver's `press` and the trace's `focus` use.
std::string buttonName(const SceneObject& button);
std::string buttonLabel(const SceneObject& button);
// A caption as a screen reader should say it: shouted words ("LEVEL COMPLETE!") in small
// letters, the first letter a capital ("Level complete!"), by the language's own case
// rules (Turkish has a dotted and a dotless i).
std::string spokenText(const std::string& caption, const LanguageInfo& language);
std::string spokenText(const std::string& caption);
// The descriptions' English texts, for the translators.
std::vector<std::string> buttonDescriptions();

}  // namespace sd
