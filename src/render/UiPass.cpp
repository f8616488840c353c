/*
 * Paints the active UI canvases through the painter, back to front, and keeps a small memory per
 * object id between draws so that panels ease in, drained bars leave a trail and coin numbers
 * count up. Each draw copies the frame's settings and clock into members, lays the widgets out,
 * forgets objects that are gone, lets track set the eases, then walks every root canvas with
 * drawTree. The walk hands each widget to drawWidget, which calls drawChunk, drawImage and
 * countedText. The order matters: eases are read during the walk, and dimmed_ gathers the
 * darkening of the layers painted so far.
 */
#include "render/UiPass.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/UiOps.h"
#include "engine/World.h"
#include "render/MeterArt.h"
#include "render/Painter.h"
#include "render/Sprites.h"

namespace sd::render {

namespace {
constexpr float kPressedScale = 0.94f;
constexpr float kSceneDimAlpha = 0.35f;
constexpr float kPanelStartScale = 0.9f;
constexpr float kPanelOvershoot = 0.9f;  // of the "back" ease: about 3 % past the size
constexpr double kStillPanelFadeSeconds = 0.08;
// Counted from the last draw in which the bar was not below its trail; a further drop does not
// restart it.
constexpr double kChunkHoldSeconds = 0.45;
constexpr float kChunkDrainPerSecond = 0.8;  // of the bar's length
constexpr double kCoinBumpDelay = 0.12;      // after the toss result, once its panel is in
constexpr double kCoinBumpSeconds = 0.26;
constexpr float kCoinBump = 0.22f;

// An eased share u (0..1) that runs a little past 1 and settles back.
float backOut(float u) {
    // Starts at 0 and ends at 1, with its peak of about 1.03 near u = 0.68. At u = 0, v is -1 and
    // the sum is 1 - 1.9 + 0.9 = 0.
    const float c1 = kPanelOvershoot, c3 = c1 + 1.0f, v = u - 1.0f;
    return 1.0f + c3 * v * v * v + c1 * v * v;
}

// A panel of its own: a shade, or a card that covers much of the frame.
bool isPanel(const Widget& w) {
    // A card of half the reference width and 0.7 of its height covers 0.35 of the frame and
    // passes; one of half by half covers 0.25 and does not.
    return w.hasImage && (w.fillsScreen || w.rect.w * w.rect.h >= 0.3f * kReferenceWidth * kReferenceHeight);
}


// Looks from the parent upward, so an object's own canvas does not count. A nested canvas is
// reached through its ancestor's tree; taking it as a root too would draw it twice.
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
    // With a gap of 15 and a stroke of 10, a button 100 wide gets an inner rect 130 wide and an
    // outer one 150 wide. The radii grow by the same distances, so the corners stay parallel to
    // the button's.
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
    // A full bar or wipe is not partial: it takes the plain path below, with no clip and no pie.
    bool partial = img.fillMethod != FillMethod::None && fill < 1.0f;
    bool known = !img.sprite.id.empty() && knownSprite(img.sprite.id);
    if (partial && img.fillMethod == FillMethod::Radial) {
        // A clockwise wipe from the top, clipped to the image.
        p.pushClip(r);
        // Half the diagonal, so the pie reaches the corners of the rect; the clip trims the rest.
        float radius = std::sqrt(r.w * r.w + r.h * r.h) * 0.5f;
        // The whole sprite shows faintly under the wipe, and the pie is then thinned so that the
        // sprite can be seen through it.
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
    // The image is drawn at full size and cut, not squeezed, so its corners and sprite keep their
    // shape. Horizontal keeps the left part and vertical the bottom: at a height of 100 and a fill
    // of 0.3, the clip starts 70 down and is 30 high.
    if (clipped) {
        if (img.fillMethod == FillMethod::Horizontal) p.pushClip({r.x, r.y, r.w * fill, r.h});
        else p.pushClip({r.x, r.y + r.h * (1.0f - fill), r.w, r.h * fill});
    }
    // A sprite that is unknown, or that drawSprite declines, falls back to a plain rounded rect.
    if (!(known && drawSprite(p, img.sprite.id, r, img.color, img.outline))) {
        if (img.color.a > 0.0f) {
            // A hint of depth on plain panels: a lighter top edge.
            p.roundRect(r, img.cornerRadius, img.color);
            if (raised && r.h > 24.0f && img.color.a > 0.5f) {
                // The same rounded rect is drawn again under a clip, so the highlight follows the
                // corners. The band is 40 high at most, and half the height on panels lower than
                // 80.
                float band = std::min(r.h * 0.5f, 40.0f);
                p.pushClip({r.x, r.y, r.w, band});
                p.roundRect(r, img.cornerRadius, withAlpha(Color{1, 1, 1, 1}, 0.08f * img.color.a));
                p.popClip();
            }
        }
    }
    // Four percent of the shorter side, but at least 3: a side of 100 gives 4, a side of 50 gives
    // 3. It comes before the clip is popped, so a partial bar's outline is cut with it.
    if (img.outline.a > 0.0f) p.roundRectOutline(r, img.cornerRadius, std::max(3.0f, std::min(r.w, r.h) * 0.04f), img.outline);
    if (clipped) p.popClip();
}
}  // namespace

// Finds or adds the record for an id. The list stays sorted by id, which both binary searches rely
// on, so a new record goes in at the position found. Use the reference only until the next call,
// which may insert.
UiPass::Memory& UiPass::memory(std::uint64_t id) {
    auto it = std::lower_bound(memories_.begin(), memories_.end(), id, [](const Memory& m, std::uint64_t v) { return m.id < v; });
    if (it != memories_.end() && it->id == id) return *it;
    Memory m;
    m.id = id;
    return *memories_.insert(it, m);
}

// Looks without adding, so asking about an object leaves no record behind; null when there is
// none.
const UiPass::Memory* UiPass::recall(std::uint64_t id) const {
    auto it = std::lower_bound(memories_.begin(), memories_.end(), id, [](const Memory& m, std::uint64_t v) { return m.id < v; });
    return it != memories_.end() && it->id == id ? &*it : nullptr;
}

// With no record the ease is 1, which drawTree takes as settled.
float UiPass::panelEase(std::uint64_t id) const {
    const Memory* m = recall(id);
    return m ? m->ease : 1.0f;
}

// A negative chunk marks a bar that drawChunk has not met yet, and gives nothing.
std::optional<float> UiPass::chunkLevel(std::uint64_t id) const {
    const Memory* m = recall(id);
    return m && m->chunk >= 0.0f ? std::optional<float>(m->chunk) : std::nullopt;
}

std::optional<int> UiPass::countShown(std::uint64_t id) const {
    const Memory* m = recall(id);
    return m && m->counted ? std::optional<int>(m->shownNow) : std::nullopt;
}

// Sets the ease of a root's direct children that have just opened. A start time is given only to a
// child seen hidden earlier, so what is already up at first sight does not ease in. Hiding clears
// `shown`, so each reopening starts the ease afresh.
void UiPass::track(World&, const SceneObject& root) {
    double opened = -1.0;
    float openedEase = 1.0f;
    for (const SceneObject* child : root.children()) {
        const Widget* w = child->widget();
        if (!w) continue;
        Memory& p = memory(child->id());
        if (!child->activeSelf()) {
            p.seenHidden = true;
            p.shown = false;
            continue;
        }
        if (!p.shown) {
            p.shown = true;
            if (p.seenHidden) p.since = now_;
        }
        const double age = now_ - p.since;
        const double length = reducedMotion_ ? kStillPanelFadeSeconds : kPanelEaseSeconds;
        if (p.since >= 0.0 && age < length && isPanel(*w)) {
            openedEase = static_cast<float>(std::max(0.0, age) / length);
            p.ease = openedEase;
            opened = p.since;
        }
    }
    // What opens in the same frame as a panel, drawing nothing of its own, eases with it.
    if (opened < 0.0) return;
    // A second pass, because such a child may come before its panel in the list. The times can be
    // compared exactly, since both were copied from the same now_. If several panels are easing,
    // the last one in child order sets the time and share used here.
    for (const SceneObject* child : root.children()) {
        const Widget* w = child->widget();
        if (!w || w->hasImage || w->hasText) continue;
        Memory& p = memory(child->id());
        if (p.shown && p.since == opened) p.ease = openedEase;
    }
}

void UiPass::draw(World& world, Painter& painter) {
    stats_ = {};
    patternedMeter_ = world.presentation().patternedMeter;
    reducedMotion_ = world.presentation().reducedMotion;
    reading_ = world.presentation().meterReading ? &*world.presentation().meterReading : nullptr;
    readingMarker_ = reading_ ? world.find(reading_->marker) : nullptr;
    now_ = world.time().unscaledTime;
    dimmed_ = 0.0f;
    tossFace_ = world.presentation().cues.toss.face;
    tossResultAt_ = world.presentation().cues.toss.resultAt;
    // Rects must be current before track measures panels and before anything is drawn.
    world.layoutWidgets();
    // Records are looked up in the world only when its object list has changed, which spares the
    // search on other draws.
    if (world.objectListVersion() != objectsSeen_) {
        std::erase_if(memories_, [&world](const Memory& m) { return !world.find(m.id); });
        objectsSeen_ = world.objectListVersion();
    }
    // track writes only the eases still running, so without this reset a finished panel would stay
    // at its last partial share.
    for (Memory& m : memories_) m.ease = 1.0f;
    std::vector<const SceneObject*> roots;
    for (SceneObject* o : world.objects()) {
        const Widget* w = o->widget();
        if (w && w->hasCanvas && o->activeInHierarchy() && !hasCanvasAncestor(*o)) roots.push_back(o);
    }
    // Canvases of equal order keep the order the world lists them in.
    stableSortObjects(roots, [](const SceneObject* a, const SceneObject* b) {
        return a->widget()->canvas.order < b->widget()->canvas.order;
    });
    for (const SceneObject* root : roots) track(world, *root);
    bool dimmed = false;
    for (const SceneObject* root : roots) {
        // The scene is dimmed once, just before the first camera canvas; canvases sorted ahead of
        // it lie under the dimming too.
        if (root->widget()->canvas.mode == CanvasMode::Camera && !dimmed) {
            painter.rect(painter.area(), {0.0f, 0.0f, 0.03f, kSceneDimAlpha});
            dimmed = true;
            dimmed_ = kSceneDimAlpha;
        }
        ++stats_.canvases;
        drawTree(*root, painter);
    }
}

void UiPass::drawTree(const SceneObject& o, Painter& painter) {
    // An inactive object hides its whole subtree.
    if (!o.activeSelf()) {
        // The meter bar hides at a read; the reading stands in its place a moment.
        if (reading_ && o.id() == reading_->bar && readingMarker_ && readingMarker_->widget() && o.widget())
            drawMeterReading(painter, o.widget()->rect, readingMarker_->widget()->rect, reading_->x,
                             reading_->strength, reading_->age, patternedMeter_, reducedMotion_);
        return;
    }
    const Widget* w = o.widget();
    // Tints and scales set from here to the pop also reach the children, so a button's label dims
    // and shrinks with it.
    painter.push();
    const Vec2 middle{kReferenceWidth * 0.5f, kReferenceHeight * 0.5f};
    const float u = panelEase(o.id());
    const bool easing = u < 1.0f;
    const bool backdrop = w && w->fillsScreen;
    const float grow = reducedMotion_ ? 1.0f : kPanelStartScale + (1.0f - kPanelStartScale) * backOut(u);
    if (easing) {
        // With motion, opacity is full at 60 % of the ease: u = 0.3 gives 0.5. With reduced motion
        // it follows u directly and nothing grows.
        painter.multiplyTint({1.0f, 1.0f, 1.0f, reducedMotion_ ? u : std::min(1.0f, u / 0.6f)});
        // A shade stays put and fades; a card grows toward the player.
        if (!backdrop) painter.scaleAbout(middle, grow);
    }
    if (w && o.id() == tossFace_ && tossResultAt_ >= 0.0 && !reducedMotion_) {
        // A half sine wave, from normal size to 1.22 and back. For a result at 10.00 s it starts
        // at 10.12, peaks at 10.25 and ends at 10.38.
        const double t = now_ - tossResultAt_ - kCoinBumpDelay;
        if (t > 0.0 && t < kCoinBumpSeconds)
            painter.scaleAbout(w->rect.center(), 1.0f + kCoinBump * static_cast<float>(std::sin(kPi * t / kCoinBumpSeconds)));
    }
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
        drawWidget(o, *w, painter);
    }
    // Applied only after the shade has drawn itself, so the shade keeps covering the screen while
    // its children grow.
    if (easing && backdrop) painter.scaleAbout(middle, grow);
    for (const SceneObject* child : o.children()) drawTree(*child, painter);
    // After the children, so none of them covers the ring, but before the pop, so it scales with a
    // pressed button.
    if (w && w->hasButton && w->button.focused) drawFocusRing(*w, painter);
    painter.pop();
}

