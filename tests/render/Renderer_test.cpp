// The renderer on Mesa's software rasteriser, into a pbuffer that stands in for the window:
// every way to the window draws the same picture, opaque, filling a window of any shape (a
// scene on a surface of its own under the window's UI included); the software GL lowers the
// 3D scene's quality once and says so, and the UI stays sharp; programs taken from a store
// of linked binaries draw what programs linked from source draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../support/TestWorld.h"
#include "OffscreenGl.h"
#include "render/ProgramStore.h"
#include "render/Renderer.h"
#include "render/SceneSurface.h"

using namespace sd;
using namespace sd::render;
using sd::test::OffscreenGl;

namespace {

constexpr int kW = 180, kH = 320;  // the reference frame's shape, so no bars
const Color kPanel = Color::rgb(0xe03020);

using Pixels = std::vector<std::uint8_t>;

const std::uint8_t* at(const Pixels& p, int width, int x, int y) {
    return &p[(static_cast<std::size_t>(y) * width + x) * 4];
}

double meanDifference(const Pixels& a, const Pixels& b) {
    double sum = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (i % 4 != 3) sum += std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
    return sum / (static_cast<double>(a.size()) * 0.75);
}

SceneObject& shape(World& w, ShapeKind kind, Vec3 at, Vec3 size, unsigned colour, float alpha = 1.0f) {
    SceneObject& o = w.create("shape");
    o.localPosition = at;
    Shape s;
    s.kind = kind;
    s.size = size;
    s.color = Color::rgb(colour, alpha);
    o.setShape(s);
    return o;
}

// A camera over a floor with a box, a ball casting a shadow, a see-through ball, a burst,
// and a UI panel whose left edge falls on a pixel boundary of every size used here.
void buildStage(World& w) {
    SceneObject& cam = w.create("camera");
    cam.addCamera();
    cam.localPosition = {0, 1.2f, -2.5f};
    cam.localRotation = Quat::euler(20, 0, 0);
    w.create("light").addLighting();
    shape(w, ShapeKind::Plane, {0, 0, 0}, {8, 1, 8}, 0xc08a50);
    shape(w, ShapeKind::Box, {-0.6f, 0.3f, 0.5f}, {0.5f, 0.6f, 0.5f}, 0x2f5aa8);
    shape(w, ShapeKind::Sphere, {0.5f, 0.35f, 0}, {0.5f, 0.5f, 0.5f}, 0xf2c8a0);
    shape(w, ShapeKind::Capsule, {0.1f, 0.5f, 1.2f}, {0.2f, 0.8f, 0.2f}, 0x3ccf4e, 0.5f);
    SceneObject& canvas = w.create("canvas");
    canvas.addWidget().hasCanvas = true;
    SceneObject& panel = w.create("panel", &canvas);
    Widget& wd = panel.addWidget();
    wd.anchorMin = wd.anchorMax = {0, 0};
    wd.pivot = {0, 0};
    wd.size = {400, 400};
    panel.localPosition = {480, 1200, 0};
    wd.hasImage = true;
    wd.image.color = kPanel;
}

// A context of its own standing in for the browser's scene canvas, sized as asked. A new
// size, or a loss, gives a new context that holds none of the old one's objects.
class PbufferSurface : public SceneSurface {
public:
    explicit PbufferSurface(const OffscreenGl& window) : window_(window) {}
    bool begin(int w, int h) override {
        if (!gl_ || (w > 0 && h > 0 && (w != gl_->width() || h != gl_->height()))) {
            gl_ = std::make_unique<OffscreenGl>(std::max(w, 1), std::max(h, 1), 8, 24);
            ++context_;
        }
        gl_->makeCurrent();
        return gl_->ok();
    }
    void end() override { window_.makeCurrent(); }
    int context() const override { return context_; }
    void lose() { gl_.reset(); }
    const OffscreenGl& gl() const { return *gl_; }

private:
    const OffscreenGl& window_;
    std::unique_ptr<OffscreenGl> gl_;
    int context_ = 0;
};

// Premultiplied `over` on an opaque `under` stretched to its size, as a compositor shows two
// canvases: the under one sampled bilinearly at pixel centres, as the renderer's upscaler does.
Pixels composed(const Pixels& over, int w, int h, const Pixels& under, int uw, int uh) {
    Pixels out(over.size());
    auto texel = [&](int x, int y, int c) {
        return static_cast<double>(under[(static_cast<std::size_t>(std::clamp(y, 0, uh - 1)) * uw + std::clamp(x, 0, uw - 1)) * 4 + c]);
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = (x + 0.5) * uw / w - 0.5, v = (y + 0.5) * uh / h - 0.5;
            const int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
            const double fx = u - x0, fy = v - y0;
            const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
            const double a = over[i + 3] / 255.0;
            for (int c = 0; c < 3; ++c) {
                const double s = (texel(x0, y0, c) * (1 - fx) + texel(x0 + 1, y0, c) * fx) * (1 - fy) +
                                 (texel(x0, y0 + 1, c) * (1 - fx) + texel(x0 + 1, y0 + 1, c) * fx) * fy;
                out[i + c] = static_cast<std::uint8_t>(std::lround(std::min(255.0, over[i + c] + s * (1 - a))));
            }
            out[i + 3] = 255;
        }
    return out;
}

class RendererTest : public ::testing::Test {
protected:
    RendererTest() { buildStage(t.world); }

