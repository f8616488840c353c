// The headless trace: one JSON object a line (NDJSON), each with "t" (unscaled seconds
// since start), "frame" and "kind", then the fields of that kind. Lines go to a file, to
// memory, or both.
#pragma once

#include <cstdio>
#include <map>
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
    bool errorWritten() const { return count("error") > 0; }
    // Events of this kind written so far, kept or not.
    std::size_t count(const std::string& kind) const {
        auto it = counts_.find(kind);
        return it == counts_.end() ? 0 : it->second;
    }

private:
    const Clock* clock_ = nullptr;
    std::FILE* file_ = nullptr;
    bool keep_ = false;
    std::vector<std::string> lines_;
    std::map<std::string, std::size_t> counts_;
};

// A setting or a float field as a JSON number that reads back as the same float.
TraceJson settingJson(const SettingValue& value);

}  // namespace sd::headless
