// What the game sounds like: how loud each clip plays and on which bus of the mixer, how
// each play is varied, and the layers the presentation adds of its own from the frame's
// cues (engine/Presentation.h), none of which a rule hears or the trace records:
//
//   a slap          its strength in its gain; from 4 up a crack for brightness and a low
//                   thump; from 3 up the crowd's "ooh", louder for 4 and 5; the reaction
//                   the rules play with it comes in a moment later, under it
//   the crowd       a murmur through the match, swelling after a strong slap and more
//                   after a knockout
//   a knockout      the ring's bell; the user's win adds a fanfare
//   the toss        a thump as its result shows
//   a button        a click; a coin figure counting ticks up in pitch and ends in a ching
//   the music       the sound switch's track, played by Music.h, carried on from one
//                   scene to the next when the next scene asks for it while it plays
//
// Clips are made at the output's rate, the first time they are wanted or a few at a time
// in spare frames (prepare), so start-up does not wait for all of them.
#pragma once

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Presentation.h"
#include "engine/Services.h"
#include "hosts/audio/Mixer.h"

namespace sd::desktop {

// How a clip the game asks for plays.
struct SoundLook {
    const char* clip;
    Bus bus;
    float gain;
    float pitchSpread = 0.0f;  // each play within 1 +- this
    float gainSpread = 0.0f;   // each play within 1 +- this
    double delay = 0.0;        // seconds after it is asked for
};
// Every clip the game's scenes ask for, and the presentation's own.
std::span<const SoundLook> soundLooks();
// The id the sound switch's own track asks for: the music.
inline constexpr const char* kMusicClip = "switchtrack";
constexpr float kMusicGain = 0.16f;

class Soundscape {
public:
    explicit Soundscape(int sampleRate, std::uint64_t seed = 1);
    int sampleRate() const { return mixer_.sampleRate(); }

    // Whether a clip id is one the game may ask for (a clip, or the music).
    bool knows(const std::string& id) const { return id == kMusicClip || lookOf(id) >= 0; }
    // The next cues are taken as they stand, heard as nothing new (after the output was
    // suspended, what happened meanwhile is not played late).
    void forgetCues() { seenCues_ = false; }
    // An audio source's play, stop and state; `owner` is its object's id.
    void play(std::uint64_t owner, const std::string& clip, bool loop, float volume);
    // A source's play as the game asks for it: a clip nobody made is left silent and
    // logged once.
    void play(const AudioSource& source, Log* log);
    // `ownerGoes`: the source stops because its object is going with its scene.
    void stop(std::uint64_t owner, const std::string& clip, bool ownerGoes = false);
    bool playing(std::uint64_t owner, const std::string& clip) const;
    // The scene has gone: its sounds stop, but the music plays on a moment for the next
    // scene to take it up (as it does when its source is stopped for going, above).
    void sceneGone();
    // Once a frame: the cues of what happened, and which owners still live (a looping
    // sound whose owner has gone, and that nothing took up, fades out).
    template <class Lives>
    void frame(const Cues& cues, double now, Lives&& lives) {
        react(cues, now);
        for (std::size_t i = 0; i < loops_.size();) {
            if (lives(loops_[i].owner)) {
                ++i;
                continue;
            }
            mixer_.stop(loops_[i]);
            loops_.erase(loops_.begin() + static_cast<std::ptrdiff_t>(i));
        }
        if (mixer_.musicPlaying() && musicOwner_ && (musicOrphaned_ || !lives(musicOwner_))) {
            if (musicOrphanedAt_ < 0.0) musicOrphanedAt_ = now;
            if (now - musicOrphanedAt_ > kMusicGraceSeconds) stopMusic();
        }
    }
    // Makes one clip that is not made yet; false when all are.
    bool prepare();
    void render(float* out, int frames) { mixer_.render(out, frames); }
    Mixer& mixer() { return mixer_; }
    const Mixer& mixer() const { return mixer_; }

    static constexpr double kMusicGraceSeconds = 0.6;

private:
    std::set<std::string> unknownReported_;
    struct Made {
        int look;
        int variant;
        Clip clip;
    };
    // soundLooks()'s row for an id, or -1.
    static int lookOf(const std::string& id);
    const Clip& clip(int look, int variant);
    std::uint32_t nextRandom();
    float jitter(float spread);
    // The presentation's own layers, keyed apart from every audio source.
    void layer(int look, float gain, double delay = 0.0, float pitch = 1.0f, int variant = -1);
    void react(const Cues& cues, double now);
    void stopMusic();

    Mixer mixer_;
    std::vector<Made> bank_;
    std::vector<VoiceKey> loops_;  // looping sources
    std::uint64_t random_;
    std::uint64_t musicOwner_ = 0;
    bool musicOrphaned_ = false;  // its owner is going, none has taken it up yet
    double musicOrphanedAt_ = -1.0;
    std::uint64_t layerCount_ = 0;
    // The last cues acted on.
    std::uint32_t slaps_ = 0, coins_ = 0, presses_ = 0, tossResults_ = 0;
    bool seenCues_ = false;
    // Voices started since the last cues, by clip: a slap's own, to scale by its strength.
    std::vector<VoiceKey> startedSince_;
    // The crowd's swell and the coin count.
    double swellUntil_ = -1.0, swellFrom_ = 0.0;
    float swell_ = 1.0f;
    double countUntil_ = -1.0, nextTick_ = 0.0;
    int ticks_ = 0;
    bool bedOn_ = false;
};

}  // namespace sd::desktop
