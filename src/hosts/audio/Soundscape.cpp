/*
 * Turns requests from audio sources and the game's cue counters into mixer voices. Scene sounds
 * come in through play() and stop(); react() compares each counter with the value it last saw and
 * adds layers, the crowd's swell and the coin ticks. Both take their samples from one bank of
 * synthesised clips, filled on demand or ahead of time by prepare(). play() also notes the keys it
 * starts, so that the next react() can scale a slap once its strength is known.
 */
#include "hosts/audio/Soundscape.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/SceneObject.h"

namespace sd::desktop {

namespace {

// A slap's own sound by its strength: the rules pick the weak or the strong clip, the gain
// says how strong within it.
constexpr float kSlapGainByStrength[6] = {0.75f, 0.9f, 0.78f, 0.88f, 1.0f, 1.08f};
// The swell climbs in a straight line over this time, then falls for the rest of its length, which
// is counted from the slap.
constexpr double kSwellHoldSeconds = 0.3;
constexpr double kSwellSeconds = 2.2;
constexpr double kKnockoutSwellSeconds = 4.5;
constexpr float kSwell = 2.6f;           // +8 dB
constexpr float kKnockoutSwell = 3.6f;   // +11 dB
constexpr double kTickSeconds = 0.05;
// Each step adds 0.025 to the pitch, so ticks level off at 1.6 times the clip's own.
constexpr int kTickSteps = 24;           // the count's ticks rise in pitch this many times
// Rows of soundLooks(), for the layers the presentation adds.
enum Look : int { kSlap, kSlowSlap, kSnap = 8, kThump, kCrowdOoh, kCrowdBed, kWin, kBell, kClick, kCoin, kChing, kTossThump };
// Layers are owned by numbers no scene object has.
constexpr std::uint64_t kLayerOwners = 1ull << 62;
// One below the first layer's owner; layers count upwards from there, so none can take the bed's
// key.
const VoiceKey kBed{kLayerOwners - 1, kCrowdBed};

}  // namespace

namespace {
// A row's index is also the sound number in its voice key, and the Look values above point into
// this table. Rows without a Look value are found by name alone.
constexpr SoundLook kLooks[] = {
    // The clips the match's sound effects ask for (scenes/SoundBoard.h).
    {"slap", Bus::Effect, 0.62f, 0.03f, 0.1f},
    {"slowslap", Bus::Effect, 0.42f, 0.04f, 0.12f},
    {"oo", Bus::Reaction, 0.2f, 0.03f, 0.1f, 0.07},
    {"amazed", Bus::Reaction, 0.2f, 0.03f, 0.1f, 0.07},
    {"aww", Bus::Reaction, 0.22f, 0.03f, 0.1f, 0.07},
    {"crowd", Bus::Crowd, 0.26f},
    {"lose", Bus::Jingle, 0.34f},
    {"upgrade", Bus::Jingle, 0.28f},
    // The presentation's own.
    {"snap", Bus::Effect, 0.3f, 0.05f, 0.1f},
    {"thump", Bus::Effect, 0.5f, 0.03f},
    {"crowdooh", Bus::Crowd, 0.22f, 0.03f},
    {"crowdbed", Bus::Crowd, 0.05f},
    {"win", Bus::Jingle, 0.3f},
    {"bell", Bus::Jingle, 0.32f},
    {"click", Bus::Ui, 0.16f, 0.04f, 0.1f},
    {"coin", Bus::Ui, 0.11f},
    {"ching", Bus::Ui, 0.2f},
    {"tossthump", Bus::Effect, 0.42f},
};
// Moving a row without its Look value stops the build here.
constexpr bool rowIs(int row, std::string_view id) { return id == kLooks[row].clip; }
static_assert(rowIs(kSlap, "slap") && rowIs(kSlowSlap, "slowslap") && rowIs(kSnap, "snap") && rowIs(kThump, "thump") &&
              rowIs(kCrowdOoh, "crowdooh") && rowIs(kCrowdBed, "crowdbed") && rowIs(kWin, "win") && rowIs(kBell, "bell") &&
              rowIs(kClick, "click") && rowIs(kCoin, "coin") && rowIs(kChing, "ching") && rowIs(kTossThump, "tossthump"));
}  // namespace

std::span<const SoundLook> soundLooks() { return kLooks; }

Soundscape::Soundscape(int sampleRate, std::uint64_t seed) : mixer_(sampleRate), random_(seed * 2862933555777941757ull + 1) {
    // Voices hold their clips by address: the bank never moves them.
    std::size_t all = 0;
    // The sum covers every variant that clip() can be asked for. A clip made beyond that set could
    // make the bank reallocate and leave playing voices with dangling pointers.
    for (const SoundLook& l : soundLooks()) all += static_cast<std::size_t>(variantCount(l.clip));
    bank_.reserve(all);
}

int Soundscape::lookOf(const std::string& id) {
    const std::span<const SoundLook> looks = soundLooks();
    for (std::size_t i = 0; i < looks.size(); ++i)
        if (id == looks[i].clip) return static_cast<int>(i);
    return -1;
}

// A clip is synthesised the first time it is asked for, within that call; later calls return the
// same one.
const Clip& Soundscape::clip(int look, int variant) {
    for (const Made& m : bank_)
        if (m.look == look && m.variant == variant) return m.clip;
    bank_.push_back({look, variant, synthesiseClip(soundLooks()[static_cast<std::size_t>(look)].clip, mixer_.sampleRate(), variant)});
    return bank_.back().clip;
}

// Makes at most one clip a call, in table order, and returns false once the bank is complete. This
// spreads the cost of synthesis over frames instead of leaving it to the first play.
bool Soundscape::prepare() {
    const std::span<const SoundLook> looks = soundLooks();
    for (std::size_t l = 0; l < looks.size(); ++l)
        for (int v = 0; v < variantCount(looks[l].clip); ++v) {
            const bool made = std::any_of(bank_.begin(), bank_.end(),
                                          [&](const Made& m) { return m.look == static_cast<int>(l) && m.variant == v; });
            if (!made) {
                clip(static_cast<int>(l), v);
                return true;
            }
        }
    return false;
}

std::uint32_t Soundscape::nextRandom() {
    random_ = random_ * 6364136223846793005ull + 1442695040888963407ull;
    // The top 31 bits are kept, because the low bits of a generator like this repeat after short
    // cycles.
    return static_cast<std::uint32_t>(random_ >> 33);
}

// A factor around 1: a spread of 0.03 gives about 0.97 to 1.03, and a spread of 0 gives exactly 1.
float Soundscape::jitter(float spread) {
    const float u = static_cast<float>(nextRandom() & 0xffffff) / 16777216.0f;
    return 1.0f + spread * (2.0f * u - 1.0f);
}

void Soundscape::play(const AudioSource& source, Log* log) {
    if (!knows(source.clip)) {
        // The set remembers names already met, so a source that asks every frame is logged once.
        if (unknownReported_.insert(source.clip).second && log) log->write("audio: no clip named \"" + source.clip + "\"");
        return;
    }
    play(source.object().id(), source.clip, source.loop, source.volume);
}

void Soundscape::play(std::uint64_t owner, const std::string& id, bool loop, float volume) {
    if (id == kMusicClip) {
        // The next scene's switch asks for the music while it plays: it goes on.
        const bool carryOn = mixer_.musicPlaying() && musicOwner_ != 0 && musicOwner_ != owner;
        // The tune carries on only when a different owner takes it over; the same owner asking
        // again starts it from the beginning.
        mixer_.startMusic(kMusicGain * volume, !carryOn);
        musicOwner_ = owner;
        musicOrphaned_ = false;
        musicOrphanedAt_ = -1.0;
        return;
    }
    const int row = lookOf(id);
    if (row < 0) return;
    const SoundLook& l = soundLooks()[static_cast<std::size_t>(row)];
    const int variants = variantCount(id);
    const int variant = variants > 1 ? static_cast<int>(nextRandom() % static_cast<std::uint32_t>(variants)) : 0;
    const VoiceKey key{owner, row};
    // The bank may grow: the clip is found after it is made.
    const Clip& c = clip(row, variant);
    mixer_.start(key, c, l.bus, l.gain * volume * jitter(l.gainSpread), jitter(l.pitchSpread), loop, l.delay);
    // A looping key is listed once, however often it is started again.
    if (loop && std::find(loops_.begin(), loops_.end(), key) == loops_.end()) loops_.push_back(key);
    startedSince_.push_back(key);
}

void Soundscape::stop(std::uint64_t owner, const std::string& id, bool ownerGoes) {
    if (id == kMusicClip) {
        // If the new scene's switch has already taken the music, the old one's stop must not end
        // it. In the other order the branch below leaves it playing, for the next owner to take
        // up.
        if (owner != musicOwner_) return;
        // Its scene is ending: the next scene's switch may take it up.
        if (ownerGoes)
            musicOrphaned_ = true;
        else
            stopMusic();
        return;
    }
    // An unknown name gives row -1, which no voice has, so the stop does nothing.
    const VoiceKey key{owner, lookOf(id)};
    mixer_.stop(key);
    std::erase(loops_, key);
}

bool Soundscape::playing(std::uint64_t owner, const std::string& id) const {
    if (id == kMusicClip) return musicOwner_ == owner && mixer_.musicPlaying();
    return mixer_.playing({owner, lookOf(id)});
}

// Clearing the owner makes playing() false for the former owner at once, though the mixer is still
// fading the tune out.
void Soundscape::stopMusic() {
    mixer_.stopMusic();
    musicOwner_ = 0;
    musicOrphaned_ = false;
    musicOrphanedAt_ = -1.0;
}

// The music is left alone. With bedOn_ cleared, the next react() in a match starts the murmur
// again.
void Soundscape::sceneGone() {
    mixer_.stopAll();
    loops_.clear();
    bedOn_ = false;
    startedSince_.clear();
}

// Every layer gets an owner of its own, so two of the same sound overlap instead of the second
// cutting off the first. A negative variant takes the next in turn by layerCount_.
void Soundscape::layer(int row, float gain, double delay, float pitch, int variant) {
    const SoundLook& l = soundLooks()[static_cast<std::size_t>(row)];
    const int variants = variantCount(l.clip);
    const int v = variant >= 0 ? variant % variants : static_cast<int>(layerCount_ % static_cast<std::uint64_t>(variants));
    const VoiceKey key{kLayerOwners + layerCount_++, row};
    const Clip& c = clip(row, v);
    mixer_.start(key, c, l.bus, gain * jitter(l.gainSpread), pitch * jitter(l.pitchSpread), false, delay);
}

// The seen counters are updated even while sound is off, so turning it on does not play events
// that have passed. Several presses between two calls give one click.
void Soundscape::react(const Cues& cues, double now) {
    const std::vector<VoiceKey> started = std::move(startedSince_);
    startedSince_.clear();
    if (!seenCues_) {
        // What happened before the output opened is not heard now.
        seenCues_ = true;
        slaps_ = cues.slap.count;
        coins_ = cues.coins.count;
        presses_ = cues.presses;
        tossResults_ = cues.toss.results;
    }
    const bool on = cues.soundOn;
    auto gainOf = [](int row) { return soundLooks()[static_cast<std::size_t>(row)].gain; };
    const float bedGain = gainOf(kCrowdBed);

    // The crowd's murmur under the match, and its swell.
    if (on && cues.inMatch && !bedOn_) {
        mixer_.start(kBed, clip(kCrowdBed, 0), Bus::Crowd, bedGain, 1.0f, true);
        bedOn_ = true;
    } else if ((!on || !cues.inMatch) && bedOn_) {
        mixer_.stop(kBed, 0.3);
        bedOn_ = false;
    }

    if (cues.slap.count != slaps_ && on) {
        const SlapCue& s = cues.slap;
        const int strength = std::clamp(s.strength, 0, 5);
        // Only slaps started since the last call are scaled, so an earlier one still ringing keeps
        // its level. The factor multiplies the gain play() set: 0.62 for "slap" at strength 4
        // stays 0.62, and at strength 5 becomes about 0.67, before volume and jitter.
        for (const VoiceKey& k : started)
            if (k.sound == kSlap || k.sound == kSlowSlap) mixer_.scale(k, kSlapGainByStrength[strength]);
        if (strength >= 4) {
            layer(kSnap, gainOf(kSnap) * (strength == 5 ? 1.2f : 1.0f));
            layer(kThump, gainOf(kThump) * (strength == 5 ? 1.0f : 0.76f));
        }
        if (strength >= 3) layer(kCrowdOoh, gainOf(kCrowdOoh) * (strength >= 4 ? 1.0f : 0.55f), 0.12);
        if (strength >= 4 || s.knockout) {
            swellFrom_ = now;
            swellUntil_ = now + (s.knockout ? kKnockoutSwellSeconds : kSwellSeconds);
            // A strong slap during a knockout's swell keeps the higher peak, since swell_ returns
            // to 1 only when a swell has run out.
            swell_ = s.knockout ? kKnockoutSwell : std::max(swell_, kSwell);
        }
        if (s.knockout) {
            layer(kBell, gainOf(kBell), 0.15);
            if (!s.onUser) layer(kWin, gainOf(kWin), 0.6);
        }
    }
    slaps_ = cues.slap.count;

    if (bedOn_) {
        float g = 1.0f;
        if (now < swellUntil_) {
            const double t = now - swellFrom_, length = swellUntil_ - swellFrom_;
            // For a strong slap without a knockout, 1.25 s in: 0.95 of the 1.9 s fall has gone,
            // the shape is 0.5 and the bed plays at 1.8 times its gain.
            const double shape = t < kSwellHoldSeconds ? t / kSwellHoldSeconds
                                                        : 1.0 - (t - kSwellHoldSeconds) / (length - kSwellHoldSeconds);
            g = 1.0f + (swell_ - 1.0f) * static_cast<float>(std::clamp(shape, 0.0, 1.0));
        } else {
            swell_ = 1.0f;
        }
        mixer_.setGain(kBed, bedGain * g);
    }

    if (cues.presses != presses_ && on) layer(kClick, gainOf(kClick));
    presses_ = cues.presses;
    if (cues.toss.results != tossResults_ && on) layer(kTossThump, gainOf(kTossThump));
    tossResults_ = cues.toss.results;

    // A coin figure counting: ticks rising in pitch over the time the picture counts, then
    // a ching.
    if (cues.coins.count != coins_ && on) {
        // A second count while one runs can only lengthen it, and the ticks go on from the pitch
        // they had reached.
        countUntil_ = std::max(countUntil_, now + coinCountSeconds(cues.coins.from, cues.coins.to));
        nextTick_ = std::max(nextTick_, now);
    }
    coins_ = cues.coins.count;
    // Catches up on ticks that fell due since the last call: after a 0.1 s frame about two start
    // together. None is due past the end of the count.
    while (countUntil_ >= 0.0 && nextTick_ <= std::min(now, countUntil_)) {
        layer(kCoin, gainOf(kCoin), 0.0, 1.0f + 0.025f * static_cast<float>(std::min(ticks_, kTickSteps)));
        ++ticks_;
        nextTick_ += kTickSeconds;
    }
    // A negative countUntil_ means no count is running. The ching waits for the first call after
    // the end, and resetting ticks_ starts the next count at the lowest pitch.
    if (countUntil_ >= 0.0 && now > countUntil_) {
        if (ticks_ > 0) layer(kChing, gainOf(kChing));
        ticks_ = 0;
        countUntil_ = -1.0;
    }
}

}  // namespace sd::desktop
