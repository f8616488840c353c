// The character carousel as the menu camera sees it: every fighter, in every idle pose,
// stands in the window between the selection's top and bottom bars, head and raised hands
// clear of the top bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "scenes/Scenes.h"
#include "engine/World.h"
#include "rules/progress/SceneIndex.h"
#include "render/Mat4.h"
#include "rules/screens/Main.h"
#include "support/TestWorld.h"

namespace sd::render {
namespace {

// A world point's height on the screen, reference units from the top, as the scene pass
// projects it.
float screenY(const SceneObject& camera, Vec3 p) {
    const Camera& c = *camera.camera();
    const Mat4 viewProj = Mat4::perspective(c.fieldOfView, kReferenceWidth / kReferenceHeight, c.nearPlane, c.farPlane) *
                          viewMatrix(camera.position(), camera.rotation());
    const Vec3 clip = viewProj.transformPoint({p.x, p.y, -p.z});
    return (0.5f - clip.y * 0.5f) * kReferenceHeight;
}

TEST(Carousel, EveryFighterStandsBetweenTheBarsInEveryIdlePose) {
    test::TestWorld tw;
    content::registerScenes(tw.world);
    tw.world.loadSceneNow(kMenuScene);
    tw.frames(2);
    Main* menu = tw.world.findByName("main")->get<Main>();
    ASSERT_NE(menu, nullptr);
    menu->opencharacterSelection();
    tw.world.layoutWidgets();
    const Rect top = tw.world.findByName("selectionTop")->widget()->rect;
    const Rect bottom = tw.world.findByName("selectionBottom")->widget()->rect;
    const SceneObject* camera = tw.world.activeCamera();
    ASSERT_NE(camera, nullptr);
    for (std::size_t i = 0; i < menu->characters.size(); ++i) {
        SceneObject* fighter = menu->characters[i];
        for (int pose = 0; pose < 8; ++pose) {
            fighter->setActive(true);
            fighter->animator()->setInteger("idle", pose);
            tw.frames(90);
            float highest = kReferenceHeight, lowest = 0.0f;
            std::function<void(const SceneObject&)> visit = [&](const SceneObject& o) {
                if (const Shape* s = o.shape(); s && o.activeInHierarchy() && s->kind != ShapeKind::Burst) {
                    const float half = std::fabs(s->size.y * o.lossyScale().y) * 0.5f;
                    highest = std::min(highest, screenY(*camera, o.position() + Vec3{0.0f, half, 0.0f}));
                    lowest = std::max(lowest, screenY(*camera, o.position() - Vec3{0.0f, half, 0.0f}));
                }
                for (const SceneObject* c : o.children()) visit(*c);
            };
            visit(*fighter);
            EXPECT_GT(highest, top.y + top.h + 10.0f) << menu->nameArray[i] << " in idle pose " << pose;
            EXPECT_LT(lowest, bottom.y) << menu->nameArray[i] << " in idle pose " << pose;
        }
        fighter->setActive(false);
    }
}

}  // namespace
}  // namespace sd::render
