/*
 * Turns ad events and formats into fixed text; neither switch has a default, so a compiler that
 * checks enum switches can point out an enumerator without a case, and a value outside the enum
 * reads as "?".
 */
#include "engine/Services.h"

namespace sd {

const char* adEventName(AdEvent e) {
    switch (e) {
        case AdEvent::Loaded: return "Loaded";
        case AdEvent::FailedToLoad: return "FailedToLoad";
        case AdEvent::Opening: return "Opening";
        case AdEvent::FailedToShow: return "FailedToShow";
        case AdEvent::EarnedReward: return "EarnedReward";
        case AdEvent::Closed: return "Closed";
        case AdEvent::LeftApplication: return "LeftApplication";
    }
    return "?";
}

const char* adFormatName(AdFormat f) {
    switch (f) {
        case AdFormat::Banner: return "banner";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
    }
    return "?";
}

}  // namespace sd
