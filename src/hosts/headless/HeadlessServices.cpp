/*
 * Turns what the game asks of its host into trace events, so a run can be read back afterwards.
 * Most calls write an event and keep nothing. Audio also remembers when each clip ends, measured
 * on the clock from setClock, so that isPlaying can answer without any sound; the observer
 * remembers which unkept keys it has already reported.
 */
#include "hosts/headless/HeadlessServices.h"

#include <nlohmann/json.hpp>

#include "engine/Audio.h"
#include "engine/SceneObject.h"

namespace sd::headless {

void TraceLog::write(const std::string& line) {
    trace_.emitWith("log", [&] { return TraceJson{{"text", line}}; });
}

void TraceAnalytics::logEvent(const std::string& event, const std::string& param, int value) {
    trace_.emitWith("analytics", [&] { return TraceJson{{"event", event}, {"param", param}, {"value", value}}; });
}

void TraceObserver::onSettingWritten(const std::string& key, const SettingValue& value) {
    trace_.emitWith("setting", [&] { return TraceJson{{"key", key}, {"value", settingJson(value)}}; });
    // The insert comes last, so only unkept keys enter the set, and its `second` is true just the
    // first time: writing such a key three times gives three "setting" events but one error.
    if (keptKey && !keptKey(key) && unkeptReported_.insert(key).second)
        trace_.error("wiring mistake: \"" + key + "\" is not a stored key, so a restart would lose it");
}

void TraceObserver::onSceneLoaded(int index) {
    trace_.emitWith("scene", [&] { return TraceJson{{"index", index}}; });
}

void TraceObserver::onTimeScaleChanged(float value) {
    trace_.emitWith("timescale", [&] { return TraceJson{{"value", settingJson(value)}}; });
}

void TraceObserver::onSlapLanded(const SlapReport& r) {
    // Called ahead of the trace and outside it, so a host's count does not depend on what the
    // trace keeps.
    if (slapListener) slapListener(r);
    trace_.emitWith("slap", [&] {
        return TraceJson{
            {"by", r.byPlayer ? "player" : "enemy"}, {"index", r.index}, {"damage", r.damage}, {"health", r.health}};
    });
}

void TraceObserver::onSay(const std::string& text) { trace_.emit("say", {{"text", text}}); }

void TraceObserver::onFocus(const std::string& name, const std::string&) { trace_.emit("focus", {{"name", name}}); }

void TraceDevice::openUrl(const std::string& url) {
    if (url.rfind("https://", 0) != 0) {
        trace_.emit("link", {{"url", url}, {"refused", true}});
        return;
    }
    trace_.emit("link", {{"url", url}});
}

std::pair<std::uint64_t, std::string> TraceAudio::keyOf(const AudioSource& source) {
    // By object id, not address: a new source may reuse a freed one's memory.
    return {source.object().id(), source.clip};
}

void TraceAudio::play(const AudioSource& source) {
    auto it = clipSeconds_.find(source.clip);
    double seconds = it != clipSeconds_.end() ? it->second : kDefaultClipSeconds;
    // Playing the same clip again on the same object replaces the entry and so restarts its
    // length. An unlisted clip started at 10.0 ends at 11.0: still playing at 10.5, no longer at
    // 11.0.
    playing_[keyOf(source)] = {now() + seconds, source.loop};
    trace_.emitWith("sound", [&] { return TraceJson{{"name", source.object().name}}; });
}

void TraceAudio::stop(const AudioSource& source) { playing_.erase(keyOf(source)); }

bool TraceAudio::isPlaying(const AudioSource& source) const {
    auto it = playing_.find(keyOf(source));
    if (it == playing_.end()) return false;
    return it->second.loop || now() < it->second.until;
}

}  // namespace sd::headless