    // One frame drawn by a fresh renderer; the kept frame when asked, else the window's.
    Pixels draw(OffscreenGl& gl, QualityPolicy policy, int samples, bool keep, Renderer** kept = nullptr,
                ProgramStore* programs = nullptr) {
        renderers.push_back(std::make_unique<Renderer>());
        Renderer& r = *renderers.back();
        EXPECT_TRUE(r.init(&t.log, samples, policy, nullptr, programs));
        r.keepFrames(keep);
        r.drawFrame(t.world, gl.width(), gl.height());
        if (kept) *kept = &r;
        Pixels p;
        int w = 0, h = 0;
        if (keep) {
            EXPECT_TRUE(r.readLastFrame(p, w, h));
            EXPECT_EQ(w, gl.width());
            EXPECT_EQ(h, gl.height());
        } else {
            p = gl.windowPixels();
        }
        return p;
    }

    test::TestWorld t;
    std::vector<std::unique_ptr<Renderer>> renderers;
};

}  // namespace

TEST_F(RendererTest, EveryWayToTheWindowDrawsTheSameOpaquePicture) {
    OffscreenGl gl(kW, kH);
    ASSERT_TRUE(gl.ok()) << gl.error();
    t.frames(1);
    const Pixels reference = draw(gl, QualityPolicy::Full, 0, true);
    struct Case {
        const char* name;
        QualityPolicy policy;
        int samples;
        bool keep;
        double tolerance;  // mean difference in levels; edges differ with samples and scale
    } cases[] = {
        {"single-sampled, to the window", QualityPolicy::Full, 0, false, 0.01},
        {"multisampled, kept", QualityPolicy::Full, 4, true, 2.0},
        {"multisampled, resolved into the window", QualityPolicy::Full, 4, false, 2.0},
        {"scaled scene, kept", QualityPolicy::Adaptive, 4, true, 6.0},
        {"scaled scene, to the window", QualityPolicy::Adaptive, 4, false, 6.0},
    };
    for (const Case& c : cases) {
        Pixels p = draw(gl, c.policy, c.samples, c.keep);
        ASSERT_EQ(p.size(), reference.size()) << c.name;
        EXPECT_LT(meanDifference(p, reference), c.tolerance) << c.name;
        int translucent = 0;
        for (std::size_t i = 3; i < p.size(); i += 4) translucent += p[i] != 255;
        EXPECT_EQ(translucent, 0) << c.name;
    }
    // The picture is a picture: floor, box, ball and panel all show.
    int distinct = 0;
    std::vector<std::uint32_t> seen;
    for (int y = 0; y < kH; y += 8)
        for (int x = 0; x < kW; x += 8) {
            const std::uint8_t* px = at(reference, kW, x, y);
            std::uint32_t c = (px[0] >> 4) << 8 | (px[1] >> 4) << 4 | (px[2] >> 4);
            if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c), ++distinct;
        }
    EXPECT_GT(distinct, 12);
}

TEST_F(RendererTest, AWindowWithoutAlphaStillGetsTheMultisampledFrame) {
    OffscreenGl gl(kW, kH, 0);
    ASSERT_TRUE(gl.ok()) << gl.error();
    t.frames(1);
    const Pixels reference = draw(gl, QualityPolicy::Full, 4, true);
    const Pixels window = draw(gl, QualityPolicy::Full, 4, false);
    EXPECT_LT(meanDifference(window, reference), 0.5);
}

