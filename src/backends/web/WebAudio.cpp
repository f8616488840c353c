/*
 * Plays the game's clips through OpenAL in the browser. Nothing sounds until unlock() has created
 * a context, because play() returns early without one. From then on play() joins a buffer,
 * synthesised at the clip's first use, to an OpenAL source kept for each AudioSource address.
 * Those addresses are only compared, not followed, so an entry may outlive its object until
 * retainOnly() or reclaimSilent() removes it.
 */
#include "backends/web/WebAudio.h"

#include <emscripten/emscripten.h>

#include <utility>

#include "platform/Audio.h"

namespace sd::web {

namespace {
// Beyond this many OpenAL sources, silent ones of gone objects are given back.
constexpr std::size_t kReclaimAbove = 24;
}

WebAudio::WebAudio(Log* log, Synth synth) : log_(log), synth_(std::move(synth)) {}

WebAudio::~WebAudio() {
    if (!context_) return;
    // Sources go first: OpenAL refuses to delete a buffer still attached to one. The context must
    // then stop being current before it is destroyed.
    for (auto& [owner, id] : sources_) alDeleteSources(1, &id);
    for (auto& [clip, id] : buffers_) alDeleteBuffers(1, &id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

// May be called on every gesture: the first opens the device, later ones resume it if needed.
// After one failure it does not try again.
void WebAudio::unlock() {
    if (failed_) return;
    if (!context_) {
        device_ = alcOpenDevice(nullptr);
        if (device_) context_ = alcCreateContext(device_, nullptr);
        if (!context_ || !alcMakeContextCurrent(context_)) {
            failed_ = true;
            if (log_) log_->write("audio: no Web Audio device; playing silently");
            return;
        }
    }
    // A context created outside a gesture starts suspended; resume it while we are in one.
    EM_ASM({
        if (typeof AL !== "undefined" && AL.currentCtx && AL.currentCtx.audioCtx.state !== "running")
            AL.currentCtx.audioCtx.resume();
    });
}

void WebAudio::setHidden(bool hidden) {
    if (!context_) return;
    EM_ASM({
        if (typeof AL === "undefined" || !AL.currentCtx) return;
        if ($0) AL.currentCtx.audioCtx.suspend(); else AL.currentCtx.audioCtx.resume();
    }, hidden ? 1 : 0);
}

ALuint WebAudio::buffer(const std::string& clip) {
    if (auto it = buffers_.find(clip); it != buffers_.end()) return it->second;
    std::vector<std::int16_t> samples = synth_ ? synth_(clip, kSampleRate) : std::vector<std::int16_t>{};
    ALuint id = 0;
    if (!samples.empty()) {
        alGenBuffers(1, &id);
        alBufferData(id, AL_FORMAT_MONO16, samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), kSampleRate);
    } else if (log_) {
        log_->write("audio: no sound is made for clip \"" + clip + "\"");
    }
    buffers_[clip] = id;  // 0 remembers a clip we cannot make, so it is reported once
    return id;
}

// Gives back whatever is not playing. An object that is still alive simply gets a new source at
// its next play().
void WebAudio::reclaimSilent() {
    for (auto it = sources_.begin(); it != sources_.end();) {
        ALint state = AL_STOPPED;
        alGetSourcei(it->second, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) {
            alDeleteSources(1, &it->second);
            it = sources_.erase(it);
        } else {
            ++it;
        }
    }
}

void WebAudio::retainOnly(const std::set<const AudioSource*>& live) {
    for (auto it = sources_.begin(); it != sources_.end();) {
        if (live.count(it->first)) {
            ++it;
            continue;
        }
        alSourceStop(it->second);
        alDeleteSources(1, &it->second);
        it = sources_.erase(it);
    }
}

ALuint WebAudio::sourceFor(const AudioSource& source) {
    if (auto it = sources_.find(&source); it != sources_.end()) return it->second;
    // Runs when a 26th source is about to be made. If all the others are playing, none is freed
    // and the map grows on.
    if (sources_.size() > kReclaimAbove) reclaimSilent();
    ALuint id = 0;
    alGenSources(1, &id);
    sources_[&source] = id;
    return id;
}

void WebAudio::play(const AudioSource& source) {
    if (!context_) return;
    ALuint clip = buffer(source.clip);
    if (clip == 0) return;
    ALuint id = sourceFor(source);
    // OpenAL does not let the buffer of a playing source be changed, so it is stopped first; the
    // clip then starts from the beginning.
    alSourceStop(id);
    alSourcei(id, AL_BUFFER, static_cast<ALint>(clip));
    alSourcei(id, AL_LOOPING, source.loop ? AL_TRUE : AL_FALSE);
    alSourcef(id, AL_GAIN, source.volume);
    alSourcePlay(id);
}

void WebAudio::stop(const AudioSource& source) {
    // The source stays in the map for the next play().
    if (auto it = sources_.find(&source); it != sources_.end()) alSourceStop(it->second);
}

bool WebAudio::isPlaying(const AudioSource& source) const {
    auto it = sources_.find(&source);
    if (it == sources_.end()) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(it->second, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

}  // namespace sd::web
