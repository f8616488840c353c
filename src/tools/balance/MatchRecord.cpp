#include "tools/balance/MatchRecord.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <type_traits>

namespace sd::balance {

const char* const kMatchesCsvHeader =
    "career,seed,skill,policy,level,attempt,winner,slaps,match_seconds,coins_before,coins_after,health,slap_power,"
    "ads_watched";

namespace {

void appendReal(std::string& out, double v, std::chars_format format, int precision = -1) {
    char buf[64];
    auto res = precision < 0 ? std::to_chars(buf, buf + sizeof buf, v, format)
                             : std::to_chars(buf, buf + sizeof buf, v, format, precision);
    out.append(buf, res.ptr);
}

}  // namespace

std::string csvRow(const MatchRecord& r) {
    std::string s;
    s.reserve(96);
    auto field = [&s](const auto& v) {
        if (!s.empty()) s.push_back(',');
        if constexpr (std::is_convertible_v<decltype(v), std::string_view>)
            s.append(v);
        else
            s.append(std::to_string(v));
    };
    field(r.career);
    field(r.seed);
    s.push_back(',');
    appendReal(s, r.skill, std::chars_format::general);
    field(policyName(r.policy));
    field(r.level);
    field(r.attempt);
    field(r.playerWon ? "player" : "enemy");
    field(r.slaps);
    s.push_back(',');
    // Rounded first, so that -0.004 cannot print as "-0.00".
    appendReal(s, std::round(r.matchSeconds * 100.0) / 100.0 + 0.0, std::chars_format::fixed, 2);
    field(r.coinsBefore);
    field(r.coinsAfter);
    field(r.health);
    field(r.slapPower);
    field(r.adsWatched);
    return s;
}

}  // namespace sd::balance
