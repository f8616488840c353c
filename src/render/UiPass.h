// The UI pass: every shown canvas root in canvas order, each widget's image, text and
// button drawn in hierarchy order from the rects of the world's layout pass. The button
// under the keyboard and controller focus gets a ring over it and its children.
//
// What the pass adds of its own, from what it saw in earlier frames (unscaled time, so a
// frozen game still eases):
//   - a panel that opens (a shade, or a card covering much of the frame, on a canvas of
//     its own) eases in: its shade fades up, the card grows from 0.9 to its size with a
//     little overshoot, in kPanelEaseSeconds; whatever opens with it in the same frame
//     (the count and offer that stand over a result card) eases with it;
//   - the scene stays in sight behind a panel's shade, dimmed, not blacked out;
//   - a bar's fill that drops leaves a lighter chunk behind that lingers, then drains;
//   - a coin figure (a number beside a coin picture) counts up to its new amount instead
//     of jumping, over engine/Presentation.h's coinCountSeconds;
//   - the toss panel's coin lands with a bump when the result shows.
// With reduced motion panels only fade, quickly, and the chunk drains without lingering.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sd {
class World;
class SceneObject;
struct Widget;
struct MeterReading;
}  // namespace sd

namespace sd::render {

class Painter;

constexpr double kPanelEaseSeconds = 0.15;
// At most this share of the scene's light is taken by a panel's shade (with the camera
// canvas's own dimming).
constexpr float kPanelSceneDimMost = 0.6f;

struct UiPassStats {
    int widgets = 0;
    int canvases = 0;
};

class UiPass {
public:
    // Lays out and draws every canvas of the world.
    void draw(World& world, Painter& painter);
    const UiPassStats& stats() const { return stats_; }

    // As last drawn: how far a panel has eased in, 0 (just opened) to 1 (at rest); where a
    // bar's lingering chunk reaches (its fill when none lingers); the amount a coin figure
    // shows (its text's when it is not counting).
    float panelEase(std::uint64_t id) const;
    std::optional<float> chunkLevel(std::uint64_t id) const;
    std::optional<int> countShown(std::uint64_t id) const;

private:
    // What the pass remembers of one object from frame to frame.
    struct Memory {
        std::uint64_t id = 0;
        // As a panel: seen hidden, shown now, when it was last shown after being hidden.
        bool seenHidden = false, shown = false;
        double since = -1.0;
        float ease = 1.0f;  // this frame's
        // As a bar: where its lingering chunk reaches (below 0: not known yet).
        float chunk = -1.0f;
        double holdUntil = 0.0;
        // As a coin figure: counting from one amount to another.
        bool counted = false;
        int from = 0, to = 0, shownNow = 0;
        double countSince = 0.0, countSeconds = 0.0;
    };
    Memory& memory(std::uint64_t id);
    const Memory* recall(std::uint64_t id) const;
    void track(World& world, const SceneObject& root);
    void drawTree(const SceneObject& o, Painter& painter);
    void drawWidget(const SceneObject& o, const Widget& w, Painter& painter);
    void drawChunk(const SceneObject& o, const Widget& w, Painter& painter);
    // The count shown for a coin figure (its text otherwise), in the language's digits.
    bool countedText(const SceneObject& o, const Widget& w, const Painter& painter, std::string& out);

    UiPassStats stats_;
    bool patternedMeter_ = false;
    bool reducedMotion_ = false;
    const MeterReading* reading_ = nullptr;
    const SceneObject* readingMarker_ = nullptr;
    double now_ = 0.0;
    float dimmed_ = 0.0f;  // the share of the scene's light taken so far this frame
    std::uint64_t tossFace_ = 0;
    double tossResultAt_ = -1.0;
    std::uint64_t objectsSeen_ = ~std::uint64_t{0};
    std::vector<Memory> memories_;  // by id
};

}  // namespace sd::render
