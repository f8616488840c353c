// The meter's tone as a player who cannot see the screen hears it: a bot that listens
// only to the pitch changes the audio layer reports (never the marker) and taps so that
// the read, 0.2 s later, falls where the pitch peaks, wins level 1 with every slap in the
// strongest bands; with the tone off it hears nothing at all.
#include "hosts/audio/MeterTone.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>  // reads the trace's lines

#include <cmath>
#include <vector>

#include "hosts/headless/Driver.h"

namespace sd::desktop {
namespace {

// What a player knows of the rules: the marker is read this long after the tap. The read
// lands on the first frame at or after it, so a tap leads by a frame more.
constexpr double kReadDelay = 0.2;
constexpr double kFrame = 1.0 / 60.0;

// Hears the tone's rises and falls: the highest pitch comes as the marker crosses the
// middle, the lowest at the bar's ends, one after the other a half sweep apart.
class EarBot {
public:
    void hear(const ToneChange& c) {
        if (c.hz == 0.0f) {  // the tone stopped: the meter was read, or the turn is over
            sounding_ = false;
            tapped_ = false;
            return;
        }
        if (sounding_ && c.hz != lastHz_) {
            const int direction = c.hz > lastHz_ ? 1 : -1;
            if (direction_ != 0 && direction != direction_) turn(lastAt_, direction_ > 0);
            direction_ = direction;
        } else if (!sounding_) {
            direction_ = 0;
        }
        sounding_ = true;
        lastHz_ = c.hz;
        lastAt_ = c.at;
    }

    bool tapNow(double now) {
        if (!sounding_ || tapped_ || half_ <= 0.0) return false;
        double peak = extremeAt_ + (extremeWasPeak_ ? 2.0 : 1.0) * half_;
        while (peak - kReadDelay - kFrame < now - 1e-9) peak += 2.0 * half_;
        if (now < peak - kReadDelay - kFrame - kFrame * 0.5) return false;
        tapped_ = true;
        return true;
    }

private:
    void turn(double at, bool peak) {
        if (extremeAt_ >= 0.0 && peak != extremeWasPeak_) half_ = at - extremeAt_;
        extremeAt_ = at;
        extremeWasPeak_ = peak;
    }

    bool sounding_ = false;
    bool tapped_ = false;
    float lastHz_ = 0.0f;
    double lastAt_ = 0.0;
    int direction_ = 0;
    double extremeAt_ = -1.0;
    bool extremeWasPeak_ = false;
    double half_ = 0.0;  // learned, and kept: the marker's speed holds for the match
};

class MeterToneTest : public ::testing::Test {
protected:

    void toTheMatch(bool toneOn) {
        headless::DriverOptions o;
        o.initialSettings = {{"character", 1}};
        if (toneOn) o.initialSettings["metertone"] = 1;
        driver = std::make_unique<headless::Driver>(o);
        ASSERT_TRUE(driver->start());
        for (const char* line : {"until shown mainPanel 10", "press openCareer", "press resumeCareer",
                                 "until scene 1 5", "until shown tossPanel 6", "press clickonplayMatch"})
            ASSERT_TRUE(driver->perform(line)) << line;
        tone.setListener([this](const ToneChange& c) { heard.push_back(c); });
    }
    // One frame, and the tone follows it as a host's does after every frame.
    void frame(const char* line = "frames 1") {
        ASSERT_TRUE(driver->perform(line));
        World& w = *driver->world();
        tone.update(w.presentation().meterCue, w.time().unscaledTime);
    }
    double now() const { return driver->world()->time().unscaledTime; }

    std::unique_ptr<headless::Driver> driver;
    MeterTone tone;
    std::vector<ToneChange> heard;
};

TEST_F(MeterToneTest, ABotHearingOnlyThePitchWinsLevelOne) {
    toTheMatch(true);
    EarBot bot;
    std::size_t given = 0;
    const MatchQuery* q = MatchQuery::of(*driver->world());
    ASSERT_NE(q, nullptr);
    std::vector<float> readAt;  // where the marker was read, as the meter showed it
    auto noteReading = [&] {
        const auto& r = driver->world()->presentation().meterReading;
        if (r && r->age == 0.0f) readAt.push_back(r->x);
    };
    while (!q->matchOver() && now() < 120.0) {
        frame();
        noteReading();
        for (; given < heard.size(); ++given) bot.hear(heard[given]);
        if (bot.tapNow(now())) frame("tap");
    }
    ASSERT_TRUE(q->matchOver());
    int userSlaps = 0;
    for (const auto& s : driver->events("slap")) {
        if (s["by"] != "player") continue;
        ++userSlaps;
        EXPECT_GE(s["index"].get<int>(), 4) << s.dump();
    }
    const auto slaps = driver->events("slap");
    ASSERT_FALSE(slaps.empty());
    EXPECT_EQ(slaps.back()["by"], "player") << "the user's slap ends it";
    EXPECT_LE(slaps.back()["health"].get<int>(), 0);
    EXPECT_GE(userSlaps, 4);
    // Within three frames' travel of the middle at level 1's speed.
    EXPECT_EQ(readAt.size(), static_cast<std::size_t>(userSlaps));
    for (float x : readAt) EXPECT_LE(std::fabs(x), 3.0f * 250.0f / 60.0f) << "read at " << x;
}

// Off by default, and silent for the whole of a turn.
TEST_F(MeterToneTest, OffItNeverSounds) {
    toTheMatch(false);
    frame("until ready 10");
    for (int i = 0; i < 180; ++i) frame();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(tone.hz(), 0.0f);
}

// Higher the nearer the marker is to the middle, from an end to the middle two octaves.
TEST(MeterTonePitch, RisesTowardTheMiddle) {
    EXPECT_FLOAT_EQ(MeterTone::pitchFor(0.0f), kLowestHz);
    EXPECT_FLOAT_EQ(MeterTone::pitchFor(1.0f), kHighestHz);
    for (float s = 0.05f; s <= 1.0f; s += 0.05f) EXPECT_GT(MeterTone::pitchFor(s), MeterTone::pitchFor(s - 0.05f));
}

}  // namespace
}  // namespace sd::desktop
