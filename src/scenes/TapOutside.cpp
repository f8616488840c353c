/*
 * Turns a press outside the card into a call of its back button's own handler.
 */
#include "scenes/TapOutside.h"

#include "engine/World.h"

namespace sd::content {

void TapOutside::onTick() {
    World& w = world();
    const Widget* card = object().widget();
    if (!back || !card || !w.tapWentDown() || card->rect.contains(w.input().pressPosition())) return;
    const Widget* b = back->widget();
    // The handler may hold a bare pointer to its target, so the target must still be alive.
    if (!b || !World::shown(*back) || !b->button.interactable || !b->button.onClick || !alive(b->button.target)) return;
    b->button.onClick();
}

}  // namespace sd::content
