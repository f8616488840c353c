// The headless trace: one JSON object a line (NDJSON), each with "t" (unscaled seconds
// since start), "frame" and "kind", then the fields of that kind. Lines go to a file, to
// memory, or both.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/World.h"

namespace sd::headless {

// Keeps its keys in insertion order, so every line starts with t, frame, kind.
using TraceJson = nlohmann::ordered_json;

class Trace {
public:
    // Until a clock is given (before the world exists), events carry t 0 and frame 0.
    void setClock(const Clock* clock) { clock_ = clock; }
    // Not owned; flushed after every line so a killed run keeps what it traced.
    void setFile(std::FILE* file) { file_ = file; }
    void setKeepLines(bool keep) { keep_ = keep; }

    // `fields` is an object (or null for none).
    void emit(const std::string& kind, const TraceJson& fields = nullptr);
    void error(const std::string& text) { emit("error", {{"text", text}}); }

    const std::vector<std::string>& lines() const { return lines_; }
    bool errorWritten() const { return errors_ > 0; }
    std::size_t errorCount() const { return errors_; }

private:
    const Clock* clock_ = nullptr;
    std::FILE* file_ = nullptr;
    bool keep_ = false;
    std::vector<std::string> lines_;
    std::size_t errors_ = 0;
};

// A setting or a float field as a JSON number that reads back as the same float.
TraceJson settingJson(const SettingValue& value);

}  // namespace sd::headless
