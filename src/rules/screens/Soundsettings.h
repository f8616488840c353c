// The sound switch: stores the user's choice under "sound" (0 on, 1 off), plays or stops
// the audio source on its own object, and keeps its button's picture in step with the
// stored value every frame, so a switch in another scene is followed too. Any other
// stored value leaves the picture alone and makes the switch do nothing.
#pragma once

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/Settings.h"

namespace sd {

class Soundsettings : public Component {
public:
    Sprite soundOn;
    Sprite soundOff;
    SceneObject* soundButton = nullptr;

    void onBegin() override;
    void onTick() override;
    void soundonOff();

private:
    IntSettingReader stored_{"sound", 0};  // on
};

}  // namespace sd