TEST_F(RendererTest, SoftwareGlLowersTheSceneOnceAndSaysSoOnce) {
    OffscreenGl gl(kW, kH);
    ASSERT_TRUE(gl.ok()) << gl.error();
    t.frames(1);
    Renderer* r = nullptr;
    draw(gl, QualityPolicy::Adaptive, 4, false, &r);
    for (int i = 0; i < 3; ++i) r->drawFrame(t.world, kW, kH);
    EXPECT_TRUE(r->quality().software);
    EXPECT_EQ(r->quality().samples, 0);
    EXPECT_EQ(r->stats().sceneWidth, 126);  // 70%
    EXPECT_EQ(r->stats().sceneHeight, 224);
    int said = 0;
    for (const std::string& line : t.log.lines) said += line.rfind("renderer: software GL (llvmpipe", 0) == 0;
    EXPECT_EQ(said, 1);
    // Asked for full quality, the same GL draws the scene at the window's size.
    Renderer* full = nullptr;
    draw(gl, QualityPolicy::Full, 4, false, &full);
    EXPECT_EQ(full->quality().samples, 4);
    EXPECT_EQ(full->stats().sceneWidth, kW);
}

TEST_F(RendererTest, TheUiStaysSharpOverAScaledScene) {
    OffscreenGl gl(kW, kH);
    ASSERT_TRUE(gl.ok()) << gl.error();
    t.frames(1);
    Renderer* r = nullptr;
    const Pixels p = draw(gl, QualityPolicy::Adaptive, 0, true, &r);
    ASSERT_LT(r->stats().sceneWidth, kW);
    // The panel's left edge is at reference x 480, pixel 80: one step from scene to panel.
    const int y = 1400 * kH / 1920;
    auto isPanel = [&](int x) {
        const std::uint8_t* px = at(p, kW, x, y);
        return std::abs(px[0] - 224) <= 2 && std::abs(px[1] - 48) <= 2 && std::abs(px[2] - 32) <= 2;
    };
    EXPECT_FALSE(isPanel(79));
    EXPECT_TRUE(isPanel(80));
    EXPECT_TRUE(isPanel(81));
}

// The scene on a surface of its own at its lower resolution, the UI alone in the window over
// transparency: stacked, the same picture as the scene upscaled in the window, also once the
// surface's context is new (the scene's objects made again there, or the scene would be gone).
TEST_F(RendererTest, ASceneSurfaceUnderTheWindowShowsTheSamePicture) {
    OffscreenGl gl(kW, kH);
    ASSERT_TRUE(gl.ok()) << gl.error();
    t.frames(1);
    const Pixels reference = draw(gl, QualityPolicy::Adaptive, 0, false);
    PbufferSurface surface(gl);
    Renderer r;
    ASSERT_TRUE(r.init(&t.log, 0, QualityPolicy::Adaptive, &surface));
    // The first frame is the window's alone: the surface's context is not made before it.
    r.drawFrame(t.world, kW, kH);
    EXPECT_EQ(surface.context(), 0);
    EXPECT_LT(meanDifference(gl.windowPixels(), reference), 0.01);
    for (const char* when : {"second frame", "next frame", "after a loss"}) {
        if (std::string(when) == "after a loss") surface.lose();
        r.drawFrame(t.world, kW, kH);
        const Pixels ui = gl.windowPixels();
        surface.begin(0, 0);
        const int sw = surface.gl().width(), sh = surface.gl().height();
        const Pixels scene = surface.gl().windowPixels();
        surface.end();
        ASSERT_EQ(sw, r.stats().sceneWidth) << when;
        ASSERT_LT(sw, kW) << when;
        EXPECT_LT(meanDifference(composed(ui, kW, kH, scene, sw, sh), reference), 0.5) << when;
        int translucentScene = 0;
        for (std::size_t i = 3; i < scene.size(); i += 4) translucentScene += scene[i] != 255;
        EXPECT_EQ(translucentScene, 0) << when;
        // Clear where the UI draws nothing, the panel opaque.
        EXPECT_EQ(at(ui, kW, 10, 10)[3], 0) << when;
        EXPECT_EQ(at(ui, kW, 100, 1400 * kH / 1920)[3], 255) << when;
    }
}

