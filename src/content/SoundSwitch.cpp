#include "content/SoundSwitch.h"

#include "screens/Soundsettings.h"

namespace sd::content {

SceneObject& soundSwitch(World& w, SceneObject& parent, const ui::Place& place) {
    SceneObject& b = ui::button(w, parent, "soundButton", place, ui::colour::kBlue, "");
    b.widget()->image.sprite = Sprite{"sound/on"};
    b.widget()->image.color = Color::rgb(ui::colour::kWhite);
    // The switch's own tune loops: it is the scene's music while sound is on.
    b.addAudio("switchtrack").loop = true;
    Soundsettings& sw = b.add<Soundsettings>();
    sw.soundOn = Sprite{"sound/on"};
    sw.soundOff = Sprite{"sound/off"};
    sw.soundButton = &b;
    ui::bind(b, "soundonOff", sw, [s = &sw] { s->soundonOff(); });
    return b;
}

}  // namespace sd::content
