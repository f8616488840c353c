// The software mixer every sound goes through before the output: voices playing clips (at a
// pitch, a gain, after a delay, once or looping), the music, the music ducked while effects
// and jingles sound, and a look-ahead limiter that keeps the sum under kCeiling. Mono at the
// output's rate; rendered in blocks as the output asks (OpenAlAudio.h streams them).
//
// Voices are named by a key (the audio source's object and clip, or a name of the
// mixer's user); starting a key that plays restarts it, stopping fades it out in a few
// milliseconds so nothing clicks.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "hosts/audio/ClipSynth.h"
#include "hosts/audio/Music.h"

namespace sd::desktop {

enum class Bus {
    Effect,    // slaps and their layers, the toss coin
    Reaction,  // the voices after a slap, under it
    Crowd,
    Jingle,    // lose, win, upgrade, the bell: the music steps back most for these
    Ui,        // clicks and coin ticks: the music does not step back for them
};

// A voice's owner (an audio source's object, or a number of the mixer's user) and what
// it plays (a number of the user's).
struct VoiceKey {
    std::uint64_t owner = 0;
    int sound = 0;
    bool operator==(const VoiceKey&) const = default;
};

class Mixer {
public:
    static constexpr float kCeiling = 0.89f;           // -1 dBFS
    static constexpr double kLookAheadSeconds = 0.0015;
    static constexpr double kReleaseSeconds = 0.12;
    static constexpr float kDuckUnderEffects = 0.45f;  // -7 dB
    static constexpr float kDuckUnderJingles = 0.2f;   // -14 dB
    static constexpr double kStopFadeSeconds = 0.02;

    explicit Mixer(int sampleRate);
    int sampleRate() const { return rate_; }

    // `clip` must outlive the voice (the sound bank keeps every clip it has made).
    void start(const VoiceKey& key, const Clip& clip, Bus bus, float gain, float pitch = 1.0f, bool loop = false,
               double delaySeconds = 0.0);
    void stop(const VoiceKey& key, double fadeSeconds = kStopFadeSeconds);
    void stopAll(double fadeSeconds = kStopFadeSeconds);
    bool playing(const VoiceKey& key) const;
    // Voices playing, fading ones left out.
    int voiceCount() const;
    // Scales a playing voice's gain (the sound's strength known a moment after it started).
    void scale(const VoiceKey& key, float factor);
    // Sets a playing voice's gain (the crowd's swell, moved a frame at a time).
    void setGain(const VoiceKey& key, float gain);

    // The music: started from its beginning (or, not `fromStart`, left where it plays),
    // stopped with a short fade.
    void startMusic(float gain, bool fromStart = true);
    void stopMusic(double fadeSeconds = 0.06);
    bool musicPlaying() const { return musicOn_; }
    Music& music() { return music_; }
    const Music& music() const { return music_; }

    // The next `frames` samples of the mix, in -kCeiling..kCeiling.
    void render(float* out, int frames);
    // The largest magnitude of the sum before the limiter since the last call (for tests).
    float takePeakBeforeLimiter();

private:
    struct Voice {
        VoiceKey key;
        const Clip* clip = nullptr;
        Bus bus = Bus::Effect;
        double position = 0.0;  // in the clip's samples
        double step = 1.0;
        float gain = 1.0f;
        float fade = 1.0f;      // 1 playing; falls to 0 when stopping
        float fadeStep = 0.0f;
        bool loop = false;
        std::int64_t wait = 0;  // samples before it starts
    };
    int rate_;
    std::vector<Voice> voices_;
    Music music_;
    bool musicOn_ = false;
    float musicGain_ = 0.0f;
    float musicFade_ = 0.0f, musicFadeStep_ = 0.0f;
    float duck_ = 1.0f;
    // The limiter: a short delay line and the gain it applies.
    std::vector<float> delay_;
    std::size_t delayAt_ = 0;
    float limit_ = 1.0f;
    float held_ = 0.0f;  // the loudest magnitude in the delay line
    int heldFor_ = 0;    // samples before it leaves it
    float peak_ = 0.0f;
    std::vector<float> scratch_, musicScratch_;
};

}  // namespace sd::desktop
