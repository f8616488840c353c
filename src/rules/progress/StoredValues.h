// The stored progress as the rules may read it: for each number the rules compute with, the
// range its values can take in play, and what a value outside it is read as.
//
// Stored settings outlive the build that wrote them and can be edited by hand (a settings
// file, the browser's storage), so a read must never take a value the rules cannot hold: a
// level of fifty million overflows the coin count, a price counter of 0 makes every
// purchase free, an opponent health of 0 divides the health bar by zero. Every value inside
// a range reads as stored; outside it, the nearest end of the range (or, for a flag, the
// default) is used, one log line says so, and the store is given the value used, so that
// the next save mends the file.
//
// The ends are far beyond anything play can reach (a level a minute for a lifetime stays
// under a million) and near enough to each other that every sum and product the rules form
// from them fits an int.
#pragma once

#include <cstdint>

namespace sd {

class Settings;
class Log;

struct StoredInt {
    const char* key;
    int defaultValue;
    int lowest;
    int highest;
    // Outside the range: true, the nearer end; false, the default (a status read as 0 or 1).
    bool clampOutside = true;
};

struct StoredReal {
    const char* key;
    float defaultValue;
    float lowest;
    float highest;
};

namespace stored {

inline constexpr int kMaxLevel = 1'000'000;
// Full health and slap power: 100 and 25 at first; a purchase adds 20 or 15. Below those
// first values they read as stored, down to what still lets a match end: a health of 1,
// and a slap power whose fifth, the damage step of the meter, is at least 1.
inline constexpr int kMaxStat = 100'000'000;
inline constexpr int kLeastHealth = 1;
inline constexpr int kLeastSlapPower = 5;
// The n-th purchase costs 50 x n coins.
inline constexpr int kMaxCounter = 10'000'000;
inline constexpr int kLastChampionshipMatch = 11;
inline constexpr float kFirstHandSpeed = 250.0f;
inline constexpr float kHandSpeedStep = 25.0f;  // meter units per second, per completed level

inline constexpr StoredInt kLevel{"level", 1, 1, kMaxLevel};
inline constexpr StoredInt kChampionship{"levelchampionship", 1, 1, kLastChampionshipMatch};
inline constexpr StoredInt kCoins{"coins", 0, 0, 2'147'483'647};
inline constexpr StoredInt kPlayerHealth{"playerhealth", 100, kLeastHealth, kMaxStat};
inline constexpr StoredInt kSlapStrength{"playerslapstrength", 25, kLeastSlapPower, kMaxStat};
inline constexpr StoredInt kPreviousHealth{"previoushealth", 100, kLeastHealth, kMaxStat};
inline constexpr StoredInt kPreviousSlap{"previousslappower", 25, kLeastSlapPower, kMaxStat};
// 100 on a first level, else slap power + full health + 5 x level.
inline constexpr StoredInt kLastEnemyHealth{"lastenemyhealth", 100, kLeastHealth, 2 * kMaxStat + 5 * kMaxLevel};
inline constexpr StoredInt kReplay{"replay", 0, 0, 1, false};
inline constexpr StoredInt kHealthCounter{"healthcounter", 1, 1, kMaxCounter};
inline constexpr StoredInt kSlapCounter{"slapcounter", 1, 1, kMaxCounter};
inline constexpr StoredReal kHandSpeed{"handspeed", kFirstHandSpeed, kFirstHandSpeed,
                                       kFirstHandSpeed + kHandSpeedStep * (kMaxLevel - 1)};

// Stored keys the rules read as stored, with no range to keep.
inline constexpr const char* kEnv = "env";
inline constexpr const char* kEnemyNumber = "enemynumber";
inline constexpr const char* kPlayer = "player";
inline constexpr const char* kCharacter = "character";
inline constexpr const char* kCareer = "career";
inline constexpr const char* kFailed = "failed";
inline constexpr const char* kResume = "resume";
inline constexpr const char* kHealthCost = "healthcost";
inline constexpr const char* kSlapCost = "slapcost";
inline constexpr const char* kSound = "sound";      // read and written by the sound components
inline constexpr const char* kVibrate = "vibrate";  // read by the slap triggers

inline constexpr StoredInt kIntRules[] = {kLevel,         kChampionship, kCoins,       kPlayerHealth,
                                          kSlapStrength,  kPreviousHealth, kPreviousSlap, kLastEnemyHealth,
                                          kReplay,        kHealthCounter, kSlapCounter};

// Every key the rules store: the 23 of the progress.
inline constexpr const char* kRuleKeys[] = {
    kLevel.key,       kChampionship.key, kCoins.key,         kPlayerHealth.key,   kSlapStrength.key, kPreviousHealth.key,
    kPreviousSlap.key, kLastEnemyHealth.key, kReplay.key,    kEnv,                kEnemyNumber,      kPlayer,
    kCharacter,       kCareer,           kFailed,            kResume,             kHandSpeed.key,    kHealthCounter.key,
    kSlapCounter.key, kHealthCost,       kSlapCost,          kSound,              kVibrate,
};

}  // namespace stored

// The stored value under the rule's key as the rules may use it (see the top of this file).
int readStored(Settings& settings, Log& log, const StoredInt& rule);
float readStored(Settings& settings, Log& log, const StoredReal& rule);

// A coin balance after adding `amount`: never below 0, never past the largest int.
int addCoins(int balance, std::int64_t amount);

}  // namespace sd
