#include "backends/headless/Trace.h"

#include <cmath>

#include "platform/FileSettings.h"

namespace sd::headless {

void Trace::emit(const std::string& kind, const TraceJson& fields) {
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
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (file_) {
        std::fputs(text.c_str(), file_);
        std::fputc('\n', file_);
        std::fflush(file_);
    }
    if (keep_) lines_.push_back(std::move(text));
}

TraceJson settingJson(const SettingValue& value) {
    if (const int* i = std::get_if<int>(&value)) return *i;
    float f = std::get<float>(value);
    if (!std::isfinite(f)) return nullptr;
    return shortestRealForJson(f);
}

}  // namespace sd::headless
