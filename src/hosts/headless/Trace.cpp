#include "hosts/headless/Trace.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "hosts/common/Json.h"
#include "hosts/common/SettingsText.h"
#include "engine/World.h"

namespace sd::headless {

void Trace::setFile(std::FILE* file, std::string name) {
    file_ = file;
    fileName_ = std::move(name);
}

void Trace::emit(const std::string& kind) { emit(kind, TraceJson::object()); }

void Trace::error(const std::string& text) {
    if (count("error") == 0) firstError_ = text;
    lastError_ = text;
    emitWith("error", [&text] { return TraceJson{{"text", text}}; });
}

void Trace::emit(const std::string& kind, const TraceJson& fields) {
    if (!recording()) {
        ++counts_[kind];
        return;
    }
    TraceJson line = TraceJson::object();
    // Microseconds are plenty and keep 1/60 s steps from printing as 0.30000000000000004.
    double t = clock_ ? std::round(clock_->unscaledTime * 1e6) / 1e6 : 0.0;
    line["t"] = t;
    line["frame"] = clock_ ? clock_->frame : 0;
    line["kind"] = kind;
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    ++counts_[kind];
    // Replace bad UTF-8 rather than abort on a game text we did not expect.
    std::string text = jsonText(line);
    if (file_) {
        text.push_back('\n');
        errno = 0;
        const bool written = std::fputs(text.c_str(), file_) >= 0 && std::fflush(file_) == 0;
        text.pop_back();
        if (!written) failed();
    }
    if (keep_) lines_.push_back(std::move(text));
}

void Trace::failed() {
    // A write error can leave errno as it found it; "Success" would be no reason.
    const int why = errno ? errno : EIO;
    if (writeError_.empty()) writeError_ = "cannot write trace " + fileName_ + ": " + std::strerror(why);
    file_ = nullptr;
}

bool Trace::finishFile() {
    if (file_ && (std::fflush(file_) != 0 || std::ferror(file_))) failed();
    file_ = nullptr;
    return !writeFailed();
}

TraceJson settingJson(const SettingValue& value) {
    if (const int* i = std::get_if<int>(&value)) return *i;
    float f = std::get<float>(value);
    if (!std::isfinite(f)) return nullptr;
    return shortestRealForJson(f);
}

}  // namespace sd::headless
