// The power meter as the match scene lays it out and the renderer draws it: the number in
// the cell under the marker's finger is the strength index a slap with the marker there
// gets, the marker reaches both drawn ends, and the finger leaves the numbers in view. When
// the marker is read the cell it was read in is the one drawn lit, and its strength is the
// slap's, at the band limits too, where single precision decides.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "OffscreenGl.h"
#include "hosts/headless/Driver.h"
#include "rules/fighters/Hand.h"
#include "engine/SceneObject.h"
#include "render/MeterArt.h"
#include "render/Renderer.h"
#include "rules/progress/Gamemanager.h"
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

// The band limits, both sides, and the middle and both ends.
std::vector<float> bandLimits() {
    std::vector<float> xs = {0.0f, kMeterHalfSweep, -kMeterHalfSweep};
    const float band = kMeterHalfSweep / kMeterStrengthSteps;
    for (int k = 1; k < kMeterStrengthSteps; ++k)
        for (float side : {-1.0f, 1.0f}) xs.push_back(side * static_cast<float>(k) * band);
    return xs;
}

// On the strength the slap gets, and on the marker's side of the middle: at a limit it lies
// on the lit cell's edge, never in the mirrored cell across the middle.
TEST(MeterReadingCell, IsTheSlapsStrengthWhereTheMarkerStood) {
    const Rect bar{100.0f, 1500.0f, 880.0f, 120.0f};
    const MeterCells cells = meterCells(bar);
    std::vector<float> xs = bandLimits();
    for (float x : bandLimits())
        for (float toward : {-kMeterHalfSweep, kMeterHalfSweep}) xs.push_back(std::nextafter(x, toward));
    for (float x : xs) {
        const int strength = Hand::indexFor(Hand::powerAt(x));
        const int lit = meterReadingCell(x, strength);
        ASSERT_GE(lit, 0) << x;
        const Rect& r = cells[static_cast<std::size_t>(lit)].rect;
        EXPECT_EQ(cells[static_cast<std::size_t>(lit)].strength, strength) << "x = " << x;
        const float at = bar.x + bar.w * 0.5f + x;
        EXPECT_TRUE(at >= r.x - 0.01f && at <= r.x + r.w + 0.01f) << "x = " << x << " beside its cell";
    }
    EXPECT_EQ(meterReadingCell(10.0f, 6), -1);
    EXPECT_EQ(meterReadingCell(10.0f, -1), -1);
}

// Read by the rules themselves: the marker held at a band limit, a tap, the read 0.2 s
// later; then the frame as the renderer draws it, where the lit cell is brighter than every
// other cell of the bar.
TEST(MeterReading, TheLitCellIsTheSlapsIndexAtBandEdges) {
    constexpr int kW = 270, kH = 480;  // a quarter of the reference frame
    test::OffscreenGl gl(kW, kH);
    ASSERT_TRUE(gl.ok()) << gl.error();
    for (float x : bandLimits()) {
        headless::DriverOptions o;
        o.initialSettings = {{"character", 1}};
        headless::Driver d(o);
        ASSERT_EQ(d.runText("until shown mainPanel 10\npress openCareer\npress resumeCareer\nuntil scene 1 10\n"
                            "until shown tossPanel 15\npress clickonplayMatch\nuntil ready 20\n"),
                  0);
        Hand* meter = Hand::stamnabarHand(*d.world());
        Gamemanager::gameManager(*d.world())->handmovementSpeed = 0.0f;
        meter->hand->localPosition.x = x;
        ASSERT_TRUE(d.perform("tap"));
        ASSERT_TRUE(d.perform("wait 0.3"));
        const int strength = Hand::indexFor(Hand::powerAt(x));
        EXPECT_EQ(meter->slapIndex, strength) << "x = " << x;
        const auto& reading = d.world()->presentation().meterReading;
        ASSERT_TRUE(reading) << "x = " << x;
        EXPECT_EQ(reading->x, x);
        EXPECT_EQ(reading->strength, meter->slapIndex);

        Renderer renderer;
        ASSERT_TRUE(renderer.init(nullptr, 0));
        renderer.keepFrames(true);
        renderer.drawFrame(*d.world(), kW, kH);
        std::vector<std::uint8_t> px;
        int w = 0, h = 0;
        ASSERT_TRUE(renderer.readLastFrame(px, w, h));
        ASSERT_EQ(w, kW);
        ASSERT_EQ(h, kH);
        // The mean brightness of a cell between the marker's fingertip and its number, a
        // little in from its sides (the centre line: its sliver).
        const float k = static_cast<float>(kW) / kReferenceWidth;
        auto brightness = [&](Rect r) {
            const float in = r.w < 1.0f ? -2.0f : 4.0f;
            double sum = 0.0;
            int n = 0;
            for (int py = static_cast<int>(std::ceil((r.y + r.h * 0.22f) * k)); py < (r.y + r.h * 0.44f) * k; ++py)
                for (int pxl = static_cast<int>(std::ceil((r.x + in) * k)); pxl < (r.x + r.w - in) * k; ++pxl) {
                    const std::uint8_t* p = &px[(static_cast<std::size_t>(py) * kW + pxl) * 4];
                    sum += 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
                    ++n;
                }
            return n ? sum / n : -1.0;
        };
        // The cell of the slap's strength that holds the marker's place (on its edge at a limit).
        const Rect bar = UI::ui(*d.world())->stamnabarPnael->widget()->rect;
        const MeterCells cells = meterCells(bar);
        int lit = -1;
        for (int i = 0; i < kMeterCellCount; ++i) {
            const MeterCell& c = cells[static_cast<std::size_t>(i)];
            const float at = bar.x + bar.w * 0.5f + x;
            if (c.strength == strength && at >= c.rect.x - 0.01f && at <= c.rect.x + c.rect.w + 0.01f) lit = i;
        }
        ASSERT_GE(lit, 0) << "x = " << x;
        const double litLevel = brightness(cells[static_cast<std::size_t>(lit)].rect);
        const bool bordersTheMiddle = lit == kMeterStrengthSteps - 1 || lit == kMeterStrengthSteps;
        for (int i = 0; i < kMeterCellCount; ++i) {
            // The centre line is an edge of the two bands beside it, drawn lit with them.
            if (i == lit || (i == kMeterCellCount - 1 && bordersTheMiddle)) continue;
            EXPECT_GT(litLevel, brightness(cells[static_cast<std::size_t>(i)].rect) + 40.0)
                << "x = " << x << ": cell " << i << " against the lit " << lit;
        }
    }
}

}  // namespace
}  // namespace sd::render
