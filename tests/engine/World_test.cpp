// Ideas not yet written: objects destroyed in onCreate.
#include "engine/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/TestWorld.h"

namespace sd {
namespace {

std::vector<std::string> g_hooks;

struct Probe : Component {
    std::string id;
    explicit Probe(std::string i) : id(std::move(i)) {}
    void onCreate() override { g_hooks.push_back(id + ".create"); }
    void onBegin() override { g_hooks.push_back(id + ".begin"); }
    void onTick() override { g_hooks.push_back(id + ".tick"); }
};

// Creates another probe during its own onBegin.
struct Spawner : Probe {
    using Probe::Probe;
    void onBegin() override {
        Probe::onBegin();
        world().create("late").add<Probe>("late");
    }
};

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { g_hooks.clear(); }
    test::TestWorld tw;
};

TEST_F(WorldTest, HooksRunInCreationOrderAndLateObjectsJoinTheBeginPass) {
    tw.world.registerScene(0, [](World& w) {
        w.create("a").add<Probe>("a");
        w.create("b").add<Spawner>("b");
        w.create("c").add<Probe>("c");
    });
    tw.world.loadSceneNow(0);
    // Built objects wait for onCreate until the builder returns, then go in order.
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"a.create", "b.create", "c.create"}));
    g_hooks.clear();
    tw.frames(1);
    // The late object is created on the spot and begun in the same pass, after the others.
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"a.begin", "b.begin", "late.create", "c.begin", "late.begin",
                                                 "a.tick", "b.tick", "c.tick", "late.tick"}));
}

TEST_F(WorldTest, HiddenObjectsAreCreatedAndBegunWhenFirstShown) {
    SceneObject& o = tw.world.create("hidden");
    o.setActive(false);
    o.add<Probe>("h");
    tw.frames(2);
    EXPECT_TRUE(g_hooks.empty());
    o.setActive(true);
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"h.create"}));
    tw.frames(1);
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"h.create", "h.begin", "h.tick"}));
}

TEST_F(WorldTest, DisabledComponentsDoNotTick) {
    auto& p = tw.world.create("x").add<Probe>("x");
    tw.frames(1);
    p.setEnabled(false);
    g_hooks.clear();
    tw.frames(3);
    EXPECT_TRUE(g_hooks.empty());
    p.setEnabled(true);
    tw.frames(1);
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"x.tick"}));
}

