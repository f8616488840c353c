// What the 3D pass is handed each frame: shapes batched per mesh and shader, culled against
// the view, coarser meshes far away, draw order, blob shadows; and the real crowd and match.
#include <gtest/gtest.h>

#include <cmath>

#include "../support/TestWorld.h"
#include "hosts/headless/Driver.h"
#include "scenes/CrowdStand.h"
#include "render/SceneBatch.h"

using namespace sd;
using namespace sd::render;

namespace {

// A screen of this shape as tall as the frame, the frame in its middle.
SceneView view(float heightPixels, float aspect) {
    // With an aspect of 1 this is wider than the portrait frame, so the rectangle's left edge
    // comes out negative, with equal margins on both sides. An aspect of 0.5625 is the frame's own
    // 9:16 and leaves no margin.
    const float w = kReferenceHeight * aspect;
    // The last value is pixels per reference unit. Changing heightPixels alone keeps the same
    // rectangle and only changes how many pixels a shape covers, which is what lets a test coarsen
    // meshes without moving anything.
    return {{(kReferenceWidth - w) * 0.5f, 0.0f, w, kReferenceHeight}, heightPixels / kReferenceHeight};
}

// A camera at the origin looking along +z (60 degrees, near 0.03, far 60) over a floor at 0.
class SceneBatchTest : public ::testing::Test {
protected:
    SceneBatchTest() {
        SceneObject& cam = t.world.create("camera");
        cam.addCamera();
        cam.localPosition = {0, 0, 0};
    }
    // The place is local to the parent, so figures can be assembled from parts. An alpha below 1
    // puts the shape among the blended batches, and an alpha of 0 drops it. The returned object
    // lets a test switch it off or change its shape afterwards.
    SceneObject& shape(ShapeKind kind, Vec3 at, Vec3 size, float alpha = 1.0f, SceneObject* parent = nullptr) {
        SceneObject& o = t.world.create("shape", parent);
        o.localPosition = at;
        Shape s;
        s.kind = kind;
        s.size = size;
        s.color = {0.5f, 0.5f, 0.5f, alpha};
        o.setShape(s);
        return o;
    }
    // Each call fills a new frame, so counts start afresh and two builds can be compared. The
    // world is not stepped first: places set directly on objects are read as they stand.
    SceneFrame build(float heightPixels = 960.0f, float aspect = 1.0f) {
        SceneFrame f;
        buildSceneFrame(t.world, view(heightPixels, aspect), f);
        return f;
    }
    // Where an instance stands in world space (its model's translation, z back from GL).
    static Vec3 placeOf(const SceneInstance& i) { return {i.row[0][3], i.row[1][3], -i.row[2][3]}; }

    test::TestWorld t;
};

}  // namespace

TEST_F(SceneBatchTest, ManyShapesOfOneMeshAreOneDraw) {
    t.world.floorHeight = -100.0f;  // no shadows to count
    // The remainder gives the column and the integer division the row, so x and y run from -1.5 to
    // 1.2, well inside the half-width of about 4.6 at depth 8. Sharing one depth keeps the spheres
    // close to one size on screen, so they all take the same level of detail and stay in one
    // batch.
    for (int i = 0; i < 100; ++i) shape(ShapeKind::Sphere, {(i % 10) * 0.3f - 1.5f, (i / 10) * 0.3f - 1.5f, 8}, {0.2f, 0.2f, 0.2f});
    for (int i = 0; i < 50; ++i) shape(ShapeKind::Box, {(i % 10) * 0.3f - 1.5f, (i / 10) * 0.3f - 1.5f, 9}, {0.2f, 0.2f, 0.2f});
    SceneFrame f = build();
    ASSERT_EQ(f.opaque.size(), 2u);
    EXPECT_EQ(f.opaque[0].shader, SceneShader::Lit);
    EXPECT_EQ(f.opaque[0].count, 100);
    EXPECT_EQ(f.opaque[1].shader, SceneShader::Flat);
    EXPECT_EQ(f.opaque[1].count, 50);
    // 100 spheres and 50 boxes: nothing was culled, and no shadow added an instance.
    EXPECT_EQ(f.instances.size(), 150u);
}

