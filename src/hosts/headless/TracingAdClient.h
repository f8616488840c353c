// An advertising client that forwards to another one and traces, as kind "ad", every
// operation that changes something (initialize, create, load, show, destroy) and every
// callback the inner client delivers, each with the ad's unit id.
#pragma once

#include <map>
#include <string>

#include "hosts/headless/Trace.h"
#include "engine/Lifeline.h"
#include "engine/Services.h"

namespace sd::headless {

class TracingAdClient : public AdClient, public LifelineOwner {
public:
    TracingAdClient(AdClient& inner, Trace& trace) : inner_(inner), trace_(trace) {}

    void initialize(const std::string& appId) override;
    AdHandle create(AdFormat format, const std::string& unitId, BannerPosition position) override;
    void subscribe(AdHandle ad, AdEvent event, AdCallback callback, Lifeline subscriber) override;
    void watch(AdHandle ad, AdEvent event, AdCallback callback, Lifeline watcher) override;
    void load(AdHandle ad, const AdRequest& request) override;
    // A question, not an operation: the game may ask every frame, so it is not traced.
    bool isLoaded(AdHandle ad) const override { return inner_.isLoaded(ad); }
    void show(AdHandle ad) override;
    void destroy(AdHandle ad) override;
    bool holds(AdHandle ad) const override { return inner_.holds(ad); }

    // Ads whose unit the trace still keeps: those the inner client holds, and no more.
    std::size_t unitsKept() const { return units_.size(); }

private:
    void traceOp(const std::string& op, AdHandle ad, const std::string& message = {});

    AdClient& inner_;
    Trace& trace_;
    std::map<AdHandle, std::string> units_;
};

}  // namespace sd::headless
