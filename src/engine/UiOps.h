// Small null-safe helpers for the game's UI fields, which are scene objects carrying a
// widget. A missing element is a scene-data fault: the helpers do nothing rather than crash.
#pragma once

#include <string>

#include "engine/SceneObject.h"

namespace sd::widgets {

inline void setShown(SceneObject* o, bool shown) {
    if (o) o->setActive(shown);
}
inline void show(SceneObject* o) { setShown(o, true); }
inline void hide(SceneObject* o) { setShown(o, false); }
inline bool isShown(const SceneObject* o) { return o && o->activeInHierarchy(); }

inline void setText(SceneObject* o, const std::string& text) {
    if (o && o->widget()) o->widget()->text.text = text;
}
inline std::string text(const SceneObject* o) {
    return (o && o->widget()) ? o->widget()->text.text : std::string();
}
inline void setSprite(SceneObject* o, const Sprite& sprite) {
    if (o && o->widget()) o->widget()->image.sprite = sprite;
}
inline Sprite sprite(const SceneObject* o) {
    return (o && o->widget()) ? o->widget()->image.sprite : Sprite{};
}
inline void setFill(SceneObject* o, float amount) {
    if (o && o->widget()) o->widget()->image.setFillAmount(amount);
}
inline float fill(const SceneObject* o) {
    return (o && o->widget()) ? o->widget()->image.fillAmount() : 0.0f;
}
inline void setInteractable(SceneObject* o, bool on) {
    if (o && o->widget()) o->widget()->button.interactable = on;
}
inline bool interactable(const SceneObject* o) {
    return o && o->widget() && o->widget()->button.interactable;
}
inline void setCanvasMode(SceneObject* o, CanvasMode mode) {
    if (o && o->widget()) o->widget()->canvas.mode = mode;
}
// A figure beside a coin picture (sprite "icon/coin") is an amount of coins.
inline bool besideCoin(const SceneObject& text) {
    const SceneObject* row = text.parent();
    if (!row) return false;
    for (const SceneObject* c : row->children())
        if (c != &text && c->widget() && c->widget()->hasImage && c->widget()->image.sprite.id == "icon/coin") return true;
    return false;
}

}  // namespace sd::widgets
