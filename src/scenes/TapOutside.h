// Scene glue for a card that a tap beside it closes: a tap (a press that meets no button)
// outside the card, while the card is shown, presses the card's back button, so it goes
// through the same operation and the same guards as a press on that button.
//
// Hooks: onTick, while the card is shown.
#pragma once

#include "engine/Component.h"
#include "engine/SceneObject.h"

namespace sd::content {

class TapOutside : public Component {
public:
    SceneObject* back = nullptr;

    void onTick() override;
};

}  // namespace sd::content
