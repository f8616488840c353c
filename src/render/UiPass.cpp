#include "render/UiPass.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"
#include "render/MeterArt.h"
#include "render/Painter.h"
#include "render/Sprites.h"

namespace sd::render {

namespace {
constexpr float kPressedScale = 0.94f;
constexpr float kSceneDimAlpha = 0.35f;

bool hasCanvasAncestor(const SceneObject& o) {
    for (const SceneObject* p = o.parent(); p; p = p->parent())
        if (p->widget() && p->widget()->hasCanvas) return true;
    return false;
}

// Two strokes, dark outside light, so the ring shows on any colour; it stands clear of
// the button by its own width.
void drawFocusRing(const Widget& w, Painter& p) {
    constexpr float kWidth = 10.0f;
    const Rect r = w.rect;
    const float gap = kWidth * 1.5f;
    const Rect outer{r.x - gap - kWidth, r.y - gap - kWidth, r.w + 2 * (gap + kWidth), r.h + 2 * (gap + kWidth)};
    const Rect inner{r.x - gap, r.y - gap, r.w + 2 * gap, r.h + 2 * gap};
    const float radius = w.image.cornerRadius + gap;
    p.roundRectOutline(outer, radius + kWidth, kWidth, {0.05f, 0.03f, 0.1f, 0.9f});
    p.roundRectOutline(inner, radius, kWidth, {1.0f, 0.95f, 0.55f, 1.0f});
}

// `raised` gives a plain panel its lighter top edge; a shade over the screen has none.
void drawImage(const ImagePart& img, Rect r, Painter& p, bool raised = true) {
    float fill = img.fillAmount();
    if (fill <= 0.0f || r.w <= 0.0f || r.h <= 0.0f) return;
    bool partial = img.fillMethod != FillMethod::None && fill < 1.0f;
    bool known = !img.sprite.id.empty() && knownSprite(img.sprite.id);
    if (partial && img.fillMethod == FillMethod::Radial) {
        // A clockwise wipe from the top, clipped to the image.
        p.pushClip(r);
        float radius = std::sqrt(r.w * r.w + r.h * r.h) * 0.5f;
        if (known) {
            p.push();
            p.multiplyTint({1, 1, 1, 0.25f});
            drawSprite(p, img.sprite.id, r, img.color, img.outline);
            p.pop();
        }
        Color c = img.color;
        if (known) c.a *= 0.55f;
        p.pie(r.center(), radius, -kPi / 2, -kPi / 2 + 2 * kPi * fill, c);
        p.popClip();
        return;
    }
    bool clipped = partial && (img.fillMethod == FillMethod::Horizontal || img.fillMethod == FillMethod::Vertical);
    if (clipped) {
        if (img.fillMethod == FillMethod::Horizontal) p.pushClip({r.x, r.y, r.w * fill, r.h});
        else p.pushClip({r.x, r.y + r.h * (1.0f - fill), r.w, r.h * fill});
    }
    if (!(known && drawSprite(p, img.sprite.id, r, img.color, img.outline))) {
        if (img.color.a > 0.0f) {
            // A hint of depth on plain panels: a lighter top edge.
            p.roundRect(r, img.cornerRadius, img.color);
            if (raised && r.h > 24.0f && img.color.a > 0.5f) {
                float band = std::min(r.h * 0.5f, 40.0f);
                p.pushClip({r.x, r.y, r.w, band});
                p.roundRect(r, img.cornerRadius, withAlpha(Color{1, 1, 1, 1}, 0.08f * img.color.a));
                p.popClip();
            }
        }
    }
    if (img.outline.a > 0.0f) p.roundRectOutline(r, img.cornerRadius, std::max(3.0f, std::min(r.w, r.h) * 0.04f), img.outline);
    if (clipped) p.popClip();
}
}  // namespace

void UiPass::draw(World& world, Painter& painter) {
    stats_ = {};
    patternedMeter_ = world.presentation().patternedMeter;
    reducedMotion_ = world.presentation().reducedMotion;
    reading_ = world.presentation().meterReading ? &*world.presentation().meterReading : nullptr;
    readingMarker_ = reading_ ? world.find(reading_->marker) : nullptr;
    world.layoutWidgets();
    std::vector<const SceneObject*> roots;
    for (SceneObject* o : world.objects()) {
        const Widget* w = o->widget();
        if (w && w->hasCanvas && o->activeInHierarchy() && !hasCanvasAncestor(*o)) roots.push_back(o);
    }
    stableSortObjects(roots, [](const SceneObject* a, const SceneObject* b) {
        return a->widget()->canvas.order < b->widget()->canvas.order;
    });
    bool dimmed = false;
    for (const SceneObject* root : roots) {
        if (root->widget()->canvas.mode == CanvasMode::Camera && !dimmed) {
            painter.rect(painter.area(), {0.0f, 0.0f, 0.03f, kSceneDimAlpha});
            dimmed = true;
        }
        ++stats_.canvases;
        drawTree(*root, painter);
    }
}

void UiPass::drawTree(const SceneObject& o, Painter& painter) {
    if (!o.activeSelf()) {
        // The meter bar hides at a read; the reading stands in its place a moment.
        if (reading_ && o.id() == reading_->bar && readingMarker_ && readingMarker_->widget() && o.widget())
            drawMeterReading(painter, o.widget()->rect, readingMarker_->widget()->rect, reading_->x,
                             reading_->strength, reading_->age, patternedMeter_, reducedMotion_);
        return;
    }
    const Widget* w = o.widget();
    painter.push();
    if (w) {
        if (w->hasButton) {
            if (!w->button.interactable) {
                painter.multiplyTint({0.62f, 0.62f, 0.66f, 0.8f});
                painter.desaturate(0.85f);
            } else if (w->button.pressed) {
                painter.scaleAbout(w->rect.center(), kPressedScale);
                painter.multiplyTint({0.82f, 0.82f, 0.82f, 1.0f});
            }
        }
        drawWidget(*w, painter);
    }
    for (const SceneObject* child : o.children()) drawTree(*child, painter);
    if (w && w->hasButton && w->button.focused) drawFocusRing(*w, painter);
    painter.pop();
}

void UiPass::drawWidget(const Widget& w, Painter& painter) {
    ++stats_.widgets;
    if (w.hasImage && patternedMeter_ && w.image.sprite.id == "meter/bar") {
        ImagePart patterned = w.image;
        patterned.sprite.id = kPatternedMeterSprite;
        drawImage(patterned, w.rect, painter);
    } else if (w.hasImage) {
        drawImage(w.image, w.rect, painter, !w.fillsScreen);
    }
    if (w.hasText && !w.text.text.empty()) {
        TextStyle st;
        st.size = w.text.fontSize;
        st.color = w.text.color;
        st.align = w.text.align;
        // Right to left a text keeps to the side it starts from, as the layout is mirrored.
        if (painter.rightToLeft() && st.align != TextAlign::Center)
            st.align = st.align == TextAlign::Left ? TextAlign::Right : TextAlign::Left;
        st.outline = w.text.outline ? 0.1f : 0.0f;
        st.outlineColor = {0.06f, 0.05f, 0.1f, w.text.color.a};
        painter.text(w.text.verbatim ? std::string_view(w.text.text) : painter.translated(w.text.text, w.text.context),
                     w.rect, st);
    }
}

}  // namespace sd::render
