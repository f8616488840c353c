// Audio in the browser: the desktop's OpenAL output, over Emscripten's OpenAL (Web Audio
// underneath), opened late.
//
// Browsers keep audio locked until the user touches the page, and only a touch's end (or
// a click) counts as the gesture that unlocks it. The device opens and the clips are
// synthesised once the menu is up (a fraction of a second's work that should not land
// on the first tap); the first touch then resumes it. One-shot effects asked for before
// are skipped; looping tracks asked for before (the menu's music) start at the unlock,
// unless they were stopped or their objects have gone meanwhile.
#pragma once

#include <memory>

#include "hosts/audio/OpenAlAudio.h"
#include "hosts/web/WaitingLoops.h"
#include "engine/Services.h"

namespace sd::web {

class WebAudio : public AudioOut {
public:
    explicit WebAudio(Log* log) : log_(log) {}

    // Opens the device (suspended until unlock) and makes the clips.
    void prepare();
    // Called from inside a touch-end or click handler: resumes the device.
    void unlock();
    bool unlocked() const { return unlocked_ && out_ && out_->available(); }
    // Silences everything: the objects that were playing have gone with their scene.
    void stopAll() {
        waiting_.clear();
        if (out_) out_->stopAll();
    }
    // Quiet while the tab is hidden.
    void setHidden(bool hidden);
    // Once a frame, after the game's (OpenAlAudio::pump).
    void pump(const World& world) {
        if (out_) out_->pump(world);
    }

    void play(const AudioSource& source) override;
    void stop(const AudioSource& source) override;
    bool isPlaying(const AudioSource& source) const override { return out_ && out_->isPlaying(source); }
    // How far the music has played (-1 while it does not) and the voices besides it.
    double musicSeconds() const { return out_ ? out_->musicSeconds() : -1.0; }
    int voices() const { return out_ ? out_->voices() : 0; }

private:
    Log* log_;
    std::unique_ptr<desktop::OpenAlAudio> out_;
    bool unlocked_ = false;
    WaitingLoops waiting_;
};

}  // namespace sd::web
