#include "hosts/audio/OpenAlAudio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "hosts/audio/Soundscape.h"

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

// A block of the stream, and how many are kept queued: enough to play on through a frame
// twice as long as a 60 Hz one, more after the output has run dry. A browser makes a node
// of each block it plays, so it is given fewer, longer ones.
#ifdef __EMSCRIPTEN__
constexpr double kBlockSeconds = 0.0213;  // 1024 samples at 48 kHz
constexpr int kFirstQueue = 3;
constexpr int kLongestQueue = 8;
#else
constexpr double kBlockSeconds = 0.0107;  // 512 samples at 48 kHz
constexpr int kFirstQueue = 5;
constexpr int kLongestQueue = 12;
#endif
constexpr int kDefaultRate = 48000;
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
    // Mixed at the device's own rate, so nothing is resampled on the way out.
    ALCint rate = 0;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    if (rate < 22050 || rate > 192000) rate = kDefaultRate;
    scape_ = std::make_unique<Soundscape>(rate);
    alGenSources(1, &stream_);
    alSourcef(stream_, AL_GAIN, 1.0f);
    free_.resize(kLongestQueue);
    alGenBuffers(kLongestQueue, free_.data());
    target_ = kFirstQueue;
}

OpenAlAudio::~OpenAlAudio() {
    if (!context_) return;
    alSourceStop(stream_);
    unqueue(AL_BUFFERS_QUEUED);
    alDeleteSources(1, &stream_);
    if (!free_.empty()) alDeleteBuffers(static_cast<ALsizei>(free_.size()), free_.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

int OpenAlAudio::sampleRate() const { return scape_ ? scape_->sampleRate() : 0; }

double OpenAlAudio::musicSeconds() const {
    if (!scape_ || !scape_->mixer().musicPlaying()) return -1.0;
    return scape_->mixer().music().seconds();
}

int OpenAlAudio::voices() const { return scape_ ? scape_->mixer().voiceCount() : 0; }

double OpenAlAudio::mixedSeconds() const { return scape_ ? static_cast<double>(mixed_) / scape_->sampleRate() : 0.0; }

void OpenAlAudio::play(const AudioSource& source) {
    if (scape_) scape_->play(source, log_);
}

void OpenAlAudio::stop(const AudioSource& source) {
    if (scape_) scape_->stop(source.object().id(), source.clip, source.object().destroyPending());
}

bool OpenAlAudio::isPlaying(const AudioSource& source) const {
    return scape_ && scape_->playing(source.object().id(), source.clip);
}

void OpenAlAudio::stopAll() {
    if (scape_) scape_->sceneGone();
}

void OpenAlAudio::setSuspended(bool suspended) {
    if (!context_ || suspended == suspended_) return;
    suspended_ = suspended;
    if (suspended) {
        alSourcePause(stream_);
    } else {
        scape_->forgetCues();
        ALint state = 0;
        alGetSourcei(stream_, AL_SOURCE_STATE, &state);
        if (state == AL_PAUSED) alSourcePlay(stream_);
    }
}

void OpenAlAudio::pump(const World& world) {
    if (!context_ || suspended_) return;
    scape_->frame(world.presentation().cues, world.time().unscaledTime,
                  [&world](std::uint64_t id) { return world.find(id) != nullptr; });
    refill();
    // A clip not made yet, one a frame, after the frame's sound is queued.
    scape_->prepare();
}

void OpenAlAudio::unqueue(int which) {
    ALint count = 0;
    alGetSourcei(stream_, which, &count);
    while (count-- > 0) {
        ALuint b = 0;
        alSourceUnqueueBuffers(stream_, 1, &b);
        free_.push_back(b);
        --queued_;
    }
}

void OpenAlAudio::refill() {
    unqueue(AL_BUFFERS_PROCESSED);
    ALint state = 0;
    alGetSourcei(stream_, AL_SOURCE_STATE, &state);
    // Ran dry since the last frame: keep more queued from now on.
    if (started_ && state != AL_PLAYING && target_ < kLongestQueue) ++target_;
    const int frames = std::max(64, static_cast<int>(std::lround(kBlockSeconds * scape_->sampleRate())));
    while (queued_ < target_ && !free_.empty()) {
        mix_.assign(static_cast<std::size_t>(frames), 0.0f);
        scape_->render(mix_.data(), frames);
        mixed_ += frames;
        pcm_.resize(mix_.size());
        for (std::size_t i = 0; i < mix_.size(); ++i) pcm_[i] = static_cast<short>(std::lround(mix_[i] * 32767.0f));
        const ALuint b = free_.back();
        free_.pop_back();
        alBufferData(b, AL_FORMAT_MONO16, pcm_.data(), static_cast<ALsizei>(pcm_.size() * sizeof(short)),
                     scape_->sampleRate());
        alSourceQueueBuffers(stream_, 1, &b);
        ++queued_;
    }
    if (state != AL_PLAYING && queued_ > 0) {
        alSourcePlay(stream_);
        started_ = true;
    }
}

}  // namespace sd::desktop
