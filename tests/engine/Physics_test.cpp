/*
 * Checks how forces change a body's velocity, how bodies fall or ride with a parent, and when
 * overlapping triggers report contact. The force cases work on a bare Body, while the others let a
 * world run frames and then read positions or what a listening component has recorded. Contacts
 * are reported on entering an overlap, so a pair must be seen apart, or with a volume off, for a
 * frame before it can report again.
 */
#include "engine/Physics.h"

#include <gtest/gtest.h>

#include "engine/World.h"
#include "support/TestWorld.h"

namespace sd {
namespace {

// Keeps the other object's tag for each contact, so the list's length is the number of entries so
// far.
struct ContactCounter : Component {
    std::vector<std::string> others;
    void onContact(SceneObject& other) override { others.push_back(other.tag); }
};

// The expected values follow from a step of 0.02 seconds and a push of 20: a force on mass 2 gives
// 20 / 2 * 0.02 = 0.2, an acceleration ignores mass and gives 0.4, an impulse divides by mass only
// and gives 10, and a velocity change gives the full 20.
TEST(PhysicsTest, ForceModesChangeVelocityByTheEnginesFixedStep) {
    struct Case {
        ForceMode mode;
        float mass;
        float expected;
    };
    for (Case c : {Case{ForceMode::Force, 1.0f, 0.4f}, Case{ForceMode::Force, 2.0f, 0.2f},
                   Case{ForceMode::Acceleration, 2.0f, 0.4f}, Case{ForceMode::Impulse, 2.0f, 10.0f},
                   Case{ForceMode::VelocityChange, 2.0f, 20.0f}}) {
        Body b;
        b.mass = c.mass;
        b.addForce({0, 20, 0}, c.mode);
        EXPECT_FLOAT_EQ(b.velocity.y, c.expected) << static_cast<int>(c.mode);
    }
    Body spin;
    spin.addTorque({10000, 0, 0});
    EXPECT_FLOAT_EQ(spin.angularVelocity.x, kMaxAngularSpeed);
}

TEST(PhysicsTest, BodiesFallAndTheFloorStopsThem) {
    test::TestWorld tw;
    SceneObject& coin = tw.world.create("coin");
    coin.localPosition = {0, 1, 0};
    coin.addBody().addForce({0, 20, 0});
    tw.frames(2);
    EXPECT_GT(coin.position().y, 1.0f);
    tw.advance(3.0f);
    EXPECT_FLOAT_EQ(coin.position().y, 0.0f);
    EXPECT_TRUE(coin.body()->grounded);
}

TEST(PhysicsTest, BodyOnAChildRidesWithItsParent) {
    test::TestWorld tw;
    SceneObject& hand = tw.world.create("hand");
    hand.localPosition = {0, 1, 0};
    SceneObject& coin = tw.world.create("coin", &hand);
    coin.addBody();
    tw.advance(1.0f);
    EXPECT_FLOAT_EQ(coin.position().y, 1.0f);
    // Without a parent to carry it, the coin is moved by its own body and starts to fall.
    coin.setParent(nullptr);
    tw.advance(0.2f);
    EXPECT_LT(coin.position().y, 1.0f);
}

TEST(PhysicsTest, EnterIsReportedOncePerOverlapAndAgainAfterSwitchingOffAndOn) {
    test::TestWorld tw;
    SceneObject& hand = tw.world.create("hand");
    hand.addTrigger({0.1f, 0.1f, 0.1f});
    auto& counter = hand.add<ContactCounter>();
    SceneObject& head = tw.world.create("head");
    head.tag = "enemyhead";
    head.localPosition = {1, 0, 0};
    head.addTrigger({0.2f, 0.2f, 0.2f});
    tw.frames(2);
    EXPECT_TRUE(counter.others.empty());
    // Trigger sizes are full widths: the hand now spans 0.90 to 1.00 and the head 0.90 to 1.10, so
    // they overlap. Five frames of it must still give one entry.
    hand.localPosition = {0.95f, 0, 0};
    tw.frames(5);
    EXPECT_EQ(counter.others, std::vector<std::string>{"enemyhead"});
    head.trigger()->enabled = false;
    // This frame with the volume off is what ends the overlap; without it the switch would go
    // unnoticed.
    tw.frames(1);
    head.trigger()->enabled = true;
    tw.frames(3);
    EXPECT_EQ(counter.others.size(), 2u);
    hand.setActive(false);
    tw.frames(1);
    hand.setActive(true);
    tw.frames(1);
    EXPECT_EQ(counter.others.size(), 3u) << "a hidden volume is not on";
}

TEST(PhysicsTest, TriggerBoundsFollowTheObjectsRotation) {
    test::TestWorld tw;
    SceneObject& o = tw.world.create("o");
    o.localRotation = Quat::euler(0, 90, 0);
    Trigger& t = o.addTrigger({2, 1, 0.5f});
    // A quarter turn about y swaps the x and z sizes, so half of 0.5 lies along x and half of 2
    // along z.
    Bounds b = worldBounds(o, t);
    EXPECT_NEAR(b.max.x, 0.25f, 1e-4);
    EXPECT_NEAR(b.max.z, 1.0f, 1e-4);
}

// Contacts go out in the objects' creation order, whenever each got its volume, and a
// volume set up twice is still one volume.
TEST(PhysicsTest, ContactsFollowCreationOrderWhateverOrderTheVolumesCameIn) {
    test::TestWorld tw;
    std::vector<std::string> heard;
    struct Listener : Component {
        std::vector<std::string>* heard = nullptr;
        void onContact(SceneObject& other) override { heard->push_back(object().name + ">" + other.name); }
    };
    SceneObject* objects[3];
    for (int i = 0; i < 3; ++i) {
        objects[i] = &tw.world.create(std::string(1, static_cast<char>('a' + i)));
        objects[i]->add<Listener>().heard = &heard;
    }
    tw.frames(1);
    // Volumes are added in the order c, a, b, and a gets a second one, yet the pairs must come out
    // as ab, ac, bc, both sides told and none twice.
    for (int i : {2, 0, 1}) objects[i]->addTrigger({1, 1, 1});
    objects[0]->addTrigger({1, 1, 1});
    tw.frames(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a>b", "b>a", "a>c", "c>a", "b>c", "c>b"}));

    // A destroyed volume leaves the test; the pair enters again once one comes back.
    heard.clear();
    tw.world.destroy(*objects[1]);
    tw.frames(2);
    EXPECT_TRUE(heard.empty());
    objects[2]->trigger()->enabled = false;
    tw.frames(1);
    objects[2]->trigger()->enabled = true;
    tw.frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"a>c", "c>a"}));
}

}  // namespace
}  // namespace sd
