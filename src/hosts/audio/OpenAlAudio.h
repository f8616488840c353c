// Audio output on OpenAL (OpenAL Soft on the desktop; Emscripten offers the same API over
// Web Audio). Every clip is synthesised once at start into a buffer; each audio source of
// the scene gets its own OpenAL source while it plays. Without an audio device everything
// plays silently and one line says so.
#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/Audio.h"
#include "engine/Services.h"

namespace sd::desktop {

class OpenAlAudio : public AudioOut {
public:
    explicit OpenAlAudio(Log* log);
    ~OpenAlAudio() override;
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    void play(const AudioSource& source) override;
    void stop(const AudioSource& source) override;
    bool isPlaying(const AudioSource& source) const override;

    bool available() const { return context_ != nullptr; }
    // Stops every source (the window is closing).
    void stopAll();

private:
    // Sources are keyed by the owner object's id and the clip, so a destroyed source that
    // another one later reuses the address of is not mistaken for it.
    using Key = std::pair<unsigned long long, std::string>;
    static Key keyOf(const AudioSource& source);
    unsigned sourceFor(const Key& key);

    Log* log_;
    void* device_ = nullptr;
    void* context_ = nullptr;
    std::map<std::string, unsigned> buffers_;
    std::map<Key, unsigned> sources_;
    std::set<std::string> unknownReported_;
};

}  // namespace sd::desktop