TEST_F(SceneBatchTest, CullsWhatTheViewCannotHoldAndKeepsWhatReachesIntoIt) {
    // The right edge of the view at depth 5 lies at x = 5 tan 30 = 2.89.
    struct Case {
        // With an aspect of 1 the vertical limits equal the horizontal ones. A sphere of size 1
        // has radius 0.5, so at x = 3.2 it reaches in to 2.7, short of the 2.89 edge, while at 4.5
        // it reaches only to 4.0 and stays outside.
        Vec3 at;
        float size;
        bool seen;
    } cases[] = {
        {{0, 0, 5}, 1.0f, true},        {{0, 0, -5}, 1.0f, false},  // behind
        {{0, 0, 100}, 1.0f, false},     // beyond the far plane
        {{3.2f, 0, 5}, 1.0f, true},     // its centre outside, its bounds reach in
        {{4.5f, 0, 5}, 1.0f, false},    {{-4.5f, 0, 5}, 1.0f, false},
        {{0, 4.5f, 5}, 1.0f, false},    {{0, -4.5f, 5}, 1.0f, false},
        {{0, 0, 0.01f}, 0.001f, false},  // before the near plane
    };
    t.world.floorHeight = -100.0f;
    for (const Case& c : cases) {
        SceneObject& o = shape(ShapeKind::Sphere, c.at, {c.size, c.size, c.size});
        SceneFrame f = build();
        EXPECT_EQ(f.culled, c.seen ? 0 : 1) << toString(c.at);
        EXPECT_EQ(f.instances.size(), c.seen ? 1u : 0u) << toString(c.at);
        // Switched off, the shape counts neither as drawn nor as culled, so the next case sees its
        // own shape alone. Left active, the totals would grow from case to case.
        o.setActive(false);
    }
}

TEST(SceneMeshes, RoundShapesCoarsenAsTheyShrinkOnScreen) {
    struct Case {
        ShapeKind kind;
        // The detail follows the radius on screen, not the distance. Spheres are tried at all
        // three levels: 200 pixels takes the full mesh, 9 the middle one and 3 the low one. Box,
        // plane and disc keep their single mesh even at 1 pixel.
        float radiusPixels;
        SceneMesh mesh;
    } cases[] = {
        {ShapeKind::Sphere, 200.0f, SceneMesh::Sphere}, {ShapeKind::Sphere, 9.0f, SceneMesh::SphereMid},
        {ShapeKind::Sphere, 3.0f, SceneMesh::SphereLow}, {ShapeKind::Capsule, 20.0f, SceneMesh::Capsule},
        {ShapeKind::Capsule, 6.0f, SceneMesh::CapsuleMid}, {ShapeKind::Cylinder, 1.0f, SceneMesh::CylinderLow},
        {ShapeKind::Cone, 9.0f, SceneMesh::ConeMid},      {ShapeKind::Box, 1.0f, SceneMesh::Box},
        {ShapeKind::Plane, 1.0f, SceneMesh::Plane},       {ShapeKind::Disc, 1.0f, SceneMesh::Disc},
        {ShapeKind::Burst, 50.0f, SceneMesh::Count},
    };
    // Count is no mesh of its own: a Burst gets it at 50 pixels, where size is no reason to
    // coarsen, so a caller must not use the result as a mesh without checking for it.
    for (const Case& c : cases) EXPECT_EQ(meshFor(c.kind, c.radiusPixels), c.mesh) << c.radiusPixels;
    EXPECT_EQ(shaderFor(ShapeKind::Box), SceneShader::Flat);
    EXPECT_EQ(shaderFor(ShapeKind::Plane), SceneShader::Flat);
    EXPECT_EQ(shaderFor(ShapeKind::Disc), SceneShader::Flat);
    EXPECT_EQ(shaderFor(ShapeKind::Sphere), SceneShader::Lit);
    EXPECT_EQ(shaderFor(ShapeKind::Capsule), SceneShader::Lit);
}

TEST_F(SceneBatchTest, TheSameSphereFarAwayTakesACoarserMeshAndAFewerPixelsViewAlike) {
    t.world.floorHeight = -100.0f;
    // At 60 degrees and 960 pixels a radius of 0.1 covers about 83 pixels at depth 1 and about 2
    // at depth 40, which puts the two spheres at opposite ends of the detail range.
    shape(ShapeKind::Sphere, {0, 0, 1}, {0.2f, 0.2f, 0.2f});
    shape(ShapeKind::Sphere, {0, 0, 40}, {0.2f, 0.2f, 0.2f});
    SceneFrame f = build();
    ASSERT_EQ(f.opaque.size(), 2u);
    EXPECT_EQ(f.opaque[0].mesh, SceneMesh::Sphere);  // the near one's batch first
    EXPECT_EQ(f.opaque[1].mesh, SceneMesh::SphereLow);
    // Drawn into a quarter of the pixels, the near one coarsens too.
    SceneFrame small = build(60.0f);
    // At 60 pixels high the near sphere's radius falls from about 83 pixels to about 5, too small
    // for the full mesh although nothing in the world has moved.
    EXPECT_NE(small.opaque[0].mesh, SceneMesh::Sphere);
}

