/*
 * Answers what a press would meet by asking the world's hit test about points on the laid-out
 * screen. Buttons are tested at their centres, then sorted into rows or narrowed to the panel
 * drawn on top; free spots are found by trying points in a fixed order. The functions that take a
 * world lay out its widgets first, because the rectangles they read must be current.
 * onTopmostPanel takes only a list and reads the hierarchy, so it needs no layout.
 */
#include "engine/Reach.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"

namespace sd {

namespace {

// The button a press at this point lands on (the laid-out model), or nullptr.
SceneObject* buttonHit(const World& world, Vec2 point) {
    // A hit on a label inside a button counts for that button. The climb stops at the nearest one,
    // even if it is not interactable.
    for (SceneObject* o = world.hitAt(point); o; o = o->parent())
        if (o->widget() && o->widget()->hasButton) return o;
    return nullptr;
}

bool pressable(const World& world, SceneObject& o) {
    const Widget* w = o.widget();
    if (!w || !w->hasButton || o.destroyPending() || !World::shown(o)) return false;
    const ButtonPart& b = w->button;
    // The hit test must come back to this very button, so one covered at its centre, or with
    // another button there, fails.
    return b.interactable && b.onClick && alive(b.target) && buttonHit(world, w->rect.center()) == &o;
}

// The middle of the screen first, then (with `grid`) a grid over the reference frame.
template <class Accept>
std::optional<Vec2> findSpot(World& world, bool grid, Accept accept) {
    world.layoutWidgets();
    static const Vec2 kFirst[] = {{0.5f, 0.5f}, {0.5f, 0.4f}, {0.5f, 0.6f}, {0.3f, 0.5f}, {0.7f, 0.5f}};
    for (Vec2 f : kFirst) {
        const Vec2 p{f.x * kReferenceWidth, f.y * kReferenceHeight};
        if (accept(p)) return p;
    }
    if (!grid) return std::nullopt;
    // Inner crossings only, 8 across and 15 down, so no point lies on the frame's edge.
    for (int gy = 1; gy < 16; ++gy)
        for (int gx = 1; gx < 9; ++gx) {
            const Vec2 p{static_cast<float>(gx) * kReferenceWidth / 9.0f, static_cast<float>(gy) * kReferenceHeight / 16.0f};
            if (accept(p)) return p;
        }
    return std::nullopt;
}

}  // namespace

std::vector<SceneObject*> reachableButtons(World& world) {
    world.layoutWidgets();
    std::vector<SceneObject*> found;
    for (SceneObject* o : world.objects())
        if (pressable(world, *o)) found.push_back(o);
    auto centre = [](const SceneObject* o) { return o->widget()->rect.center(); };
    stableSortObjects(found.begin(), found.end(), [](const SceneObject* a, const SceneObject* b) {
        return a->widget()->rect.center().y < b->widget()->rect.center().y;
    });
    // Rows: a button whose centre lies within half a height of the row's first one joins it.
    std::size_t rowStart = 0;
    // The list is already sorted by height, so a row is one unbroken run. The extra pass at i ==
    // found.size() closes the last row.
    for (std::size_t i = 1; i <= found.size(); ++i) {
        bool sameRow = false;
        if (i < found.size()) {
            const Rect& first = found[rowStart]->widget()->rect;
            const Rect& next = found[i]->widget()->rect;
            // Measured from the row's first button, not the previous one, so a slanting line
            // cannot drift into one row. With heights 40 and 30, centres 12 apart share a row (12
            // < 15), and centres 15 apart do not.
            sameRow = std::fabs(centre(found[i]).y - centre(found[rowStart]).y) < 0.5f * std::min(first.h, next.h);
        }
        if (sameRow) continue;
        stableSortObjects(found.begin() + static_cast<std::ptrdiff_t>(rowStart),
                          found.begin() + static_cast<std::ptrdiff_t>(i), [](const SceneObject* a, const SceneObject* b) {
                              return a->widget()->rect.center().x < b->widget()->rect.center().x;
                          });
        rowStart = i;
    }
    return found;
}

std::vector<SceneObject*> onTopmostPanel(const std::vector<SceneObject*>& buttons) {
    // Where a button's panel stands in the drawing: its canvas's order, then its place
    // among the canvas's children.
    struct Depth {
        int order;
        std::size_t place;
        const SceneObject* panel;
        bool above(const Depth& o) const { return order != o.order ? order > o.order : place > o.place; }
    };
    // Buttons standing loose on a canvas (corner buttons) share its bottom layer.
    auto depthOf = [](const SceneObject* b) {
        // Climbs to the element directly under the root, which is taken as the canvas.
        const SceneObject* panel = b;
        while (panel->parent() && panel->parent()->parent()) panel = panel->parent();
        const SceneObject* root = panel->parent() ? panel->parent() : panel;
        const int order = root->widget() ? root->widget()->canvas.order : 0;
        // Loose buttons get the root as their panel, so they compare as one group.
        if (panel == b) return Depth{order, 0, root};
        const auto& siblings = root->children();
        const auto place = static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), panel) - siblings.begin());
        // The added 1 keeps even the first child above the loose buttons' place 0.
        return Depth{order, place + 1, panel};
    };
    std::vector<SceneObject*> top;
    std::optional<Depth> best;
    for (SceneObject* b : buttons) {
        const Depth d = depthOf(b);
        // Buttons of the best panel are gathered, and a higher panel starts the list afresh. On a
        // full tie the panel met first stays.
        if (best && d.panel == best->panel) {
            top.push_back(b);
        } else if (!best || d.above(*best)) {
            best = d;
            top = {b};
        }
    }
    return top;
}

bool reachable(World& world, const SceneObject& button) {
    world.layoutWidgets();
    return pressable(world, const_cast<SceneObject&>(button));
}

std::optional<Vec2> spotWithoutButton(World& world) {
    return findSpot(world, true, [&](Vec2 p) { return buttonHit(world, p) == nullptr; });
}

bool sceneOpen(World& world) {
    // No grid here: a free spot near an edge would not show that the middle is open.
    return findSpot(world, false, [&](Vec2 p) { return world.hitAt(p) == nullptr; }).has_value();
}

}  // namespace sd
