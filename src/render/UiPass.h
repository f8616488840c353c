// The UI pass: every shown canvas root in canvas order, each widget's image, text and
// button drawn in hierarchy order from the rects of the world's layout pass. The button
// under the keyboard and controller focus gets a ring over it and its children.
#pragma once

namespace sd {
class World;
class SceneObject;
struct Widget;
struct MeterReading;
}  // namespace sd

namespace sd::render {

class Painter;

struct UiPassStats {
    int widgets = 0;
    int canvases = 0;
};

class UiPass {
public:
    // Lays out and draws every canvas of the world.
    void draw(World& world, Painter& painter);
    const UiPassStats& stats() const { return stats_; }

private:
    void drawTree(const SceneObject& o, Painter& painter);
    void drawWidget(const Widget& w, Painter& painter);

    UiPassStats stats_;
    bool patternedMeter_ = false;
    bool reducedMotion_ = false;
    const MeterReading* reading_ = nullptr;
    const SceneObject* readingMarker_ = nullptr;
};

}  // namespace sd::render