TEST_F(RendererTest, AWideWindowIsFilledAroundTheFramesOwnViewOnEveryPath) {
    t.world.findByName("light")->lighting()->vignette = 0.0f;  // the same shading anywhere on screen
    // A button anchored to the screen's bottom left edge, outside the frame on this window.
    SceneObject& corner = t.world.create("corner", t.world.findByName("canvas"));
    Widget& cw = corner.addWidget();
    cw.anchorTo = AnchorTo::Edges;
    cw.anchorMin = cw.anchorMax = cw.pivot = {0, 1};
    cw.size = {160, 160};
    cw.hasImage = true;
    cw.image.color = Color::rgb(0x2040e0);
    t.frames(1);
    // The frame's own shape alone: 135 x 240.
    Pixels frame;
    {
        OffscreenGl gl(135, 240);
        ASSERT_TRUE(gl.ok()) << gl.error();
        Renderer r;
        ASSERT_TRUE(r.init(&t.log, 0, QualityPolicy::Full));
        r.keepFrames(true);
        r.drawFrame(t.world, 135, 240);
        int w = 0, h = 0;
        ASSERT_TRUE(r.readLastFrame(frame, w, h));
    }
    // Three times as wide: the frame in the middle columns 133..267, the scene beside it.
    constexpr int kWide = 401, kTall = 240, kLeft = 133;
    OffscreenGl gl(kWide, kTall);
    ASSERT_TRUE(gl.ok()) << gl.error();
    t.world.setScreen(ScreenFit::of(kWide, kTall));
    const Color floor = Color::rgb(0xc08a50);
    for (QualityPolicy policy : {QualityPolicy::Full, QualityPolicy::Adaptive})
        for (int samples : {0, 4})
            for (bool keep : {true, false}) {
                const Pixels p = draw(gl, policy, samples, keep);
                const std::string how = std::string(policy == QualityPolicy::Full ? "full" : "adaptive") +
                                        " samples " + std::to_string(samples) + (keep ? " kept" : "");
                // Inside the frame the camera sees what it sees on the frame's own shape.
                double sum = 0.0;
                int n = 0;
                for (int y = 0; y < kTall; y += 2)
                    for (int x = 0; x < 135; x += 2, ++n)
                        for (int c = 0; c < 3; ++c)
                            sum += std::abs(at(p, kWide, kLeft + x, y)[c] - at(frame, 135, x, y)[c]) / 3.0;
                EXPECT_LT(sum / n, policy == QualityPolicy::Full ? 3.0 : 8.0) << how;
                // Beside it, no bars: the floor reaches both bottom corners.
                for (int x : {1, kWide - 2}) {
                    const std::uint8_t* px = at(p, kWide, x, kTall - 2);
                    EXPECT_GT(px[0], px[2] + 40) << how << " x " << x;
                    EXPECT_GT(px[0], floor.r * 255 * 0.3f) << how << " x " << x;
                }
                // The corner button stands left of the frame, at the bottom of the screen.
                const std::uint8_t* button = at(p, kWide, kLeft - 12, kTall - 8);
                EXPECT_GT(button[2], 200) << how;
                EXPECT_LT(button[0], 60) << how;
            }
}

TEST_F(RendererTest, FramesAreReadBackOnlyWhenKeptAndTheLogSaysHowOnce) {
    OffscreenGl gl(kW, kH);
    ASSERT_TRUE(gl.ok()) << gl.error();
    Renderer r;
    ASSERT_TRUE(r.init(&t.log, 0, QualityPolicy::Full));
    Pixels p;
    int w = 0, h = 0;
    EXPECT_FALSE(r.readLastFrame(p, w, h));  // nothing drawn yet
    r.drawFrame(t.world, kW, kH);
    EXPECT_FALSE(r.readLastFrame(p, w, h));
    EXPECT_FALSE(r.readLastFrame(p, w, h));
    int said = 0;
    for (const std::string& line : t.log.lines) said += line.find("keepFrames") != std::string::npos;
    EXPECT_EQ(said, 1);
    r.keepFrames(true);
    r.drawFrame(t.world, kW, kH);
    EXPECT_TRUE(r.readLastFrame(p, w, h));
}

// A box's top is lit alike however thin the box: a raw normal scaled by 1 / thickness once
// overflowed half floats in the fragment stage and drew thin boxes grey.
TEST(RendererShading, ThinBoxesLightLikeThickOnes) {
    OffscreenGl gl(90, 160);
    ASSERT_TRUE(gl.ok()) << gl.error();
    std::vector<std::uint8_t> tops;
    for (float height : {0.3f, 0.002f, 0.0f}) {
        test::TestWorld t;
        SceneObject& cam = t.world.create("camera");
        cam.addCamera();
        cam.localPosition = {0, 1, -2};
        cam.localRotation = Quat::euler(25, 0, 0);
        t.world.create("light").addLighting();
        t.world.floorHeight = -10.0f;
        shape(t.world, ShapeKind::Box, {0, 0, 0}, {1, height, 0.5f}, 0xd8a040);
        Renderer r;
        ASSERT_TRUE(r.init(&t.log, 0, QualityPolicy::Full));
        r.keepFrames(true);
        r.drawFrame(t.world, 90, 160);
        Pixels p;
        int w = 0, h = 0;
        ASSERT_TRUE(r.readLastFrame(p, w, h));
        const std::uint8_t* top = at(p, 90, 45, 80);  // on the box's top face
        tops.insert(tops.end(), top, top + 3);
    }
    for (int i = 3; i < 9; ++i) EXPECT_NEAR(tops[static_cast<std::size_t>(i)], tops[static_cast<std::size_t>(i % 3)], 4) << i;
}

