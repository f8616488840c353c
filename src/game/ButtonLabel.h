// What a button is called for assistive technology: its caption, or a short description
// where it shows only an icon (the sound switch, pause, rate, a purchase).
#pragma once

#include <string>

namespace sd {

class SceneObject;

// The operation a button is bound to, or its object's name when it is bound to none: the
// name the driver's `press` and the trace's `focus` use.
std::string buttonName(const SceneObject& button);
std::string buttonLabel(const SceneObject& button);
// A caption as a screen reader should say it: shouted words ("LEVEL COMPLETE!") in lower
// case, the first letter a capital ("Level complete!").
std::string spokenText(const std::string& caption);

}  // namespace sd