// Shows what a bar has just lost as a pale stretch that waits, then drains down to the fill. A
// drop from 1.0 to 0.7 holds for 0.45 s, then closes at 0.8 per second, in about 0.375 s.
void UiPass::drawChunk(const SceneObject& o, const Widget& w, Painter& painter) {
    const ImagePart& img = w.image;
    const float fill = clamp01(img.fillAmount());
    Memory& c = memory(o.id());
    // The first sight of a bar starts level with it, so no trail appears.
    if (c.chunk < 0.0f) c.chunk = fill;
    if (fill >= c.chunk) {
        c.chunk = fill;
        c.holdUntil = now_ + (reducedMotion_ ? 0.0 : kChunkHoldSeconds);
    } else if (now_ >= c.holdUntil) {
        // While draining, holdUntil serves as the time of the last step. The cap of 1/30 s keeps a
        // long frame from swallowing the trail at once.
        const float dt = static_cast<float>(std::clamp(now_ - c.holdUntil, 0.0, 1.0 / 30.0));
        c.chunk = std::max(fill, c.chunk - kChunkDrainPerSecond * (reducedMotion_ ? 1.0f / 30.0f : dt));
        c.holdUntil = now_;
    }
    // Other fill methods keep their level up to date but draw no trail.
    if (c.chunk <= fill + 1e-3f || img.fillMethod != FillMethod::Horizontal) return;
    const Rect r = w.rect;
    painter.pushClip({r.x + r.w * fill, r.y, r.w * (c.chunk - fill), r.h});
    painter.roundRect(r, img.cornerRadius, withAlpha(mix(img.color, Color{1.0f, 0.97f, 0.8f, 1.0f}, 0.7f), 0.95f));
    painter.popClip();
}

