#include "hosts/headless/TracingAdClient.h"

#include "hosts/headless/Driver.h"

#include <gtest/gtest.h>

#include <vector>

#include <nlohmann/json.hpp>  // reads the trace's lines

namespace sd::headless {
namespace {

// Delivers callbacks when told to, to every live subscriber in subscription order.
struct ScriptedAds : AdClient {
    struct Sub {
        AdHandle ad;
        AdEvent event;
        AdCallback cb;
        Lifeline life;
    };
    std::vector<Sub> subs;
    void initialize(const std::string&) override {}
    AdHandle create(AdFormat, const std::string&, BannerPosition) override { return 7; }
    void subscribe(AdHandle ad, AdEvent e, AdCallback cb, Lifeline life) override {
        subs.push_back({ad, e, std::move(cb), std::move(life)});
    }
    void load(AdHandle, const AdRequest&) override {}
    bool isLoaded(AdHandle) const override { return true; }
    void show(AdHandle) override {}
    void destroy(AdHandle) override {}
    void raise(AdHandle ad, AdEvent e, const std::string& message = {}) {
        for (auto& s : subs)
            if (s.ad == ad && s.event == e && alive(s.life)) s.cb(message);
    }
};

struct Subscriber : LifelineOwner {};

TEST(TracingAdClientTest, TracesOperationsAndEachCallbackOnceWhoeverListens) {
    Trace trace;
    trace.setKeepLines(true);
    ScriptedAds inner;
    TracingAdClient ads(inner, trace);
    ads.initialize("app-1");
    AdHandle ad = ads.create(AdFormat::Interstitial, "unit-i", BannerPosition::Bottom);
    int heard = 0;
    {
        Subscriber gone;
        ads.subscribe(ad, AdEvent::Closed, [&](const std::string&) { ++heard; }, gone.lifeline());
    }
    Subscriber a;
    ads.subscribe(ad, AdEvent::Closed, [&](const std::string&) { ++heard; }, a.lifeline());
    ads.subscribe(ad, AdEvent::Closed, [&](const std::string&) { ++heard; }, a.lifeline());
    ads.load(ad, AdRequest{});
    EXPECT_TRUE(ads.isLoaded(ad));
    ads.show(ad);
    inner.raise(ad, AdEvent::FailedToShow, "no fill");
    inner.raise(ad, AdEvent::Closed);
    ads.destroy(ad);
    inner.raise(ad, AdEvent::Closed);  // late callbacks still name their unit

    EXPECT_EQ(heard, 4);
    std::vector<std::string> got;
    for (const auto& l : trace.lines()) {
        auto e = TraceJson::parse(l);
        EXPECT_EQ(e["kind"], "ad");
        got.push_back(e["op"].get<std::string>() + " " + e["unit"].get<std::string>() +
                      (e.contains("message") ? " " + e["message"].get<std::string>() : ""));
    }
    EXPECT_EQ(got, (std::vector<std::string>{"initialize app-1", "create unit-i", "load unit-i", "show unit-i",
                                             "FailedToShow unit-i no fill", "Closed unit-i", "destroy unit-i",
                                             "Closed unit-i"}));
}

// A world left in the menu without fill asks for its rewarded ad again after every failed
// load, for as long as it runs: what the trace keeps about those ads must not grow with it.
TEST(TracingAdClientTest, AdsTheClientDroppedAreForgotten) {
    DriverOptions o;
    o.adFill = false;
    o.keepTrace = false;
    Driver d(o);
    ASSERT_EQ(d.runText("wait 300\n"), 0);
    EXPECT_GT(d.trace().count("ad"), 200u) << "it asked again and again";
    EXPECT_LE(d.tracedAds().unitsKept(), 4u);
}

}  // namespace
}  // namespace sd::headless