// Created, then kept from beginning for some quiet frames, then let go in each way there is.
TEST_F(WorldTest, ACreatedComponentKeptFromBeginningBeginsOnceLetGo) {
    struct Case {
        const char* how;
        std::function<void(SceneObject& holder, SceneObject& o, Component& c)> hold, release;
    };
    const Case cases[] = {
        {"enabled", [](SceneObject&, SceneObject&, Component& c) { c.setEnabled(false); },
         [](SceneObject&, SceneObject&, Component& c) { c.setEnabled(true); }},
        {"shown", [](SceneObject&, SceneObject& o, Component&) { o.setActive(false); },
         [](SceneObject&, SceneObject& o, Component&) { o.setActive(true); }},
        {"parent shown", [](SceneObject& h, SceneObject&, Component&) { h.setActive(false); },
         [](SceneObject& h, SceneObject&, Component&) { h.setActive(true); }},
        {"moved out", [](SceneObject& h, SceneObject&, Component&) { h.setActive(false); },
         [](SceneObject&, SceneObject& o, Component&) { o.setParent(nullptr); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.how);
        g_hooks.clear();
        SceneObject& holder = tw.world.create("holder");
        SceneObject& o = tw.world.create("o", &holder);
        Component& c = o.add<Probe>("p");
        k.hold(holder, o, c);
        tw.frames(3);
        EXPECT_EQ(g_hooks, (std::vector<std::string>{"p.create"}));
        k.release(holder, o, c);
        tw.frames(1);
        EXPECT_EQ(g_hooks, (std::vector<std::string>{"p.create", "p.begin", "p.tick"}));
        tw.world.destroy(o);
        tw.world.destroy(holder);
        tw.frames(1);
    }
}

struct Live : Component {
    static inline Live* live = nullptr;
    void onCreate() override { live = this; }
    ~Live() override {
        if (live == this) live = nullptr;
    }
};

TEST_F(WorldTest, SceneLoadKeepsSurvivorsAndClearsClassWidePointers) {
    tw.world.registerScene(0, [](World& w) {
        SceneObject& keeper = w.create("keeper");
        keeper.markSurvivesSceneLoads();
        w.create("child", &keeper);
        w.create("gone").add<Live>();
    });
    tw.world.registerScene(1, [](World& w) { w.create("fresh"); });
    tw.world.loadSceneNow(0);
    ASSERT_NE(Live::live, nullptr);
    tw.world.loadScene(1);
    EXPECT_NE(tw.world.findByName("gone"), nullptr) << "the load waits for the end of the frame";
    tw.frames(1);
    EXPECT_EQ(tw.world.sceneIndex(), 1);
    EXPECT_EQ(Live::live, nullptr);
    EXPECT_EQ(tw.world.findByName("gone"), nullptr);
    EXPECT_NE(tw.world.findByName("keeper"), nullptr);
    EXPECT_NE(tw.world.findByName("child"), nullptr);
    EXPECT_NE(tw.world.findByName("fresh"), nullptr);
}

TEST_F(WorldTest, ObjectRefResolvesOnlyWhileTheObjectLives) {
    SceneObject& o = tw.world.create("coin");
    ObjectRef ref(&o);
    EXPECT_EQ(ref.get(), &o);
    tw.world.destroy(o);
    EXPECT_EQ(ref.get(), nullptr) << "a pending destruction already counts as gone";
    tw.frames(1);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(WorldTest, ReparentingKeepsTheWorldPlace) {
    SceneObject& parent = tw.world.create("p");
    parent.localPosition = {1, 2, 3};
    parent.localRotation = Quat::euler(0, 90, 0);
    parent.localScale = {2, 2, 2};
    SceneObject& child = tw.world.create("c");
    child.localPosition = {5, 0, 0};
    child.localScale = {0.5f, 0.5f, 0.5f};
    child.setParent(&parent);
    Vec3 p = child.position();
    EXPECT_NEAR(p.x, 5, 1e-4);
    EXPECT_NEAR(p.y, 0, 1e-4);
    EXPECT_NEAR(p.z, 0, 1e-4);
    EXPECT_NEAR(child.lossyScale().x, 0.5f, 1e-6) << "the size in the world is kept too";
    child.setParent(nullptr);
    EXPECT_NEAR(child.localPosition.x, 5, 1e-4);
    EXPECT_NEAR(child.localScale.y, 0.5f, 1e-6);
    child.localScale = {1, 1, 1};
    // Without keeping the place, local values stay and the world place follows the parent.
    child.setParent(&parent, false);
    EXPECT_NEAR(child.position().x, 1, 1e-3);  // (5,0,0) scaled by 2 then turned 90 about y
    EXPECT_NEAR(child.position().z, -7, 1e-3);
}

}  // namespace
}  // namespace sd

