#include "hosts/web/WebAudio.h"

#include <emscripten/emscripten.h>

namespace sd::web {

void WebAudio::prepare() {
    if (!out_) out_ = std::make_unique<desktop::OpenAlAudio>(log_);
}

void WebAudio::unlock() {
    prepare();
    if (!out_->available()) return;
    const bool first = !unlocked_;
    unlocked_ = true;
    // A context that started suspended is resumed while we are inside the gesture.
    EM_ASM({
        if (typeof AL !== "undefined" && AL.currentCtx && AL.currentCtx.audioCtx.state !== "running")
            AL.currentCtx.audioCtx.resume();
    });
    if (first)
        for (AudioSource* track : waiting_.take()) out_->play(*track);
}

void WebAudio::play(const AudioSource& source) {
    if (unlocked())
        out_->play(source);
    else
        waiting_.ask(source);
}

void WebAudio::stop(const AudioSource& source) {
    waiting_.cancel(source);
    if (out_) out_->stop(source);
}

void WebAudio::setHidden(bool hidden) {
    if (!unlocked()) return;
    EM_ASM({
        if (typeof AL === "undefined" || !AL.currentCtx) return;
        if ($0) AL.currentCtx.audioCtx.suspend(); else AL.currentCtx.audioCtx.resume();
    }, hidden ? 1 : 0);
}

}  // namespace sd::web
