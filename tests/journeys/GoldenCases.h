// The seeded journeys whose whole traces are kept in golden/: the test compares them line
// for line, bench/journey_poses also hashes every pose along them.
#pragma once

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Settings.h"

namespace sd::headless {

struct GoldenCase {
    const char* name;  // the script NAME.script beside this file, the recording golden/NAME.ndjson
    std::uint64_t seed;
    std::map<std::string, SettingValue> settings;
};

inline const GoldenCase kGoldenCases[] = {
    {"career", 11, {}},
    {"upgrades", 3, {{"character", 1}, {"player", 5}, {"level", 3}, {"coins", 1000}}},
};

inline std::string readJourneyFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

}  // namespace sd::headless