namespace sd {
namespace {

struct Mover : Component {
    float speed = 6.0f;
    int contacts = 0;
    void onTick() override { object().localPosition.x += speed * world().deltaTime(); }
    void onContact(SceneObject&) override { ++contacts; }
};

TEST(WorldFrameTest, SlowFramePlayedInStepsStillSeesAFastContact) {
    for (bool stepped : {false, true}) {
        test::TestWorld tw;
        SceneObject& hand = tw.world.create("hand");
        hand.localPosition = {-1.0f, 0, 0};
        hand.addTrigger({0.1f, 0.1f, 0.1f});
        auto& mover = hand.add<Mover>();
        tw.world.create("head").addTrigger({0.2f, 0.2f, 0.2f});
        tw.world.frame(0.0f);  // begin
        if (stepped)
            EXPECT_EQ(tw.world.frameInSteps(1.0f / 3.0f), 20);
        else
            tw.world.frame(1.0f / 3.0f);
        EXPECT_EQ(mover.contacts, stepped ? 1 : 0);
    }
}

// A hook that removes another while the hooks run: the removed one is not called again,
// as its owner may be gone right after.
TEST(WorldFrameTest, AFrameHookRemovedDuringTheHooksIsNotCalled) {
    test::TestWorld tw;
    struct Counting : FrameHook {
        int calls = 0;
        FrameHook* removes = nullptr;
        void onFrame(World& w) override {
            ++calls;
            if (removes) w.removeFrameHook(removes);
        }
    };
    Counting first, second;
    first.removes = &second;
    tw.world.addFrameHook(&first);
    tw.world.addFrameHook(&second);
    tw.frames(3);
    EXPECT_EQ(first.calls, 3);
    EXPECT_EQ(second.calls, 0);
    tw.world.removeFrameHook(&first);
    tw.frames(1);
    EXPECT_EQ(first.calls, 3);
}

TEST(WorldFrameTest, TheActiveCameraIsTheShownOneWithTheHighestPriority) {
    test::TestWorld tw;
    SceneObject& low = tw.world.create("low");
    low.addCamera().priority = 1;
    SceneObject& high = tw.world.create("high");
    high.addCamera().priority = 5;
    EXPECT_EQ(tw.world.activeCamera(), &high);
    high.setActive(false);
    EXPECT_EQ(tw.world.activeCamera(), &low);
    high.setActive(true);
    tw.world.destroy(high);
    EXPECT_EQ(tw.world.activeCamera(), &low) << "one being destroyed is not seen";
    tw.frames(1);
    EXPECT_EQ(tw.world.activeCamera(), &low);
}

TEST(WorldFrameTest, DestroyedObjectsStopTheirSounds) {
    test::TestWorld tw;
    SceneObject& crowd = tw.world.create("croudcheersSound");
    crowd.addAudio("crowd").play();
    tw.world.destroy(crowd);
    tw.frames(1);
    EXPECT_EQ(tw.audio.stopped, std::vector<std::string>{"croudcheersSound"});
}

// ---- the phases after the hooks, in one frame

std::vector<std::string> g_phases;
// What the phases saw; kept outside the probes, which the frame's scene load destroys.
struct Seen {
    float handXInRoutine = -1.0f, handXAtContact = -1.0f, ballYAtContact = -1.0f, ballYAtClick = -1.0f;
} g_seen;

struct FlushProbe : MemorySettings {
    void flush() override { g_phases.push_back("settings flushed"); }
};

// Sets the arm's "reach" when armed, and owns a routine and a named call due this frame.
struct PhaseProbe : Component {
    Animator* arm = nullptr;
    SceneObject* hand = nullptr;
    bool armed = false;
    PhaseProbe() {
        registerCall("call", [] { g_phases.push_back("delayed call"); });
    }
    void onTick() override {
        if (!armed) return;
        g_phases.push_back("tick");
        arm->setInteger("reach", 1);
    }
    Routine due() {
        co_await wait(0.0f);
        g_seen.handXInRoutine = hand->position().x;
        g_phases.push_back("routine");
    }
};

struct ContactProbe : Component {
    SceneObject* hand = nullptr;
    SceneObject* ball = nullptr;
    void onContact(SceneObject&) override {
        g_seen.handXAtContact = hand->position().x;
        g_seen.ballYAtContact = ball->position().y;
        g_phases.push_back("contact");
    }
};

struct Doomed : Component {
    ~Doomed() override { g_phases.push_back("destroyed"); }
};

// Each phase leaves its mark, and what a phase sees shows that the one before it ran: the
// routine sees the hand not yet moved, the contact comes from the pose evaluated after it
// and sees the ball not yet integrated, the click sees the ball moved; the click's
// destruction and scene load wait for the end of the frame, destruction first, and the
// settings are flushed last.
TEST(WorldFrameTest, PhasesAfterTheHooksRunInTheWrittenOrder) {
    g_phases.clear();
    g_seen = Seen{};
    test::RecordingLog log;
    FlushProbe settings;
    World w(Services{.log = &log}, settings, 1);
    w.registerScene(1, [](World&) { g_phases.push_back("scene loaded"); });

    auto controller = std::make_shared<AnimatorController>();
    controller->defaults = {{"reach", kParameterOff}};
    controller->blendSeconds = 0.0f;
    Clip reach;
    reach.name = "reach";
    reach.tracks.push_back({"hand", true, false, {{0.0f, {0, 0, 0}, {}}, {1.0f, {0, 0, 0}, {}}}});
    controller->clips[{"reach", 1}] = reach;
    SceneObject& arm = w.create("arm");
    Animator& animator = arm.addAnimator(controller);
    SceneObject& hand = w.create("hand", &arm);
    hand.localPosition = {5.0f, 0.0f, 0.0f};
    hand.addTrigger({0.1f, 0.1f, 0.1f});
    SceneObject& head = w.create("head");
    head.addTrigger({0.2f, 0.2f, 0.2f});
    SceneObject& ball = w.create("ball");
    ball.localPosition = {0.0f, 5.0f, 3.0f};
    ball.addBody();
    SceneObject& doomed = w.create("doomed");
    doomed.markSurvivesSceneLoads();
    doomed.add<Doomed>();
    PhaseProbe& probe = w.create("probe").add<PhaseProbe>();
    probe.arm = &animator;
    probe.hand = &hand;
    ContactProbe& contact = head.add<ContactProbe>();
    contact.hand = &hand;
    contact.ball = &ball;

    SceneObject& canvas = w.create("canvas");
    canvas.addWidget().hasCanvas = true;
    Widget& button = w.create("button", &canvas).addWidget();
    button.hasImage = button.hasButton = true;
    button.anchorMin = {0.0f, 0.0f};
    button.anchorMax = {1.0f, 1.0f};
    button.size = {0.0f, 0.0f};
    button.button.bind("go", probe.lifeline(), [&] {
        g_seen.ballYAtClick = ball.position().y;
        g_phases.push_back("click");
        w.destroy(doomed);
        w.loadScene(1);
    });

    const Vec2 centre{540.0f, 960.0f};
    w.input().press(centre);
    w.frame(1.0f / 60.0f);  // the press; hooks begun
    probe.start(probe.due());
    probe.invoke("call", 0.0f);
    probe.armed = true;
    const float ballYBefore = ball.position().y;
    ASSERT_EQ(hand.position().x, 5.0f);
    g_phases.clear();

    w.input().release(centre);
    w.frame(1.0f / 60.0f);
    EXPECT_EQ(g_phases, (std::vector<std::string>{"tick", "routine", "delayed call", "contact", "click", "destroyed",
                                                  "scene loaded", "settings flushed"}));
    EXPECT_EQ(g_seen.handXInRoutine, 5.0f) << "routines run before the animation";
    EXPECT_EQ(g_seen.handXAtContact, 0.0f) << "contacts are tested on the pose of this frame";
    EXPECT_EQ(g_seen.ballYAtContact, ballYBefore) << "contacts come before the bodies move";
    EXPECT_LT(g_seen.ballYAtClick, ballYBefore) << "clicks come after the bodies moved";
}

struct Catcher : Component {
    std::vector<std::string> seen;
    std::function<void()> atFirst;
    void onContact(SceneObject& other) override {
        seen.push_back(other.name);
        if (seen.size() == 1 && atFirst) atFirst();
    }
};

// A contact callback may re-parent objects, the one it sits on included: the frame's enters
// were all found before the first was delivered, so the rest still arrive this frame, and
// the new places are tested from the next frame on.
TEST(WorldFrameTest, ReparentingInsideAContactIsSafeAndCountsFromTheNextFrame) {
    test::TestWorld tw;
    World& w = tw.world;
    SceneObject& hand = w.create("hand");
    hand.addTrigger({0.1f, 0.1f, 0.1f});
    Catcher& catcher = hand.add<Catcher>();
    SceneObject& first = w.create("firstHead");
    first.addTrigger({0.2f, 0.2f, 0.2f});
    SceneObject& second = w.create("secondHead");
    second.addTrigger({0.2f, 0.2f, 0.2f});
    SceneObject& holder = w.create("holder");
    holder.localPosition = {50.0f, 0.0f, 0.0f};
    catcher.atFirst = [&] {
        hand.setParent(&holder, true);     // keeps its place: still inside the first head
        second.setParent(&holder, false);  // moves away with its new parent
    };
    tw.frames(1);
    EXPECT_EQ(catcher.seen, (std::vector<std::string>{"firstHead", "secondHead"}));
    EXPECT_EQ(hand.parent(), &holder);
    EXPECT_NEAR(hand.position().x, 0.0f, 1e-5f);
    EXPECT_NEAR(second.position().x, 50.0f, 1e-5f);

    tw.frames(1);
    EXPECT_EQ(catcher.seen.size(), 2u) << "no enter again: the hand stayed, the second head left";
    second.setParent(nullptr, false);  // back at the origin: an enter again
    tw.frames(1);
    EXPECT_EQ(catcher.seen, (std::vector<std::string>{"firstHead", "secondHead", "secondHead"}));
}

}  // namespace
}  // namespace sd
