#include "hosts/audio/MeterTone.h"

#ifndef __EMSCRIPTEN__
#include <AL/al.h>
#include <AL/alc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace sd::desktop {

#ifndef __EMSCRIPTEN__
namespace {
constexpr int kRate = 22050;
// The buffer holds whole cycles of this pitch, so it loops without a click; AL_PITCH
// bends it to the pitch wanted.
constexpr float kBufferHz = 441.0f;  // 50 samples a cycle
constexpr int kCycles = 441;         // a second
constexpr float kGain = 0.28f;
}  // namespace
#endif

MeterTone::~MeterTone() {
#ifndef __EMSCRIPTEN__
    if (context_ && alcGetCurrentContext() == context_) {
        alSourceStop(source_);
        alDeleteSources(1, &source_);
        alDeleteBuffers(1, &buffer_);
    }
#endif
}

float MeterTone::pitchFor(float strength) {
    return kLowestHz * std::exp2(std::log2(kHighestHz / kLowestHz) * std::clamp(strength, 0.0f, 1.0f));
}

// A sine with a little of its octave, soft beside the slaps and the crowd.
bool MeterTone::ready() {
#ifdef __EMSCRIPTEN__
    return source_ != 0 && buffer_ != 0 && context_ != nullptr;  // never: nothing is made here
#else
    ALCcontext* current = alcGetCurrentContext();
    if (!current) return false;
    if (context_ == current) return true;
    context_ = current;
    const int n = static_cast<int>(kRate / kBufferHz) * kCycles;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double phase = 2.0 * 3.14159265358979 * kBufferHz * i / kRate;
        samples[static_cast<std::size_t>(i)] =
            static_cast<std::int16_t>(std::lround(26000.0 * (0.85 * std::sin(phase) + 0.15 * std::sin(2.0 * phase))));
    }
    alGenBuffers(1, &buffer_);
    alBufferData(buffer_, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)),
                 kRate);
    alGenSources(1, &source_);
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer_));
    alSourcei(source_, AL_LOOPING, AL_TRUE);
    alSourcef(source_, AL_GAIN, kGain);
    return true;
#endif
}

void MeterTone::update(std::optional<float> strength, double now) {
    const float hz = strength ? pitchFor(*strength) : 0.0f;
    // A context that came late (the browser's, at the first touch) takes up a tone already
    // sounding.
#ifndef __EMSCRIPTEN__
    if (ready()) {
        ALint state = 0;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        if (hz == 0.0f) {
            if (state == AL_PLAYING) alSourceStop(source_);
        } else {
            if (hz != hz_ || state != AL_PLAYING) alSourcef(source_, AL_PITCH, hz / kBufferHz);
            if (state != AL_PLAYING) alSourcePlay(source_);
        }
    }
#endif
    if (hz == hz_) return;
    hz_ = hz;
    if (listener_) listener_({now, hz});
}

}  // namespace sd::desktop
