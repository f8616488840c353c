#include "hosts/audio/OpenAlAudio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <fcntl.h>
#include <unistd.h>

#include "hosts/audio/ClipSynth.h"
#include "engine/SceneObject.h"

namespace sd::desktop {

namespace {
// Opening a device on a machine without sound makes the audio libraries print several
// lines of their own; the game says it in one, so theirs are muted for the attempt.
ALCdevice* openQuietly() {
#ifdef __EMSCRIPTEN__
    // The browser's OpenAL says nothing, and a page has no descriptors to redirect.
    return alcOpenDevice(nullptr);
#else
    int saved = dup(2);
    int null = ::open("/dev/null", O_WRONLY);
    if (saved >= 0 && null >= 0) dup2(null, 2);
    ALCdevice* device = alcOpenDevice(nullptr);
    if (saved >= 0) {
        dup2(saved, 2);
        close(saved);
    }
    if (null >= 0) close(null);
    return device;
#endif
}

// More sources than this at once are not needed by the game; the oldest idle one is reused.
constexpr std::size_t kMaxSources = 48;
}  // namespace

OpenAlAudio::OpenAlAudio(Log* log) : log_(log) {
    ALCdevice* device = openQuietly();
    if (!device) {
        if (log_) log_->write("audio: no audio device; playing silently");
        return;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        if (log_) log_->write("audio: the audio device cannot be used; playing silently");
        return;
    }
    device_ = device;
    context_ = context;
    for (const std::string& id : clipIds()) {
        Clip clip = synthesiseClip(id);
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, AL_FORMAT_MONO16, clip.samples.data(),
                     static_cast<ALsizei>(clip.samples.size() * sizeof(std::int16_t)), clip.sampleRate);
        buffers_[id] = buffer;
    }
}

OpenAlAudio::~OpenAlAudio() {
    if (!context_) return;
    stopAll();
    for (auto& [key, s] : sources_) alDeleteSources(1, &s);
    for (auto& [id, b] : buffers_) alDeleteBuffers(1, &b);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

OpenAlAudio::Key OpenAlAudio::keyOf(const AudioSource& source) { return {source.object().id(), source.clip}; }

unsigned OpenAlAudio::sourceFor(const Key& key) {
    auto it = sources_.find(key);
    if (it != sources_.end()) return it->second;
    if (sources_.size() >= kMaxSources) {
        for (auto idle = sources_.begin(); idle != sources_.end(); ++idle) {
            ALint state = 0;
            alGetSourcei(idle->second, AL_SOURCE_STATE, &state);
            if (state != AL_PLAYING) {
                unsigned s = idle->second;
                sources_.erase(idle);
                return sources_[key] = s;
            }
        }
        return 0;
    }
    ALuint s = 0;
    alGenSources(1, &s);
    return sources_[key] = s;
}

void OpenAlAudio::play(const AudioSource& source) {
    if (!context_) return;
    auto buffer = buffers_.find(source.clip);
    if (buffer == buffers_.end()) {
        if (unknownReported_.insert(source.clip).second && log_)
            log_->write("audio: no clip named \"" + source.clip + "\"");
        return;
    }
    unsigned s = sourceFor(keyOf(source));
    if (!s) return;
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer->second));
    alSourcei(s, AL_LOOPING, source.loop ? AL_TRUE : AL_FALSE);
    alSourcef(s, AL_GAIN, source.volume);
    alSourceRewind(s);
    alSourcePlay(s);
}

void OpenAlAudio::stop(const AudioSource& source) {
    if (!context_) return;
    auto it = sources_.find(keyOf(source));
    if (it != sources_.end()) alSourceStop(it->second);
}

bool OpenAlAudio::isPlaying(const AudioSource& source) const {
    if (!context_) return false;
    auto it = sources_.find(keyOf(source));
    if (it == sources_.end()) return false;
    ALint state = 0;
    alGetSourcei(it->second, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void OpenAlAudio::stopAll() {
    if (!context_) return;
    for (auto& [key, s] : sources_) alSourceStop(s);
}

}  // namespace sd::desktop