TEST_F(SceneBatchTest, LitShapesFirstNearToFarThenTheFlatOnesWithTheFloorLast) {
    t.world.floorHeight = -100.0f;
    shape(ShapeKind::Plane, {0, -1, 5}, {10, 1, 10});
    shape(ShapeKind::Box, {0.5f, 0, 6}, {0.5f, 0.5f, 0.5f});
    shape(ShapeKind::Box, {-0.5f, 0, 3}, {0.5f, 0.5f, 0.5f});
    shape(ShapeKind::Disc, {0, -0.9f, 5}, {2, 0.01f, 2});
    shape(ShapeKind::Capsule, {1, 0, 9}, {0.3f, 0.9f, 0.3f});
    shape(ShapeKind::Sphere, {-1, 0, 4}, {0.3f, 0.3f, 0.3f});
    SceneFrame f = build();
    std::vector<SceneMesh> order;
    for (const SceneBatchRange& r : f.opaque) order.push_back(r.mesh);
    // The sphere at depth 4 comes before the capsule at 9. Among the flat batches the disc at 5
    // comes before the boxes, although one box stands at 3, so a batch's nearest shape does not
    // decide its place there.
    EXPECT_EQ(order, (std::vector<SceneMesh>{SceneMesh::Sphere, SceneMesh::Capsule, SceneMesh::Disc, SceneMesh::Box,
                                             SceneMesh::Plane}));
    const SceneBatchRange& boxes = f.opaque[3];
    ASSERT_EQ(boxes.count, 2);
    // The box at depth 6 was created before the one at 3, so creation order would fail here:
    // instances inside a batch are sorted near to far as well.
    EXPECT_LT(placeOf(f.instances[static_cast<std::size_t>(boxes.first)]).z,
              placeOf(f.instances[static_cast<std::size_t>(boxes.first + 1)]).z);
}

TEST_F(SceneBatchTest, TranslucentShapesGoFarToNearAndNeighboursShareADraw) {
    t.world.floorHeight = -100.0f;
    // Sorted far to near the visible shapes are sphere 5, box 4.5, sphere 4, sphere 3. The box
    // parts the farthest sphere from the other two, which gives draws of 1, 1 and 2. Merging all
    // three spheres would break the blending order.
    shape(ShapeKind::Sphere, {0, 0, 3}, {0.3f, 0.3f, 0.3f}, 0.5f);
    shape(ShapeKind::Sphere, {0, 0, 4}, {0.3f, 0.3f, 0.3f}, 0.5f);
    shape(ShapeKind::Box, {0, 0, 4.5f}, {0.3f, 0.3f, 0.3f}, 0.5f);
    shape(ShapeKind::Sphere, {0, 0, 5}, {0.3f, 0.3f, 0.3f}, 0.5f);
    shape(ShapeKind::Sphere, {0, 0, 6}, {0.3f, 0.3f, 0.3f}, 0.0f);  // invisible: not drawn at all
    SceneFrame f = build();
    EXPECT_TRUE(f.opaque.empty());
    ASSERT_EQ(f.blended.size(), 3u);
    EXPECT_EQ(f.blended[0].count, 1);
    EXPECT_EQ(f.blended[1].shader, SceneShader::Flat);
    EXPECT_EQ(f.blended[2].count, 2);
    // Starts beyond any depth used here so the first instance passes. It is not reset between
    // batches, so the order must hold across their borders too.
    float last = 1e9f;
    for (const SceneBatchRange& r : f.blended)
        for (int i = r.first; i < r.first + r.count; ++i) {
            float z = placeOf(f.instances[static_cast<std::size_t>(i)]).z;
            EXPECT_LT(z, last);
            last = z;
        }
}

TEST_F(SceneBatchTest, OneBlobAGroupAndNoneFromTheLargeTheFlatOrTheUnshadowed) {
    SceneObject& camera = *t.world.activeCamera();
    camera.localPosition = {0, 2, -1};
    camera.localRotation = Quat::euler(45, 0, 0);
    // The three parts share this parent and stand for one group, so together they cast one blob
    // rather than three. Their places are relative to it, with the figure's origin on the floor.
    SceneObject& figure = t.world.create("figure");
    figure.localPosition = {-0.6f, 0, 2};
    shape(ShapeKind::Capsule, {0, 0.4f, 0}, {0.2f, 0.6f, 0.2f}, 1.0f, &figure);
    shape(ShapeKind::Sphere, {0, 0.85f, 0}, {0.2f, 0.2f, 0.2f}, 1.0f, &figure);
    shape(ShapeKind::Box, {0.15f, 0.5f, 0}, {0.05f, 0.3f, 0.05f}, 1.0f, &figure);
    shape(ShapeKind::Box, {0, 1, 6}, {4, 2, 0.1f});
    shape(ShapeKind::Disc, {0, 0.002f, 2}, {1, 0.004f, 1});
    shape(ShapeKind::Plane, {0, 0, 2}, {6, 1, 6});
    // In size and height this sphere resembles the figure's parts, so its flag is the only thing
    // that keeps it from adding a second blob.
    shape(ShapeKind::Sphere, {0.6f, 0.3f, 2}, {0.2f, 0.2f, 0.2f}).shape()->castsShadow = false;
    EXPECT_EQ(build().blobCount, 1);
}

