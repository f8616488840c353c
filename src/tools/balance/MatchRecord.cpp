/*
 * Builds a match's CSV row by appending its fields one after another to a single string. The order
 * of the calls in csvRow must match the names in the header text, so a column is added in both
 * places. Free text is cleaned on the way in instead of being quoted.
 */
#include "tools/balance/MatchRecord.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <type_traits>

namespace sd::balance {

const char* const kMatchesCsvHeader =
    "career,seed,skill,policy,level,attempt,winner,slaps,match_seconds,coins_before,coins_after,health,slap_power,"
    "ads_watched,first,opponent_health,band0,band1,band2,band3,band4,band5,point,end";

namespace {

void appendReal(std::string& out, double v, std::chars_format format, int precision = -1) {
    char buf[64];
    auto res = precision < 0 ? std::to_chars(buf, buf + sizeof buf, v, format)
                             : std::to_chars(buf, buf + sizeof buf, v, format, precision);
    out.append(buf, res.ptr);
}

// Commas, quotes and control characters become spaces: a field needs no quoting then.
std::string csvSafe(std::string_view text) {
    std::string out(text);
    // The cast matters where char is signed: bytes of 128 and up would count as negative and be
    // blanked as control characters.
    for (char& c : out)
        if (c == ',' || c == '"' || static_cast<unsigned char>(c) < 0x20) c = ' ';
    return out;
}

}  // namespace

std::string csvRow(const MatchRecord& r) {
    std::string s;
    s.reserve(96);
    // The comma depends on the row being non-empty, so the first field must write something; the
    // career's number does.
    auto field = [&s](const auto& v) {
        if (!s.empty()) s.push_back(',');
        if constexpr (std::is_convertible_v<decltype(v), std::string_view>)
            s.append(v);
        else
            s.append(std::to_string(v));
    };
    field(r.career);
    field(r.seed);
    // Reals write their own comma and skip `field`, whose std::to_string would print six decimals.
    s.push_back(',');
    appendReal(s, r.skill, std::chars_format::general);
    field(policyName(r.policy));
    field(r.level);
    field(r.attempt);
    field(!r.finished ? "none" : r.playerWon ? "player" : "enemy");
    field(r.slaps);
    // Adding 0.0 turns the negative zero that rounding can leave into plain zero.
    s.push_back(',');
    // Rounded first, so that -0.004 cannot print as "-0.00".
    appendReal(s, std::round(r.matchSeconds * 100.0) / 100.0 + 0.0, std::chars_format::fixed, 2);
    field(r.coinsBefore);
    field(r.coinsAfter);
    field(r.health);
    field(r.slapPower);
    field(r.adsWatched);
    field(r.playerFirst ? "player" : "enemy");
    field(r.opponentHealth);
    for (int n : r.slapsByBand) field(n);
    // Neither may hold a comma, a quote or a line end: the reader splits on commas.
    field(csvSafe(r.point));
    field(csvSafe(r.end));
    return s;
}

}  // namespace sd::balance
