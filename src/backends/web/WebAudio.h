// Audio in the browser: the desktop's OpenAL output, over Emscripten's OpenAL (Web Audio
// underneath), opened late.
//
// Browsers keep audio locked until the user touches the page, and only a touch's end (or
// a click) counts as the gesture that unlocks it. So the device opens, and the clips are
// synthesised, inside the first such handler; sounds asked for before then are skipped.
#pragma once

#include <memory>

#include "backends/desktop/OpenAlAudio.h"
#include "platform/Services.h"

namespace sd::web {

class WebAudio : public AudioOut {
public:
    explicit WebAudio(Log* log) : log_(log) {}

    // Called from inside a touch-end or click handler: opens the device, or resumes it.
    void unlock();
    bool unlocked() const { return out_ && out_->available(); }
    // Quiet while the tab is hidden.
    void setHidden(bool hidden);

    void play(const AudioSource& source) override {
        if (out_) out_->play(source);
    }
    void stop(const AudioSource& source) override {
        if (out_) out_->stop(source);
    }
    bool isPlaying(const AudioSource& source) const override { return out_ && out_->isPlaying(source); }

private:
    Log* log_;
    std::unique_ptr<desktop::OpenAlAudio> out_;
};

}  // namespace sd::web
