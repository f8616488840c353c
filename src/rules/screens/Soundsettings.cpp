/*
 * Ties the stored sound choice to a looping point of control: onBegin starts the track if sound is
 * on, the button handler changes store and track together, and the tick only redraws the button.
 */
#include "rules/screens/Soundsettings.h"

#include "engine/UiOps.h"
#include "engine/World.h"

namespace sd {

namespace {
constexpr int kSoundOn = 0;
constexpr int kSoundOff = 1;

int storedSound(World& world) { return world.settings().getInt("sound", kSoundOn); }
}  // namespace

void Soundsettings::onBegin() {
    if (storedSound(world()) == kSoundOn && object().audio()) object().audio()->play();
}

void Soundsettings::onTick() {
    int sound = stored_.read(world().settings());
    if (sound == kSoundOn)
        widgets::setSprite(soundButton, soundOn);
    else if (sound == kSoundOff)
        widgets::setSprite(soundButton, soundOff);
}

void Soundsettings::soundonOff() {
    // Read straight from the settings, not through the tick's reader, so the switch acts on the
    // current value: 0 becomes 1 and stops the track, 1 becomes 0 and plays it.
    int sound = storedSound(world());
    AudioSource* track = object().audio();
    if (sound == kSoundOn) {
        world().settings().setInt("sound", kSoundOff);
        if (track) track->stop();
    } else if (sound == kSoundOff) {
        world().settings().setInt("sound", kSoundOn);
        if (track) track->play();
    }
}

}  // namespace sd
