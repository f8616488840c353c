// The power meter as the match scene lays it out and the renderer draws it: the number in
// the cell under the marker's finger is the strength index a slap with the marker there
// gets, the marker reaches both drawn ends, and the finger leaves the numbers in view.
#include <gtest/gtest.h>

#include <vector>

#include "hosts/headless/Driver.h"
#include "rules/fighters/Hand.h"
#include "engine/SceneObject.h"
#include "render/MeterArt.h"
#include "rules/screens/UI.h"
#include "rules/ads/Analyticscall.h"

namespace sd::render {
namespace {

class MeterArt : public ::testing::Test {
protected:
    MeterArt() : driver(options()) {
        EXPECT_EQ(driver.runText("until shown mainPanel 10\npress openCareer\npress resumeCareer\nuntil scene 1 10\nframes 2\n"), 0);
        meter = Hand::stamnabarHand(*driver.world());
        hud = UI::ui(*driver.world());
    }

    static headless::DriverOptions options() {
        headless::DriverOptions o;
        o.initialSettings = {{"character", 1}};
        return o;
    }
    // Puts the marker at x on the bar and lays the HUD out as the renderer would.
    void place(float x) {
        meter->hand->localPosition.x = x;
        driver.world()->layoutWidgets();
    }
    Rect bar() const { return hud->stamnabarPnael->widget()->rect; }
    Vec2 tip() const { return meterFingerTip(meter->hand->widget()->rect); }

    headless::Driver driver;
    Hand* meter = nullptr;
    UI* hud = nullptr;
};

TEST_F(MeterArt, TheNumberUnderTheFingerIsTheStrengthIndex) {
    ASSERT_NE(meter, nullptr);
    ASSERT_NE(hud, nullptr);
    // Both sides of every band limit (a twentieth of a unit, less than a pixel away), the
    // exact middle, both ends and just inside them.
    std::vector<float> xs = {0.0f, 0.05f, -0.05f, kMeterHalfSweep, -kMeterHalfSweep, kMeterHalfSweep - 0.05f,
                             -(kMeterHalfSweep - 0.05f)};
    const float band = kMeterHalfSweep / kMeterStrengthSteps;
    for (int k = 1; k < kMeterStrengthSteps; ++k)
        for (float side : {-1.0f, 1.0f})
            for (float off : {-0.05f, 0.05f}) xs.push_back(side * (static_cast<float>(k) * band + off));
    for (float x : xs) {
        place(x);
        const int drawn = meterStrengthAt(meterCells(bar()), tip().x);
        EXPECT_EQ(drawn, Hand::indexFor(Hand::powerAt(x))) << "marker at x = " << x;
    }
}

TEST_F(MeterArt, TheMarkerReachesBothDrawnEndsAndPointsFromAbove) {
    place(-kMeterHalfSweep);
    const Rect strip = meterStrip(bar());
    EXPECT_NEAR(tip().x, strip.x, 0.01f);
    place(kMeterHalfSweep);
    EXPECT_NEAR(tip().x, strip.x + strip.w, 0.01f);
    // The finger comes down onto the bar from above and stops short of the numbers.
    const Rect marker = meter->hand->widget()->rect;
    EXPECT_LT(marker.y, strip.y);
    EXPECT_GT(tip().y, strip.y);
    for (const MeterCell& c : meterCells(bar())) EXPECT_LT(tip().y, meterNumberBox(c).y);
}

}  // namespace
}  // namespace sd::render
