// A missing class-wide pointer is one runtime error per world and name, whoever meets it.
#include "engine/Wiring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestWorld.h"

namespace sd {
namespace {

struct ErrorLog : WorldObserver {
    std::vector<std::string> texts;
    void onRuntimeError(const std::string& text) override { texts.push_back(text); }
};

TEST(Wiring, EachMissingPieceIsReportedOncePerWorld) {
    int* none = nullptr;
    int one = 1;
    // The second world may take the first one's place in memory: it still hears its own.
    for (int round = 0; round < 2; ++round) {
        test::TestWorld tw;
        ErrorLog errors;
        tw.world.setObserver(&errors);
        EXPECT_EQ(live(tw.world, none, "Hud.hud"), nullptr);
        live(tw.world, none, "Hud.hud");
        live(tw.world, none, "Driver.driver");
        EXPECT_EQ(live(tw.world, &one, "Meter.meter"), &one);
        EXPECT_EQ(errors.texts, (std::vector<std::string>{"wiring mistake: no live Hud.hud",
                                                          "wiring mistake: no live Driver.driver"}))
            << "round " << round;
        tw.world.setObserver(nullptr);
    }
}

}  // namespace
}  // namespace sd
