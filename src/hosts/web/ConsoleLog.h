// The text log in the browser: one console line per log line.
#pragma once

#include <string>

#include "engine/Services.h"

namespace sd::web {

class ConsoleLog : public Log {
public:
    void write(const std::string& line) override;
};

}  // namespace sd::web
