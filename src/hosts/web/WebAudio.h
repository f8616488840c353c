// Audio in the browser: the game's own mix (hosts/audio/Soundscape.h, the window's too),
// made at the page's Web Audio rate and played as a stream of short buffers scheduled end
// to end on the page's context, topped up once a frame (pump). The page's side is a few
// lines of its own (Module.sdAudio), not an emulation of OpenAL: the download carries no
// more than the game plays.
//
// Browsers keep audio locked until the user touches the page, and only a touch's end (or
// a click) counts as the gesture that unlocks it. The context opens once the menu is up
// and the clips are made a few a frame from then on; the first touch resumes it. One-shot
// effects asked for before are skipped; looping tracks asked for before (the menu's music)
// start at the unlock, unless they were stopped or their objects have gone meanwhile.
// Without Web Audio everything plays silently and one line says so.
#pragma once

#include <memory>
#include <string>

#include "engine/Audio.h"
#include "engine/Services.h"
#include "hosts/web/WaitingLoops.h"

namespace sd {
class World;
}
namespace sd::desktop {
class Soundscape;
}

namespace sd::web {

class WebAudio : public AudioOut {
public:
    explicit WebAudio(Log* log);
    ~WebAudio() override;

    // Opens the context (suspended until unlock) and the mix at its rate.
    void prepare();
    // Called from inside a touch-end or click handler: resumes the context.
    void unlock();
    bool unlocked() const { return unlocked_ && open_; }
    // The scene's sounds end (its objects have gone); the music waits a moment for the
    // next scene to take it up.
    void stopAll();
    // Quiet while the tab is hidden.
    void setHidden(bool hidden);
    // The meter's tone at this pitch (hosts/audio/MeterTone.h works it out), 0 for none;
    // asked every frame, it sounds once the audio is unlocked.
    void setTone(float hz);
    // Once a frame, after the game's: the frame's cues, then as much of the mix as the page
    // needs to play on until the next frame.
    void pump(const World& world);
    // How far the music has played (-1 while it does not) and the voices besides it.
    double musicSeconds() const;
    int voices() const;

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
    std::unique_ptr<desktop::Soundscape> scape_;
    WaitingLoops waiting_;
};

}  // namespace sd::web
