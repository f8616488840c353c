// A token that says whether its owner still lives. Callbacks, bound button actions and
// subscriptions hold the weak side, so they are never delivered to a destroyed component.
#pragma once

#include <memory>

namespace sd {

using Lifeline = std::weak_ptr<const bool>;

class LifelineOwner {
public:
    Lifeline lifeline() const { return alive_; }

private:
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

inline bool alive(const Lifeline& l) { return !l.expired(); }

}  // namespace sd
