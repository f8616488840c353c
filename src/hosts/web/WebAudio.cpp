#include "hosts/web/WebAudio.h"

#include <emscripten/emscripten.h>

#include "engine/SceneObject.h"
#include "hosts/audio/ClipSynth.h"

namespace sd::web {

namespace {

// The page's side: one context, a buffer a clip, a voice (buffer source and gain) a key.
// A one-shot voice leaves when it ends; a stopped one at once.
EM_JS(int, sd_audio_open, (), {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    try {
        Module.sdAudio = {ctx: new Context(), clips: {}, voices: {}};
    } catch (e) {
        return 0;
    }
    return 1;
});

EM_JS(void, sd_audio_clip, (const char* id, const short* samples, int count, int rate), {
    var a = Module.sdAudio;
    var buffer = a.ctx.createBuffer(1, count, rate);
    var out = buffer.getChannelData(0);
    var from = samples >> 1;
    for (var i = 0; i < count; i++) out[i] = HEAP16[from + i] / 32768;
    a.clips[UTF8ToString(id)] = buffer;
});

EM_JS(void, sd_audio_stop, (const char* key), {
    var a = Module.sdAudio;
    var k = UTF8ToString(key);
    var v = a.voices[k];
    if (!v) return;
    delete a.voices[k];
    v.playing = false;
    try {
        v.source.stop();
    } catch (e) {
    }
});

EM_JS(void, sd_audio_play, (const char* key, const char* clip, int loop, float gain), {
    var a = Module.sdAudio;
    var k = UTF8ToString(key);
    var old = a.voices[k];
    if (old) {
        old.playing = false;
        try {
            old.source.stop();
        } catch (e) {
        }
    }
    var source = a.ctx.createBufferSource();
    source.buffer = a.clips[UTF8ToString(clip)];
    source.loop = loop != 0;
    var level = a.ctx.createGain();
    level.gain.value = gain;
    source.connect(level);
    level.connect(a.ctx.destination);
    var v = {source: source, loop: loop != 0, playing: true};
    source.onended = function() {
        v.playing = false;
        if (a.voices[k] === v) delete a.voices[k];
    };
    a.voices[k] = v;
    source.start();
});

EM_JS(int, sd_audio_playing, (const char* key), {
    var v = Module.sdAudio.voices[UTF8ToString(key)];
    return v && v.playing ? 1 : 0;
});

EM_JS(void, sd_audio_stop_all, (), {
    var a = Module.sdAudio;
    for (var k in a.voices) {
        a.voices[k].playing = false;
        try {
            a.voices[k].source.stop();
        } catch (e) {
        }
    }
    a.voices = {};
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

// Sources are keyed by the owner object's id and the clip, so a destroyed source that
// another one later reuses the address of is not mistaken for it.
std::string keyOf(const AudioSource& source) { return std::to_string(source.object().id()) + ":" + source.clip; }

}  // namespace

void WebAudio::prepare() {
    if (prepared_) return;
    prepared_ = true;
    open_ = sd_audio_open() != 0;
    if (!open_) {
        if (log_) log_->write("audio: no audio device; playing silently");
        return;
    }
    for (const std::string& id : desktop::clipIds()) {
        const desktop::Clip clip = desktop::synthesiseClip(id);
        if (clip.samples.empty()) continue;
        sd_audio_clip(id.c_str(), clip.samples.data(), static_cast<int>(clip.samples.size()), clip.sampleRate);
        clips_.insert(id);
    }
}

void WebAudio::unlock() {
    prepare();
    if (!open_) return;
    const bool first = !unlocked_;
    unlocked_ = true;
    // A context that started suspended is resumed while we are inside the gesture.
    sd_audio_run(1);
    if (first)
        for (AudioSource* track : waiting_.take()) playNow(*track);
}

void WebAudio::stopAll() {
    waiting_.clear();
    if (open_) sd_audio_stop_all();
}

void WebAudio::setHidden(bool hidden) {
    if (unlocked()) sd_audio_run(hidden ? 0 : 1);
}

void WebAudio::setTone(float hz) {
    if (!unlocked()) hz = 0.0f;
    if (hz == toneHz_) return;
    toneHz_ = hz;
    sd_audio_tone(hz);
}

void WebAudio::play(const AudioSource& source) {
    if (unlocked())
        playNow(source);
    else
        waiting_.ask(source);
}

void WebAudio::playNow(const AudioSource& source) {
    if (!open_) return;
    if (!clips_.count(source.clip)) {
        if (unknownReported_.insert(source.clip).second && log_)
            log_->write("audio: no clip named \"" + source.clip + "\"");
        return;
    }
    sd_audio_play(keyOf(source).c_str(), source.clip.c_str(), source.loop ? 1 : 0, source.volume);
}

void WebAudio::stop(const AudioSource& source) {
    waiting_.cancel(source);
    if (open_) sd_audio_stop(keyOf(source).c_str());
}

bool WebAudio::isPlaying(const AudioSource& source) const {
    return open_ && sd_audio_playing(keyOf(source).c_str()) != 0;
}

}  // namespace sd::web
