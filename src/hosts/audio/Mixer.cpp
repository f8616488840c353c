/*
 * Sums voices and music into scratch_, then passes the sum through a delay line and a gain that
 * holds it under the ceiling. start() appends a voice and stop() only marks it as fading; render()
 * moves its position, delay and fade along and erases it once it is silent or its clip has run
 * out. The music is rendered apart, so that ducking and its own fade touch nothing else. Duck,
 * limiter and delay state carry over from block to block, so blocks must be rendered in order.
 */
#include "hosts/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sd::desktop {

namespace {
// Per-sample factor of a one-pole move that covers most of the way in `seconds`.
float smoothing(double seconds, int rate) { return static_cast<float>(1.0 - std::exp(-1.0 / (seconds * rate))); }
constexpr double kDuckAttackSeconds = 0.02;
constexpr double kDuckReleaseSeconds = 0.35;
constexpr double kMusicFadeInSeconds = 0.25;
}  // namespace

// The rate floor leaves at least 12 samples of look-ahead; render() takes a modulo by that length,
// so it must not be zero.
Mixer::Mixer(int sampleRate)
    : rate_(std::max(sampleRate, 8000)),
      music_(rate_),
      delay_(static_cast<std::size_t>(std::max(1.0, kLookAheadSeconds * rate_)), 0.0f) {}

void Mixer::start(const VoiceKey& key, const Clip& clip, Bus bus, float gain, float pitch, bool loop,
                  double delaySeconds) {
    // A key that plays starts again; it fades out while the new one starts.
    stop(key, 0.004);
    Voice v;
    v.key = key;
    v.clip = &clip;
    v.bus = bus;
    // Clip samples read per output sample: a 24000 Hz clip at pitch 1 on a 48000 Hz output moves
    // by 0.5.
    v.step = static_cast<double>(pitch) * clip.sampleRate / rate_;
    v.gain = gain;
    v.loop = loop;
    v.wait = static_cast<std::int64_t>(std::max(0.0, delaySeconds) * rate_);
    voices_.push_back(v);
}

// A nonzero fadeStep marks a voice as stopping. Such voices are passed over here and in playing(),
// scale() and setGain(), so a second stop cannot change a running fade and a restarted key reaches
// only its new voice.
void Mixer::stop(const VoiceKey& key, double fadeSeconds) {
    for (Voice& v : voices_)
        if (v.key == key && v.fadeStep == 0.0f) {
            if (v.wait > 0) v.fade = 0.0f;  // not started: never heard
            v.fadeStep = static_cast<float>(1.0 / std::max(1.0, fadeSeconds * rate_));
        }
}

void Mixer::stopAll(double fadeSeconds) {
    for (Voice& v : voices_) stop(v.key, fadeSeconds);
}

bool Mixer::playing(const VoiceKey& key) const {
    for (const Voice& v : voices_)
        if (v.key == key && v.fadeStep == 0.0f) return true;
    return false;
}

int Mixer::voiceCount() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.fadeStep == 0.0f; }));
}

void Mixer::scale(const VoiceKey& key, float factor) {
    for (Voice& v : voices_)
        if (v.key == key && v.fadeStep == 0.0f) v.gain *= factor;
}

void Mixer::setGain(const VoiceKey& key, float gain) {
    for (Voice& v : voices_)
        if (v.key == key && v.fadeStep == 0.0f) v.gain = gain;
}

void Mixer::startMusic(float gain, bool fromStart) {
    // Music already fading out starts over even when asked to carry on; otherwise only the gain
    // and the fade's direction change.
    if (fromStart || !musicOn_ || musicFadeStep_ < 0.0f) {
        music_.restart();
        musicFade_ = 0.0f;
    }
    musicOn_ = true;
    musicGain_ = gain;
    musicFadeStep_ = static_cast<float>(1.0 / (kMusicFadeInSeconds * rate_));
}

void Mixer::stopMusic(double fadeSeconds) {
    // musicPlaying() stays true until render() has brought the fade to zero.
    if (musicOn_) musicFadeStep_ = -static_cast<float>(1.0 / std::max(1.0, fadeSeconds * rate_));
}

float Mixer::takePeakBeforeLimiter() { return std::exchange(peak_, 0.0f); }

