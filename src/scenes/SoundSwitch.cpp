#include "scenes/SoundSwitch.h"

#include "rules/screens/Soundsettings.h"

namespace sd::content {

SceneObject& soundSwitch(World& w, SceneObject& parent, const layout::Place& place) {
    SceneObject& b = layout::button(w, parent, "soundButton", place, layout::colour::kBlue, "");
    b.widget()->image.sprite = Sprite{"sound/on"};
    b.widget()->image.color = Color::rgb(layout::colour::kWhite);
    // The switch's own tune loops: it is the scene's music while sound is on.
    b.addAudio("switchtrack").loop = true;
    Soundsettings& sw = b.add<Soundsettings>();
    sw.soundOn = Sprite{"sound/on"};
    sw.soundOff = Sprite{"sound/off"};
    sw.soundButton = &b;
    layout::bind(b, "soundonOff", sw, [s = &sw] { s->soundonOff(); });
    return b;
}

}  // namespace sd::content
