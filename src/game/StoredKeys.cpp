/*
 * Accepts a key only on an exact, case-sensitive match with the rules' list or with one of four
 * settings keys.
 */
#include "game/StoredKeys.h"

#include "game/Comfort.h"
#include "game/MeterAids.h"
#include "engine/Languages.h"
#include "rules/progress/StoredValues.h"

namespace sd {

bool isStoredKey(const std::string& key) {
    for (const char* k : stored::kRuleKeys)
        if (key == k) return true;
    return key == kReducedMotionKey || key == kHighContrastMeterKey || key == kMeterToneKey || key == kLanguageKey;
}

}  // namespace sd
