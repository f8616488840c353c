// The game's sound clips, synthesised at the output's own rate: no audio files are shipped.
// Each clip is made at full scale (peak 0.9); how loud it plays is the mixer's table
// (Soundscape.h). Clips with variants sound a little different each time they play.
//
//   slap        a slap with a body: a bright crack, skin noise in 1-4 kHz, a little
//               low-mid weight (4 variants)
//   slowslap    a softer, duller slap with less crack (3 variants)
//   snap        the extra crack a strong slap adds, for brightness
//   thump       the low punch under slaps of 4 and 5: a saturated sweep whose harmonics
//               a phone's speaker can play though its fundamental is too low for it
//   oo amazed aww   a few voices on formant glides (2 variants each)
//   crowd       a crowd cheering: many voices and claps
//   crowdooh    a crowd's "ooh", under strong slaps
//   crowdbed    the crowd's murmur, a seamless loop under the match
//   lose        a sad descending line, in the music's key (C)
//   win         a short brass fanfare in C, when the user knocks the opponent out
//   upgrade     a rising arpeggio
//   bell        the ring's bell, three strikes, at a knockout
//   click       a button's click (2 variants)
//   coin        a coin's tick while a figure counts; ching its last
//   tossthump   the toss coin landing: a thud and a ring
// The sound switch's track is music, played by Music.h, not a clip.
#pragma once

#include <string>
#include <vector>

namespace sd::desktop {

struct Clip {
    std::vector<float> samples;  // mono, -1..1
    int sampleRate = 48000;
    double seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
};

// Every clip id the synthesiser makes.
const std::vector<std::string>& clipIds();
// How many variants a clip has (1 for most).
int variantCount(const std::string& id);
// The clip for an id, at a rate; empty samples when the id is unknown.
Clip synthesiseClip(const std::string& id, int sampleRate, int variant = 0);

}  // namespace sd::desktop
