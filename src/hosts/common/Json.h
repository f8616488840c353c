// The one JSON library of every host and tool (nlohmann's): the settings text, the
// headless trace, the page's queries and the window's analytics lines.
//
// Writing goes through jsonText(), which writes a byte that is not UTF-8 as U+FFFD: the
// library's own default stops the program on one, and a game text or a page's argument
// must never do that. The browser build has no exceptions, so nothing here may reach a
// call that throws (at() on a missing key, a get<> of the wrong type, parse() without
// allow_exceptions = false).
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace sd {

using Json = nlohmann::json;

template <class J>
std::string jsonText(const J& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace sd