// Gives the number to show while a coin count is still running. False means the widget's own text
// is to be drawn and `out` is untouched.
bool UiPass::countedText(const SceneObject& o, const Widget& w, const Painter& painter, std::string& out) {
    const std::string& t = w.text.text;
    int value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // The whole text must be one int: "120" counts, while "x2", "+5" or a value too large for int
    // does not.
    if (ec != std::errc{} || end != t.data() + t.size() || !widgets::besideCoin(o)) return false;
    Memory& c = memory(o.id());
    if (!c.counted) {
        c.counted = true;
        c.from = c.to = c.shownNow = value;
        return false;
    }
    if (value != c.to) {
        if (value > c.to) {
            // Starts from the number on screen, so a second gain in mid-count goes on without a
            // jump. A fall is shown at once, as its zero duration makes u 1.
            c.from = c.shownNow;
            c.countSeconds = coinCountSeconds(c.from, value);
        } else {
            c.from = value;
            c.countSeconds = 0.0;
        }
        c.to = value;
        c.countSince = now_;
    }
    const double u = c.countSeconds > 0.0 ? std::clamp((now_ - c.countSince) / c.countSeconds, 0.0, 1.0) : 1.0;
    // Fast at first, slow at the end: from 100 to 200, halfway through the time the share is 0.875
    // and 188 is shown.
    const double eased = 1.0 - (1.0 - u) * (1.0 - u) * (1.0 - u);
    c.shownNow = c.from + static_cast<int>(std::lround((c.to - c.from) * eased));
    if (c.shownNow == value) return false;
    out = painter.number(c.shownNow);
    return true;
}

