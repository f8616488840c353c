// Stand-in screens for tests of what the pointer and the focus can reach: a canvas,
// buttons placed by their centre in the reference frame, and images that cover them.
#pragma once

#include <functional>
#include <string>

#include "engine/Lifeline.h"
#include "engine/World.h"

namespace sd::test {

inline SceneObject& canvas(World& w, const std::string& name = "canvas", int order = 0) {
    SceneObject& c = w.create(name);
    Widget& wd = c.addWidget();
    wd.hasCanvas = true;
    wd.canvas.order = order;
    return c;
}

// An image whose centre is (x, y) in the reference frame, `w` by `h`.
inline SceneObject& image(World& world, SceneObject& parent, const std::string& name, float x, float y, float w,
                          float h) {
    SceneObject& o = world.create(name, &parent);
    Widget& wd = o.addWidget();
    wd.anchorMin = wd.anchorMax = {0.0f, 0.0f};
    wd.size = {w, h};
    wd.hasImage = true;
    o.localPosition = {x, y, 0.0f};
    return o;
}

// A shade over the whole frame.
inline SceneObject& shade(World& world, SceneObject& parent, const std::string& name) {
    return image(world, parent, name, kReferenceWidth / 2, kReferenceHeight / 2, kReferenceWidth, kReferenceHeight);
}

inline SceneObject& button(World& world, SceneObject& parent, const std::string& name, const std::string& action,
                           float x, float y, Lifeline life, std::function<void()> onClick, float w = 200.0f,
                           float h = 100.0f) {
    SceneObject& o = image(world, parent, name, x, y, w, h);
    o.widget()->hasButton = true;
    o.widget()->button.bind(action, std::move(life), std::move(onClick));
    return o;
}

}  // namespace sd::test
