#include "hosts/headless/TracingAdClient.h"

#include <nlohmann/json.hpp>

namespace sd::headless {

namespace {
constexpr AdEvent kEvents[] = {AdEvent::Loaded,       AdEvent::FailedToLoad, AdEvent::Opening,
                               AdEvent::FailedToShow, AdEvent::EarnedReward, AdEvent::Closed,
                               AdEvent::LeftApplication};
}

void TracingAdClient::traceOp(const std::string& op, AdHandle ad, const std::string& message) {
    trace_.emitWith("ad", [&] {
        auto it = units_.find(ad);
        TraceJson fields = {{"op", op}, {"unit", it != units_.end() ? it->second : std::string()}};
        if (!message.empty()) fields["message"] = message;
        return fields;
    });
}

void TracingAdClient::initialize(const std::string& appId) {
    trace_.emitWith("ad", [&] { return TraceJson{{"op", "initialize"}, {"unit", appId}}; });
    inner_.initialize(appId);
}

AdHandle TracingAdClient::create(AdFormat format, const std::string& unitId, BannerPosition position) {
    AdHandle ad = inner_.create(format, unitId, position);
    // The ads the inner client let go of: a rewarded ad asked for again after every failed
    // load would otherwise leave one entry a load for as long as the world lives.
    std::erase_if(units_, [this](const auto& entry) { return !inner_.holds(entry.first); });
    units_[ad] = unitId;
    trace_.emitWith("ad", [&] { return TraceJson{{"op", "create"}, {"unit", unitId}, {"format", adFormatName(format)}}; });
    // Our own subscription, made first, sees each callback once, whoever else listens.
    for (AdEvent e : kEvents)
        inner_.watch(
            ad, e, [this, ad, e](const std::string& message) { traceOp(adEventName(e), ad, message); },
            lifeline());
    return ad;
}

void TracingAdClient::subscribe(AdHandle ad, AdEvent event, AdCallback callback, Lifeline subscriber) {
    inner_.subscribe(ad, event, std::move(callback), std::move(subscriber));
}

void TracingAdClient::watch(AdHandle ad, AdEvent event, AdCallback callback, Lifeline watcher) {
    inner_.watch(ad, event, std::move(callback), std::move(watcher));
}

void TracingAdClient::load(AdHandle ad, const AdRequest& request) {
    traceOp("load", ad);
    inner_.load(ad, request);
}

void TracingAdClient::show(AdHandle ad) {
    traceOp("show", ad);
    inner_.show(ad);
}

void TracingAdClient::destroy(AdHandle ad) {
    traceOp("destroy", ad);
    inner_.destroy(ad);
    if (!inner_.holds(ad)) units_.erase(ad);
}

}  // namespace sd::headless
