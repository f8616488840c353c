// The headless trace: one JSON object a line (NDJSON), each with "t" (unscaled seconds
// since start), "frame" and "kind", then the fields of that kind. Lines go to a file, to
// memory, or both.
//
// Only the JSON library's declarations are included here; code that builds or reads the
// fields includes <nlohmann/json.hpp> itself.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Settings.h"

namespace sd {
struct Clock;
}

namespace sd::headless {

// Keeps its keys in insertion order, so every line starts with t, frame, kind.
using TraceJson = nlohmann::ordered_json;

class Trace {
public:
    // Until a clock is given (before the world exists), events carry t 0 and frame 0.
    void setClock(const Clock* clock) { clock_ = clock; }
    // Not owned; flushed after every line so a killed run keeps what it traced. `name`
    // says in messages which file it is.
    void setFile(std::FILE* file, std::string name = {});
    void setKeepLines(bool keep) { keep_ = keep; }

    void emit(const std::string& kind);
    // `fields` is an object.
    void emit(const std::string& kind, const TraceJson& fields);
    // As emit(kind, fields()), calling `fields` only when the line goes somewhere: a bulk
    // run that keeps no trace still counts its events but builds no JSON.
    template <class Fields>
    void emitWith(const std::string& kind, Fields&& fields) {
        if (recording())
            emit(kind, fields());
        else
            ++counts_[kind];
    }
    void error(const std::string& text);

    // A line goes to a file or to memory.
    bool recording() const { return keep_ || file_; }
    // The text of the first and of the latest error event, kept or not.
    const std::string& firstError() const { return firstError_; }
    const std::string& lastError() const { return lastError_; }

    const std::vector<std::string>& lines() const { return lines_; }
    bool errorWritten() const { return count("error") > 0; }
    // Events of this kind written so far, kept or not.
    std::size_t count(const std::string& kind) const {
        auto it = counts_.find(kind);
        return it == counts_.end() ? 0 : it->second;
    }

    // A line could not be written to the file (a full disk, a closed pipe): from then on
    // nothing more goes to it, and this says why in one line.
    bool writeFailed() const { return !writeError_.empty(); }
    const std::string& writeError() const { return writeError_; }
    // Flushes the file one last time and lets it go (the caller closes a file it opened);
    // false when that, or any earlier write, failed.
    bool finishFile();

private:
    void failed();

    const Clock* clock_ = nullptr;
    std::FILE* file_ = nullptr;
    std::string fileName_;
    std::string writeError_;
    std::string firstError_;
    std::string lastError_;
    bool keep_ = false;
    std::vector<std::string> lines_;
    std::map<std::string, std::size_t> counts_;
};

// A setting or a float field as a JSON number that reads back as the same float.
TraceJson settingJson(const SettingValue& value);

}  // namespace sd::headless