void UiPass::drawWidget(const SceneObject& o, const Widget& w, Painter& painter) {
    ++stats_.widgets;
    if (w.hasImage && patternedMeter_ && w.image.sprite.id == "meter/bar") {
        // A copy, since the widget is const and must keep its own sprite id.
        ImagePart patterned = w.image;
        patterned.sprite.id = kPatternedMeterSprite;
        drawImage(patterned, w.rect, painter);
    } else if (w.hasImage && w.fillsScreen && w.image.color.a < 1.0f &&
               !(w.image.sprite.id.size() && knownSprite(w.image.sprite.id))) {
        // The scene stays in sight behind a shade: at most so much of its light goes.
        ImagePart shadeImage = w.image;
        // Layers multiply the light they let through, so this is the largest alpha that keeps the
        // total within the limit. Were the limit 0.6 with 0.35 already gone, it would be 1 - 0.4 /
        // 0.65, about 0.38. A limit already used up gives 0.
        const float most = 1.0f - (1.0f - kPanelSceneDimMost) / (1.0f - dimmed_);
        shadeImage.color.a = std::clamp(shadeImage.color.a, 0.0f, std::max(most, 0.0f));
        drawImage(shadeImage, w.rect, painter, false);
        // Adds this shade for the ones after it: 0.35 followed by 0.2 makes 1 - 0.65 * 0.8 = 0.48.
        dimmed_ = 1.0f - (1.0f - dimmed_) * (1.0f - shadeImage.color.a);
    } else if (w.hasImage) {
        // The trail goes first, so the bar's outline is drawn over it.
        if (w.image.fillMethod != FillMethod::None) drawChunk(o, w, painter);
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
        // The outline takes the text's alpha, so the two fade together.
        st.outlineColor = {0.06f, 0.05f, 0.1f, w.text.color.a};
        std::string counted;
        if (countedText(o, w, painter, counted))
            painter.text(counted, w.rect, st);  // a number: no words to translate
        else
            painter.text(w.text.verbatim ? std::string_view(w.text.text) : painter.translated(w.text.text, w.text.context),
                         w.rect, st);
    }
}

}  // namespace sd::render
