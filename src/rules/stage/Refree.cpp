/*
 * Registers the referee in its world's slot and, on a repeating timer, switches the animator
 * between its clap and idle parameters through calls registered by name.
 */
#include "rules/stage/Refree.h"

namespace sd {

Refree::Refree() {
    registerCall("playclap", [this] { playclap(); });
    registerCall("reset", [this] { reset(); });
}

Refree::~Refree() {
    // A newer referee may hold the slot by now, so an older one must not clear it.
    if (attached() && refree(world()) == this) refree(world()) = nullptr;
}

void Refree::onCreate() {
    refree(world()) = this;
    animator_ = object().animator();
}

void Refree::onBegin() { invokeRepeating("playclap", kFirstClapSeconds, kClapPeriodSeconds); }

void Refree::playclap() {
    if (!playAnimations) return;
    if (animator_) {
        animator_->setInteger("clap", 1);
        animator_->setInteger("idle", kParameterOff);
    }
    invoke("reset", kClapLengthSeconds);
}

void Refree::reset() {
    if (!animator_) return;
    animator_->setInteger("clap", kParameterOff);
    animator_->setInteger("idle", 1);
}

}  // namespace sd