TEST_F(SceneBatchTest, ABlobSealedInsideABoxIsSkippedUnlessTheEyeIsInThereToo) {
    // A fan on a stand (too wide to cast a blob of its own): the fan's blob lies on the
    // floor inside the stand.
    shape(ShapeKind::Box, {1.2f, 0.15f, 3}, {2.0f, 0.3f, 1.0f});
    // The stand fills x 0.2 to 2.2, y 0 to 0.3 and z 2.5 to 3.5. This sphere has radius 0.1 and
    // rests on its top, so the floor point below it lies within the box.
    shape(ShapeKind::Sphere, {1.2f, 0.4f, 3}, {0.2f, 0.2f, 0.2f});
    SceneObject& camera = *t.world.activeCamera();
    camera.localPosition = {1.2f, 2, 1};
    camera.localRotation = Quat::euler(45, 0, 0);
    EXPECT_EQ(build().blobCount, 0);
    // At height 0.1 and z 2.6 the eye is inside the stand, looking along it at the floor below the
    // sphere, so the box no longer hides the blob.
    camera.localPosition = {1.2f, 0.1f, 2.6f};
    camera.localRotation = Quat::identity();
    EXPECT_EQ(build().blobCount, 1);
}

TEST(SceneBatchCrowd, TheCrowdIsAFewDrawsAndStillMoves) {
    test::TestWorld t;
    SceneObject& cam = t.world.create("camera");
    cam.addCamera();
    cam.localPosition = {-0.25f, 0.5f, 0.6f};
    cam.localRotation = Quat::euler(10, 180, 0);  // facing the stands, as the match camera does
    content::buildCrowd(t.world);
    t.frames(2);
    SceneFrame before;
    buildSceneFrame(t.world, view(960.0f, 0.5625f), before);
    t.frames(9);
    SceneFrame after;
    buildSceneFrame(t.world, view(960.0f, 0.5625f), after);
    EXPECT_LE(before.opaque.size(), 6u);  // stands, and the fans' few meshes
    EXPECT_GT(before.instances.size(), static_cast<std::size_t>(content::kCrowdRows * content::kFansPerRow));
    // The comparison below pairs instances by index, so both frames must hold the same number.
    ASSERT_EQ(before.instances.size(), after.instances.size());
    int moved = 0;
    for (std::size_t i = 0; i < before.instances.size(); ++i)
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                if (std::fabs(before.instances[i].row[r][c] - after.instances[i].row[r][c]) > 1e-4f) {
                    ++moved;
                    // Setting r to 3 ends the row loop once the break has left the column loop, so
                    // an instance counts once however many of its matrix entries changed.
                    r = 3;
                    break;
                }
    // If just one part of each fan moved, the count could not exceed the number of fans.
    EXPECT_GT(moved, content::kCrowdRows * content::kFansPerRow);  // arms and bodies alike
}

TEST(SceneBatchMatch, AMatchFrameIsAHandfulOfDraws) {
    headless::DriverOptions options;
    options.seed = 5;
    options.keepTrace = false;
    headless::Driver driver(options);
    // The steps depend on each other: each panel has to be shown before its button is pressed, and
    // the frame is built once the match reports ready. A failed script stops the test here, since
    // the frame would otherwise describe some other screen.
    ASSERT_EQ(driver.runText("until shown mainPanel 10\npress openCareer\npress resumeCareer\n"
                             "until shown characterselectionPanel 5\npress chooseCharacters\nuntil scene 1 10\n"
                             "until shown tossPanel 15\npress clickonplayMatch\nuntil ready 20\n",
                             "reach-match"),
              0);
    SceneFrame f;
    buildSceneFrame(*driver.world(), view(960.0f, 0.5625f), f);
    // A lower bound on the shapes keeps the draw limit meaningful: a nearly empty scene would meet
    // it without any batching.
    EXPECT_GT(f.shapes, 200);
    // Each batch is one draw, the shadows two.
    EXPECT_LE(f.opaque.size() + f.blended.size() + 2, 20u);
    EXPECT_GT(f.culled, 0);
}
