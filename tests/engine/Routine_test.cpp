// Ideas not yet written: a routine that starts another on a second component.
#include "engine/Routine.h"

#include <gtest/gtest.h>

#include "engine/World.h"
#include "support/TestWorld.h"

namespace sd {
namespace {

// The component whose member makes a routine supplies its wait() and world(), while the one that
// calls start() owns it. The two can differ. frames holds the frame number of each resume.
struct Waiter : Component {
    int steps = 0;
    std::vector<std::uint64_t> frames;
    Routine waitThenStep(float seconds, int times = 1) {
        for (int i = 0; i < times; ++i) {
            co_await wait(seconds);
            ++steps;
            frames.push_back(world().time().frame);
        }
    }
    Routine unscaled(float seconds) {
        co_await waitUnscaled(seconds);
        ++steps;
    }
};

struct Named : Component {
    int calls = 0;
    Named() { registerCall("ping", [this] { ++calls; }); }
};

constexpr float kDt = test::TestWorld::kDt;

TEST(RoutineTest, WaitCountsScaledTimeOnBothSidesOfTheDeadline) {
    test::TestWorld tw;
    auto& w = tw.world.create("w").add<Waiter>();
    w.start(w.waitThenStep(4.0f));
    tw.advance(3.99f);
    EXPECT_EQ(w.steps, 0);
    tw.advance(0.02f);
    EXPECT_EQ(w.steps, 1);
}

TEST(RoutineTest, TimeScaleZeroFreezesAndHalfSlows) {
    test::TestWorld tw;
    auto& w = tw.world.create("w").add<Waiter>();
    w.start(w.waitThenStep(1.0f));
    tw.world.setTimeScale(0.0f);
    tw.advance(10.0f);
    EXPECT_EQ(w.steps, 0);
    // Only scaled time counts: the 10 s at scale 0 added nothing, 1.9 s at half scale makes 0.95,
    // and 0.2 s more makes 1.05, past the 1 s wait.
    tw.world.setTimeScale(0.5f);
    tw.advance(1.9f);
    EXPECT_EQ(w.steps, 0);
    tw.advance(0.2f);
    EXPECT_EQ(w.steps, 1);
}

TEST(RoutineTest, UnscaledWaitIgnoresTheTimeScale) {
    test::TestWorld tw;
    auto& w = tw.world.create("w").add<Waiter>();
    tw.world.setTimeScale(0.0f);
    w.start(w.unscaled(0.5f));
    tw.advance(0.55f);
    EXPECT_EQ(w.steps, 1);
}

TEST(RoutineTest, WaitShorterThanAFrameResumesOncePerFrame) {
    test::TestWorld tw;
    auto& w = tw.world.create("w").add<Waiter>();
    tw.frames(1);
    // Each wait is a small fraction of a frame, so all five would fit into one if a resumed
    // routine could finish its next wait in the same frame. Five steps must take five frames
    // instead.
    w.start(w.waitThenStep(kDt / 110.0f, 5));
    const auto startFrame = tw.world.time().frame;
    tw.frames(5);
    ASSERT_EQ(w.steps, 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(w.frames[i], startFrame + 1 + i);
}

TEST(RoutineTest, ZeroWaitResumesOnTheNextFrame) {
    test::TestWorld tw;
    auto& w = tw.world.create("w").add<Waiter>();
    w.start(w.waitThenStep(0.0f));
    // The wait suspends even for zero seconds, so start() returns before the step.
    EXPECT_EQ(w.steps, 0);
    tw.frames(1);
    EXPECT_EQ(w.steps, 1);
}

TEST(RoutineTest, RoutineDiesWithItsOwnerAtASceneLoad) {
    test::TestWorld tw;
    // Static because a local struct cannot use its function's ordinary locals. It is reset by
    // hand, since a static is initialised only once per process.
    static int stepsAfterLoad;
    stepsAfterLoad = 0;
    struct Counter : Component {
        Routine run() {
            co_await wait(0.5f);
            ++stepsAfterLoad;
        }
    };
    tw.world.registerScene(0, [](World& w) {
        auto& c = w.create("owner").add<Counter>();
        c.start(c.run());
    });
    tw.world.registerScene(1, [](World& w) { w.create("other"); });
    tw.world.loadSceneNow(0);
    tw.world.loadScene(1);
    tw.frames(60);
    EXPECT_EQ(stepsAfterLoad, 0);
    // Zero steps alone could also mean a routine still waiting; this count shows it was dropped.
    EXPECT_EQ(tw.world.pendingRoutineCount(), 0u);
}

TEST(RoutineTest, RoutineOwnedByAnotherComponentDiesWithThatOne) {
    test::TestWorld tw;
    auto& worker = tw.world.create("worker").add<Waiter>();
    SceneObject& hostObject = tw.world.create("host");
    auto& host = hostObject.add<Waiter>();
    // The body belongs to worker but host starts it, so destroying the host ends it although
    // worker lives on.
    host.start(worker.waitThenStep(0.5f));
    tw.world.destroy(hostObject);
    tw.frames(60);
    EXPECT_EQ(worker.steps, 0);
}

TEST(RoutineTest, NamedCallsOnceAndRepeating) {
    test::TestWorld tw;
    auto& n = tw.world.create("n").add<Named>();
    n.invoke("ping", 0.1f);
    tw.advance(0.09f);
    EXPECT_EQ(n.calls, 0);
    tw.advance(0.03f);
    EXPECT_EQ(n.calls, 1);
    tw.advance(1.0f);
    EXPECT_EQ(n.calls, 1);

    auto& r = tw.world.create("r").add<Named>();
    // The delay runs from this call, not from the world's start. The checks fall at 1.99, 2.02,
    // 11.98, 12.02 and 22.02 s after it.
    r.invokeRepeating("ping", 2.0f, 10.0f);
    tw.advance(1.99f);
    EXPECT_EQ(r.calls, 0);
    tw.advance(0.03f);
    EXPECT_EQ(r.calls, 1);  // 2 s
    tw.advance(9.96f);
    EXPECT_EQ(r.calls, 1);
    tw.advance(0.04f);
    EXPECT_EQ(r.calls, 2);  // 12 s
    tw.advance(10.0f);
    EXPECT_EQ(r.calls, 3);  // 22 s
}

struct ErrorSink : WorldObserver {
    std::vector<std::string> errors;
    void onRuntimeError(const std::string& t) override { errors.push_back(t); }
};

TEST(RoutineTest, UnknownCallNameIsReported) {
    test::TestWorld tw;
    ErrorSink sink;
    tw.world.setObserver(&sink);
    auto& n = tw.world.create("n").add<Named>();
    n.invoke("pnig", 0.1f);
    // No frame has run since invoke, so the error comes from that call itself and not from the end
    // of the delay.
    ASSERT_EQ(sink.errors.size(), 1u);
    EXPECT_NE(sink.errors[0].find("pnig"), std::string::npos);
}

}  // namespace
}  // namespace sd
