// The game's sound clips, synthesised at start: no audio files are shipped.
//
//   slap       a sharp noise burst with a skin-smack thump
//   slowslap   a duller, lower burst
//   crowd      a swelling murmur of many voices (noise through voice-like bands)
//   oo amazed aww   formant glides, a small crowd of voices each
//   lose       descending tones
//   upgrade    a rising arpeggio
//   switchtrack  a short tune that loops seamlessly
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sd::desktop {

constexpr int kClipSampleRate = 22050;

struct Clip {
    std::vector<std::int16_t> samples;  // mono
    int sampleRate = kClipSampleRate;
    double seconds() const { return static_cast<double>(samples.size()) / sampleRate; }
};

// Every clip id the synthesiser knows.
const std::vector<std::string>& clipIds();
// The clip for an id; empty samples when the id is unknown.
Clip synthesiseClip(const std::string& id);

}  // namespace sd::desktop
