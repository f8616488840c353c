// Audio output on OpenAL (OpenAL Soft on the desktop; Emscripten offers the same API over
// Web Audio). Every sound is mixed in software (Soundscape.h, Mixer.h) at the device's own
// rate and streamed to one OpenAL source as a short queue of blocks, topped up once a
// frame (pump): the mix, its limiter and the music's ducking are the game's own on every
// platform. Without an audio device everything plays silently and one line says so.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Services.h"

namespace sd {
class World;
}

namespace sd::desktop {

class Soundscape;

class OpenAlAudio : public AudioOut {
public:
    explicit OpenAlAudio(Log* log);
    ~OpenAlAudio() override;
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    void play(const AudioSource& source) override;
    void stop(const AudioSource& source) override;
    bool isPlaying(const AudioSource& source) const override;

    bool available() const { return context_ != nullptr; }
    // The scene's sounds end (its objects have gone); the music waits a moment for the
    // next scene to take it up.
    void stopAll();
    // Once a frame, after the game's: the frame's cues, then as much of the mix as the
    // output needs to play on until the next frame.
    void pump(const World& world);
    // While suspended the output is paused and nothing is mixed; it goes on from where it
    // was (a window minimised or out of focus, as a hidden browser tab is).
    void setSuspended(bool suspended);
    bool suspended() const { return suspended_; }
    int sampleRate() const;
    // Seconds of sound mixed so far; how far the music has played (-1 while it does not);
    // the voices playing besides it.
    double mixedSeconds() const;
    double musicSeconds() const;
    int voices() const;

private:
    void refill();
    // Takes back the blocks the stream has played (AL_BUFFERS_PROCESSED) or all it holds.
    void unqueue(int which);

    Log* log_;
    void* device_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<Soundscape> scape_;
    unsigned stream_ = 0;
    std::vector<unsigned> free_;
    int queued_ = 0;
    long long mixed_ = 0;  // samples
    int target_ = 0;
    bool started_ = false;
    bool suspended_ = false;
    std::vector<float> mix_;
    std::vector<short> pcm_;
};

}  // namespace sd::desktop