TEST_F(RendererTest, AFramedCardShowsOnlyItsFrameBetweenTheOutlineAndTheInnerRim) {
    // A card as the game builds one: the panel drawing under a gold outline. Along the
    // diagonal into its top left corner, nothing darker shows between the outline and the
    // panel's own rim: the corner the outline leaves open takes the outline's colour.
    SceneObject& card = t.world.create("card", t.world.findByName("canvas"));
    Widget& cw = card.addWidget();
    cw.anchorMin = cw.anchorMax = cw.pivot = {0, 0};
    cw.size = {920, 1000};
    card.localPosition = {80, 100, 0};
    cw.hasImage = true;
    cw.image.color = Color::rgb(0x2a1850, 0.97f);
    cw.image.sprite = Sprite{"panel/result"};
    cw.image.cornerRadius = 48;
    cw.image.outline = Color::rgb(0xffc830);
    t.frames(1);
    constexpr int kBigW = 540, kBigH = 960;  // half the reference size: corner at (40, 50)
    OffscreenGl gl(kBigW, kBigH);
    ASSERT_TRUE(gl.ok()) << gl.error();
    const Pixels p = draw(gl, QualityPolicy::Full, 0, true);
    auto gold = [](const std::uint8_t* px) { return px[0] > 180 && px[1] > 140 && px[2] < 140; };
    auto dark = [](const std::uint8_t* px) { return std::max({px[0], px[1], px[2]}) < 120; };
    int first = -1, last = -1;
    for (int d = 0; d < 60; ++d) {
        if (!gold(at(p, kBigW, 40 + d, 50 + d))) continue;
        if (first < 0) first = d;
        last = d;
    }
    ASSERT_GE(first, 0) << "no outline on the diagonal";
    for (int d = first; d <= last; ++d)
        EXPECT_FALSE(dark(at(p, kBigW, 40 + d, 50 + d))) << "a dark pixel " << d << " px into the corner";
}

// Linked programs kept in memory, as the window keeps them in files.
struct MemoryPrograms : ProgramStore {
    bool load(const std::string& key, std::vector<std::uint8_t>& bytes) override {
        auto it = kept.find(key);
        if (it == kept.end()) return false;
        ++found;
        bytes = it->second;
        return true;
    }
    void save(const std::string& key, const std::vector<std::uint8_t>& bytes) override {
        ++saved;
        kept[key] = bytes;
    }
    std::map<std::string, std::vector<std::uint8_t>> kept;
    int found = 0, saved = 0;
};

TEST_F(RendererTest, ProgramsFromTheStoreDrawWhatProgramsFromSourceDraw) {
    OffscreenGl gl(kW, kH);
    ASSERT_TRUE(gl.ok()) << gl.error();
    const Pixels linked = draw(gl, QualityPolicy::Adaptive, 0, true);
    MemoryPrograms store;
    EXPECT_EQ(draw(gl, QualityPolicy::Adaptive, 0, true, nullptr, &store), linked);
    const int programs = store.saved;
    ASSERT_GT(programs, 0) << "this GL hands out no program binaries";
    EXPECT_EQ(store.found, 0);
    // The next start links none of them.
    EXPECT_EQ(draw(gl, QualityPolicy::Adaptive, 0, true, nullptr, &store), linked);
    EXPECT_EQ(store.found, programs);
    EXPECT_EQ(store.saved, programs);
    // Binaries the driver refuses (another driver's, or torn) are linked anew and replaced.
    for (auto& [key, bytes] : store.kept) std::fill(bytes.begin() + 4, bytes.end(), std::uint8_t{0x5a});
    EXPECT_EQ(draw(gl, QualityPolicy::Adaptive, 0, true, nullptr, &store), linked);
    EXPECT_EQ(store.saved, 2 * programs);
    EXPECT_EQ(draw(gl, QualityPolicy::Adaptive, 0, true, nullptr, &store), linked);
    EXPECT_EQ(store.saved, 2 * programs);
}