void Mixer::render(float* out, int frames) {
    if (frames <= 0) return;
    scratch_.assign(static_cast<std::size_t>(frames), 0.0f);
    // The music steps back while effects or jingles are heard.
    float duckTarget = 1.0f;
    // One duck target serves the whole block, and a voice whose delay ends inside the block
    // already counts. The lowest target wins, so a jingle over a slap gives 0.2.
    for (const Voice& v : voices_) {
        if (v.wait > frames || v.fade <= 0.0f) continue;
        if (v.bus == Bus::Jingle) duckTarget = std::min(duckTarget, kDuckUnderJingles);
        if (v.bus == Bus::Effect || v.bus == Bus::Reaction) duckTarget = std::min(duckTarget, kDuckUnderEffects);
    }
    for (Voice& v : voices_) {
        const std::vector<float>& s = v.clip->samples;
        const double length = static_cast<double>(s.size());
        for (int i = 0; i < frames; ++i) {
            if (v.wait > 0) {
                --v.wait;
                continue;
            }
            if (v.position >= length) {
                if (!v.loop || length < 2.0) break;
                v.position -= length;
            }
            const std::size_t k = static_cast<std::size_t>(v.position);
            const float f = static_cast<float>(v.position - static_cast<double>(k));
            // Linear interpolation: position 10.25 takes three quarters of sample 10 and a quarter
            // of sample 11. Past the last sample a loop blends into its first, a single play into
            // silence.
            const float next = k + 1 < s.size() ? s[k + 1] : (v.loop ? s[0] : 0.0f);
            scratch_[static_cast<std::size_t>(i)] += (s[k] + (next - s[k]) * f) * v.gain * v.fade;
            v.position += v.step;
            if (v.fadeStep > 0.0f) {
                v.fade -= v.fadeStep;
                if (v.fade <= 0.0f) break;
            }
        }
    }
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const Voice& v) {
                                     return v.fade <= 0.0f ||
                                            (!v.loop && v.wait == 0 && v.position >= static_cast<double>(v.clip->samples.size()));
                                 }),
                  voices_.end());

    if (musicOn_) {
        // Cleared first because Music::render adds to its buffer.
        musicScratch_.assign(static_cast<std::size_t>(frames), 0.0f);
        music_.render(musicScratch_.data(), frames, musicGain_);
        const float attack = smoothing(kDuckAttackSeconds, rate_), release = smoothing(kDuckReleaseSeconds, rate_);
        for (int i = 0; i < frames; ++i) {
            // The music drops quickly and comes back slowly; each constant is the time to cover
            // about 63 percent of the way.
            duck_ += (duckTarget - duck_) * (duckTarget < duck_ ? attack : release);
            musicFade_ = std::clamp(musicFade_ + musicFadeStep_, 0.0f, 1.0f);
            scratch_[static_cast<std::size_t>(i)] += musicScratch_[static_cast<std::size_t>(i)] * duck_ * musicFade_;
        }
        if (musicFadeStep_ < 0.0f && musicFade_ <= 0.0f) musicOn_ = false;
    }

    // The limiter: the gain for the loudest sample about to come out is reached over the
    // look-ahead, then let go slowly.
    const std::size_t look = delay_.size();
    // At 48 kHz the look-ahead is 72 samples and this is about 0.07, which leaves under one
    // percent of the gap after 72 steps.
    const float attack = std::min(1.0f, 5.0f / static_cast<float>(look));
    const float release = smoothing(kReleaseSeconds, rate_);
    for (int i = 0; i < frames; ++i) {
        const float x = scratch_[static_cast<std::size_t>(i)];
        peak_ = std::max(peak_, std::fabs(x));
        delay_[delayAt_] = x;
        // After this step delayAt_ is the oldest sample, the one sent out below.
        delayAt_ = (delayAt_ + 1) % look;
        // The loudest sample in the look-ahead, held until it leaves it: scanned again only
        // then, so the limiter costs a few steps a sample however long it looks ahead.
        if (std::fabs(x) >= held_) {
            held_ = std::fabs(x);
            heldFor_ = look;
        } else if (--heldFor_ <= 0) {
            held_ = 0.0f;
            for (std::size_t k = 0; k < look; ++k) {
                const float d = std::fabs(delay_[(delayAt_ + k) % look]);
                if (d >= held_) {
                    held_ = d;
                    // Offset 0 is overwritten by the next sample, hence the 1 added. On equal
                    // peaks the later one is kept, which puts off the next scan.
                    heldFor_ = static_cast<int>(k) + 1;
                }
            }
        }
        const float loudest = held_;
        // A peak of 1.78 asks for a gain of 0.5.
        const float target = loudest > kCeiling ? kCeiling / loudest : 1.0f;
        limit_ += (target - limit_) * (target < limit_ ? attack : release);
        // The clamp catches what little the smoothed gain has not yet reached.
        out[i] = std::clamp(delay_[delayAt_] * limit_, -kCeiling, kCeiling);
    }
}

}  // namespace sd::desktop
