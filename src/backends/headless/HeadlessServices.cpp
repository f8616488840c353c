/*
 * Stands in for the device and the speakers by tracing links and sounds, while playback is only
 * reckoned: play() stores an end time that isPlaying() compares with now().
 */
#include "backends/headless/HeadlessServices.h"

#include "platform/Audio.h"
#include "platform/SceneObject.h"

namespace sd::headless {

void TraceDevice::openUrl(const std::string& url) {
    if (url.rfind("https://", 0) != 0) {
        trace_.emit("link", {{"url", url}, {"refused", true}});
        return;
    }
    trace_.emit("link", {{"url", url}});
}

// With the clip in the key, a source given another clip no longer counts as playing.
std::pair<std::uint64_t, std::string> TraceAudio::keyOf(const AudioSource& source) {
    // By object id, not address: a new source may reuse a freed one's memory.
    return {source.object().id(), source.clip};
}

void TraceAudio::play(const AudioSource& source) {
    auto it = clipSeconds_.find(source.clip);
    double seconds = it != clipSeconds_.end() ? it->second : kDefaultClipSeconds;
    // Playing again replaces the entry, so the time starts over.
    playing_[keyOf(source)] = {now() + seconds, source.loop};
    trace_.emit("sound", {{"name", source.object().name}});
}

void TraceAudio::stop(const AudioSource& source) { playing_.erase(keyOf(source)); }

bool TraceAudio::isPlaying(const AudioSource& source) const {
    auto it = playing_.find(keyOf(source));
    if (it == playing_.end()) return false;
    return it->second.loop || now() < it->second.until;
}

}  // namespace sd::headless
