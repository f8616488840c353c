#include "hosts/web/WebAudio.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "hosts/audio/Soundscape.h"

namespace sd::web {

namespace {

// The page's side: one context, and the stream of the game's mix on it, each block a
// buffer source started where the one before ends.
EM_JS(int, sd_audio_open, (), {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    try {
        Module.sdAudio = {ctx: new Context(), next: 0, blocks: 0};
    } catch (e) {
        return 0;
    }
    return Module.sdAudio.ctx.sampleRate | 0;
});

// Seconds of the stream still to play.
EM_JS(double, sd_audio_ahead, (), {
    var a = Module.sdAudio;
    return Math.max(0, a.next - a.ctx.currentTime);
});

EM_JS(void, sd_audio_queue, (const float* samples, int count, int rate), {
    var a = Module.sdAudio;
    var buffer = a.ctx.createBuffer(1, count, rate);
    buffer.getChannelData(0).set(HEAPF32.subarray(samples >> 2, (samples >> 2) + count));
    var source = a.ctx.createBufferSource();
    source.buffer = buffer;
    source.connect(a.ctx.destination);
    // Run dry (a long frame): it starts again a little ahead rather than in the past.
    var at = Math.max(a.next, a.ctx.currentTime + 0.005);
    source.onended = function() { a.blocks--; };
    a.blocks++;
    source.start(at);
    a.next = at + count / rate;
});

// 1 resumes the context, 0 suspends it.
EM_JS(void, sd_audio_run, (int run), {
    var ctx = Module.sdAudio.ctx;
    if (run && ctx.state != "running") ctx.resume();
    if (!run && ctx.state == "running") ctx.suspend();
});

// The meter's tone: the window's waveform (a sine with a little of its octave, at its
// loudness), as two oscillators; 0 stops it.
EM_JS(void, sd_audio_tone, (float hz), {
    var a = Module.sdAudio;
    if (!hz) {
        if (a.tone) {
            a.tone.forEach(function(o) { o.stop(); });
            a.tone = null;
        }
        return;
    }
    if (!a.tone) {
        a.tone = [[1, 0.1889], [2, 0.0333]].map(function(part) {
            var o = a.ctx.createOscillator();
            var level = a.ctx.createGain();
            level.gain.value = part[1];
            o.connect(level);
            level.connect(a.ctx.destination);
            o.overtone = part[0];
            o.start();
            return o;
        });
    }
    a.tone.forEach(function(o) { o.frequency.value = hz * o.overtone; });
});


// A block of the stream and how far ahead of the page's clock it is kept: enough to play
// on through a frame twice as long as a 60 Hz one.
constexpr double kBlockSeconds = 0.0213;  // 1024 samples at 48 kHz
constexpr double kAheadSeconds = 0.055;
constexpr int kMostBlocksAFrame = 8;

}  // namespace

WebAudio::WebAudio(Log* log) : log_(log) {}
WebAudio::~WebAudio() = default;

void WebAudio::prepare() {
    if (prepared_) return;
    prepared_ = true;
    const int rate = sd_audio_open();
    open_ = rate > 0;
    if (!open_) {
        if (log_) log_->write("audio: no audio device; playing silently");
        return;
    }
    // Mixed at the page's own rate, so nothing is resampled on the way out.
    scape_ = std::make_unique<desktop::Soundscape>(rate >= 8000 ? rate : 48000);
}

void WebAudio::unlock() {
    prepare();
    if (!open_) return;
    const bool first = !unlocked_;
    unlocked_ = true;
    // A context that started suspended is resumed while we are inside the gesture.
    sd_audio_run(1);
    if (first) {
        scape_->forgetCues();
        for (AudioSource* track : waiting_.take()) playNow(*track);
    }
}

void WebAudio::stopAll() {
    waiting_.clear();
    if (scape_) scape_->sceneGone();
}

void WebAudio::setHidden(bool hidden) {
    if (!unlocked()) return;
    sd_audio_run(hidden ? 0 : 1);
    if (!hidden) scape_->forgetCues();
}

void WebAudio::setTone(float hz) {
    if (!unlocked()) hz = 0.0f;
    if (hz == toneHz_) return;
    toneHz_ = hz;
    sd_audio_tone(hz);
}

void WebAudio::pump(const World& world) {
    if (!unlocked()) return;
    scape_->frame(world.presentation().cues, world.time().unscaledTime,
                  [&world](std::uint64_t id) { return world.find(id) != nullptr; });
    const int frames = static_cast<int>(kBlockSeconds * scape_->sampleRate());
    std::vector<float> block(static_cast<std::size_t>(frames));
    for (int i = 0; i < kMostBlocksAFrame && sd_audio_ahead() < kAheadSeconds; ++i) {
        std::fill(block.begin(), block.end(), 0.0f);
        scape_->render(block.data(), frames);
        sd_audio_queue(block.data(), frames, scape_->sampleRate());
    }
    // A clip not made yet, one a frame, after the frame's sound is queued.
    scape_->prepare();
}

double WebAudio::musicSeconds() const {
    if (!scape_ || !scape_->mixer().musicPlaying()) return -1.0;
    return scape_->mixer().music().seconds();
}

int WebAudio::voices() const { return scape_ ? scape_->mixer().voiceCount() : 0; }

void WebAudio::play(const AudioSource& source) {
    if (unlocked())
        playNow(source);
    else
        waiting_.ask(source);
}

void WebAudio::playNow(const AudioSource& source) {
    if (scape_) scape_->play(source, log_);
}

void WebAudio::stop(const AudioSource& source) {
    waiting_.cancel(source);
    if (scape_) scape_->stop(source.object().id(), source.clip, source.object().destroyPending());
}

bool WebAudio::isPlaying(const AudioSource& source) const {
    return scape_ && scape_->playing(source.object().id(), source.clip);
}

}  // namespace sd::web
