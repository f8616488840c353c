// Audio in the browser: the synthesised clips (hosts/audio/ClipSynth.h) played through the
// page's own Web Audio context, opened late.
//
// Each clip is an AudioBuffer; each audio source of the scene plays as a buffer source
// through a gain node while it plays, keyed by its object and clip as the window's OpenAL
// sources are. The page's side is a few lines of its own (Module.sdAudio), not an emulation
// of OpenAL: the download carries no more than the game plays.
//
// Browsers keep audio locked until the user touches the page, and only a touch's end (or
// a click) counts as the gesture that unlocks it. The context opens and the clips are
// synthesised once the menu is up (a fraction of a second's work that should not land
// on the first tap); the first touch then resumes it. One-shot effects asked for before
// are skipped; looping tracks asked for before (the menu's music) start at the unlock,
// unless they were stopped or their objects have gone meanwhile. Without Web Audio
// everything plays silently and one line says so.
#pragma once

#include <set>
#include <string>

#include "engine/Audio.h"
#include "engine/Services.h"
#include "hosts/web/WaitingLoops.h"

namespace sd::web {

class WebAudio : public AudioOut {
public:
    explicit WebAudio(Log* log) : log_(log) {}

    // Opens the context (suspended until unlock) and makes the clips.
    void prepare();
    // Called from inside a touch-end or click handler: resumes the context.
    void unlock();
    bool unlocked() const { return unlocked_ && open_; }
    // Silences everything: the objects that were playing have gone with their scene.
    void stopAll();
    // Quiet while the tab is hidden.
    void setHidden(bool hidden);
    // The meter's tone at this pitch (hosts/audio/MeterTone.h works it out), 0 for none;
    // asked every frame, it sounds once the audio is unlocked.
    void setTone(float hz);

    void play(const AudioSource& source) override;
    void stop(const AudioSource& source) override;
    bool isPlaying(const AudioSource& source) const override;

private:
    void playNow(const AudioSource& source);

    Log* log_;
    bool prepared_ = false;
    bool open_ = false;
    bool unlocked_ = false;
    float toneHz_ = 0.0f;  // what sounds
    std::set<std::string> clips_;
    std::set<std::string> unknownReported_;
    WaitingLoops waiting_;
};

}  // namespace sd::web
