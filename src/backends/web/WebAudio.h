// Audio in the browser through Emscripten's OpenAL (Web Audio underneath).
//
// Browsers keep audio locked until the user touches the page, so the device opens, and
// the clips are synthesised into buffers, on the first touch or click: sounds asked for
// before then are skipped. Each audio source gets its own OpenAL source, reused for its
// lifetime; sources of destroyed objects are reclaimed once they fall silent.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <AL/al.h>
#include <AL/alc.h>

#include "platform/Services.h"

namespace sd::web {

class WebAudio : public AudioOut {
public:
    // Makes the mono 16-bit samples of a clip id ("slap", "crowd", ...) at a sample rate.
    using Synth = std::function<std::vector<std::int16_t>(const std::string& clip, int sampleRate)>;
    static constexpr int kSampleRate = 22050;

    WebAudio(Log* log, Synth synth);
    ~WebAudio() override;
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    // Called from inside a touch or click handler: opens the device, or resumes it.
    void unlock();
    bool unlocked() const { return context_ != nullptr; }
    // Quiet while the tab is hidden.
    void setHidden(bool hidden);

    // Silences and gives back the sources of objects no longer among `live` (a destroyed
    // object's sound stops with it, looping crowd included).
    void retainOnly(const std::set<const AudioSource*>& live);

    void play(const AudioSource& source) override;
    void stop(const AudioSource& source) override;
    bool isPlaying(const AudioSource& source) const override;

private:
    ALuint buffer(const std::string& clip);
    ALuint sourceFor(const AudioSource& source);
    void reclaimSilent();

    Log* log_;
    Synth synth_;
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    bool failed_ = false;
    std::map<std::string, ALuint> buffers_;
    std::map<const AudioSource*, ALuint> sources_;
};

}  // namespace sd::web
