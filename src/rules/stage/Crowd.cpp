/*
 * Steers the crowd's animator through integer parameters, where 0 marks the chosen animation: a
 * random one at the start, then victory on a cheer.
 */
#include "rules/stage/Crowd.h"

#include "engine/World.h"

namespace sd {

namespace {
// Index = the integer drawn at the start of a match.
constexpr const char* kAnimations[] = {"clap", "waving", "victory", "cheering", "idle"};
// Must match the length of kAnimations, since the number drawn indexes that list directly.
constexpr int kAnimationCount = 5;
}  // namespace

Crowd::~Crowd() {
    if (attached() && crowd(world()) == this) crowd(world()) = nullptr;
}

void Crowd::onBegin() {
    crowd(world()) = this;
    animator_ = object().animator();
    setrandomanimationatStart();
}

void Crowd::setrandomanimationatStart() {
    int r = world().random().range(0, kAnimationCount);
    if (animator_) animator_->setInteger(kAnimations[r], 0);
}

void Crowd::makecrowdCheers() {
    if (!animator_) return;
    // The other four are switched off because any of them may be the one drawn at the start;
    // victory alone is left at 0.
    animator_->setInteger("cheering", kParameterOff);
    animator_->setInteger("victory", 0);
    animator_->setInteger("clap", kParameterOff);
    animator_->setInteger("idle", kParameterOff);
    animator_->setInteger("waving", kParameterOff);
}

}  // namespace sd
