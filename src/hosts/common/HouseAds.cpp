// House ads. Contents: ads and their loads | showing and closing | the overlay | delivery.
//
// Every event is queued when it happens and delivered from onFrame, so a handler always runs
// on the main loop and never inside the call that caused it. Delivery takes only the events
// queued before it began, and a load never completes in the frame it was asked for, so a
// handler that loads again at once (a rewarded ad that failed) waits for a later frame.
#include "hosts/common/HouseAds.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/SceneObject.h"

namespace sd {

namespace {
constexpr int kOverlayCanvasOrder = 10000;
const char* const kNoFillMessage = "No fill";
// What the overlay shows (the countdown is a number): English, translated as it is drawn.
const char* const kTitleText = "Advertisement";
const char* const kCloseText = "Close";
const char* const kSkipText = "Skip";
const char* const kRewardText = "Reward earned";
const char* const kNotLoadedMessage = "Ad not loaded";
const char* const kBusyMessage = "Another ad is showing";
}  // namespace

struct HouseAds::Ad {
    AdFormat format;
    std::string unit;
    BannerPosition position;
    bool loading = false;
    bool loaded = false;
    bool superseded = false;  // a newer ad of the same format and unit was created
    double remaining = 0.0;
    std::uint64_t loadFrame = 0;
};

HouseAds::HouseAds(HouseAdsConfig config) : config_(config) {}

HouseAds::~HouseAds() { detach(); }

void HouseAds::attach(World& world) {
    detach();
    world_ = &world;
    world.addFrameHook(this);
}

void HouseAds::onWorldDestroyed(World& world) {
    if (world_ == &world) forgetWorld();
}

void HouseAds::detach() {
    if (!world_) return;
    world_->removeFrameHook(this);
    if (SceneObject* o = overlay_.get()) world_->destroy(*o);
    forgetWorld();
}

// The overlay's references name objects of that world: they go with it.
void HouseAds::forgetWorld() {
    world_ = nullptr;
    overlay_ = {};
    countdownText_ = {};
    closeButton_ = {};
    skipButton_ = {};
}

// ---- ads and their loads ---------------------------------------------------------------

void HouseAds::initialize(const std::string& appId) {
    if (trace_) trace_("initialize", appId);
}

AdHandle HouseAds::create(AdFormat format, const std::string& unitId, BannerPosition position) {
    std::vector<AdHandle> older;
    for (auto& [handle, ad] : ads_)
        if (ad->format == format && ad->unit == unitId) {
            ad->superseded = true;
            older.push_back(handle);
        }
    for (AdHandle o : older) releaseIfDone(o);
    AdHandle h = nextHandle_++;
    auto ad = std::make_unique<Ad>();
    ad->format = format;
    ad->unit = unitId;
    ad->position = position;
    ads_[h] = std::move(ad);
    trace("create", h);
    return h;
}

void HouseAds::subscribe(AdHandle ad, AdEvent event, AdCallback callback, Lifeline subscriber) {
    if (!ads_.count(ad)) return;
    subscriptions_[ad].push_back({event, std::move(callback), std::move(subscriber)});
}

void HouseAds::watch(AdHandle ad, AdEvent event, AdCallback callback, Lifeline watcher) {
    if (!ads_.count(ad)) return;
    subscriptions_[ad].push_back({event, std::move(callback), std::move(watcher), true});
}

void HouseAds::load(AdHandle h, const AdRequest&) {
    auto it = ads_.find(h);
    if (it == ads_.end()) return;
    Ad& ad = *it->second;
    trace("load", h);
    ad.loading = true;
    ad.loaded = false;
    ad.remaining = config_.loadDelaySeconds;
    ad.loadFrame = world_ ? world_->time().frame : 0;
    loading_.insert(h);
}

bool HouseAds::isLoaded(AdHandle h) const {
    auto it = ads_.find(h);
    return it != ads_.end() && it->second->loaded;
}

void HouseAds::destroy(AdHandle h) {
    if (!ads_.count(h)) return;
    trace("destroy", h);
    if (shown_ == h) {
        shown_ = 0;
        updateOverlay();
    }
    ads_.erase(h);
    loading_.erase(h);
    subscriptions_.erase(h);
    std::erase_if(queue_, [h](const Pending& p) { return p.ad == h; });
}

void HouseAds::releaseIfDone(AdHandle h) {
    auto it = ads_.find(h);
    if (it == ads_.end()) return;
    const Ad& ad = *it->second;
    if (!ad.superseded || ad.loading || shown_ == h) return;
    if (std::any_of(queue_.begin(), queue_.end(), [h](const Pending& p) { return p.ad == h; })) return;
    // A loaded ad stays while someone listens to it (and so may still show it).
    auto subs = subscriptions_.find(h);
    const bool listened = subs != subscriptions_.end() &&
                          std::any_of(subs->second.begin(), subs->second.end(),
                                      [](const Subscription& s) { return !s.watcher && alive(s.subscriber); });
    if (ad.loaded && listened) return;
    ads_.erase(it);
    subscriptions_.erase(h);
}

// ---- showing and closing ---------------------------------------------------------------

void HouseAds::show(AdHandle h) {
    auto it = ads_.find(h);
    if (it == ads_.end()) return;
    Ad& ad = *it->second;
    trace("show", h);
    if (ad.format == AdFormat::Banner) return;  // a banner shows itself once loaded
    if (shown_ != 0) {
        raise(h, AdEvent::FailedToShow, kBusyMessage);
        return;
    }
    if (!ad.loaded) {
        raise(h, AdEvent::FailedToShow, kNotLoadedMessage);
        return;
    }
    ad.loaded = false;  // an ad is seen once
    shown_ = h;
    shownFor_ = 0.0;
    raise(h, AdEvent::Opening);
    buildOverlay();
    updateOverlay();
}

bool HouseAds::overlayShown() const {
    SceneObject* o = overlay_.get();
    return o && o->activeSelf();
}

bool HouseAds::countdownOver() const {
    auto it = ads_.find(shown_);
    if (it == ads_.end()) return false;
    double needed = it->second->format == AdFormat::Rewarded ? config_.rewardedSeconds
                                                             : config_.interstitialCloseAfterSeconds;
    return shownFor_ >= needed;
}

void HouseAds::pressClose() {
    if (shown_ == 0 || !countdownOver()) return;
    closeShown(ads_.at(shown_)->format == AdFormat::Rewarded);
}

void HouseAds::pressSkip() {
    if (shown_ == 0 || countdownOver()) return;
    if (ads_.at(shown_)->format != AdFormat::Rewarded) return;
    closeShown(false);
}

void HouseAds::closeShown(bool earned) {
    AdHandle h = std::exchange(shown_, 0);
    if (earned) raise(h, AdEvent::EarnedReward);
    raise(h, AdEvent::Closed);
    updateOverlay();
}

// ---- the overlay -----------------------------------------------------------------------

namespace {

Widget& stretch(SceneObject& o) {
    Widget& w = o.addWidget();
    w.anchorMin = {0.0f, 0.0f};
    w.anchorMax = {1.0f, 1.0f};
    w.size = {0.0f, 0.0f};
    return w;
}

Widget& placed(SceneObject& o, Vec2 anchor, Vec2 size) {
    Widget& w = o.addWidget();
    w.anchorMin = anchor;
    w.anchorMax = anchor;
    w.size = size;
    return w;
}

void addText(Widget& w, const std::string& text, float fontSize) {
    w.hasText = true;
    w.text.text = text;
    w.text.fontSize = fontSize;
    w.text.color = Color::rgb(0xffffff);
    w.text.outline = true;
}

}  // namespace

std::vector<std::string> HouseAds::texts() { return {kTitleText, kCloseText, kSkipText, kRewardText, "%d"}; }

void HouseAds::buildOverlay() {
    if (overlay_ || !world_) return;
    World& world = *world_;
    SceneObject& root = world.create("adOverlay");
    root.markSurvivesSceneLoads();
    Widget& canvas = stretch(root);
    canvas.hasCanvas = true;
    canvas.canvas.order = kOverlayCanvasOrder;

    // The backdrop is an image on the topmost canvas over the whole screen: it takes every
    // press, so nothing of the game under it, nor beside the frame, can be clicked.
    SceneObject& back = world.create("adBackground", &root);
    Widget& bw = stretch(back);
    bw.fillsScreen = true;
    bw.hasImage = true;
    bw.image.sprite = Sprite{"ad/overlay"};
    bw.image.color = Color::rgb(0x101018, 0.96f);

    SceneObject& title = world.create("adTitle", &back);
    addText(placed(title, {0.5f, 0.2f}, {900.0f, 140.0f}), kTitleText, 96.0f);

    SceneObject& countdown = world.create("adCountdown", &back);
    addText(placed(countdown, {0.5f, 0.5f}, {900.0f, 200.0f}), "", 120.0f);

    auto button = [&](const char* name, const char* label, Vec2 anchor, void (HouseAds::*press)()) {
        SceneObject& b = world.create(name, &back);
        Widget& w = placed(b, anchor, {360.0f, 140.0f});
        w.hasImage = true;
        w.image.color = Color::rgb(0x3a7bd5);
        w.image.cornerRadius = 28.0f;
        addText(w, label, 64.0f);
        w.hasButton = true;
        w.button.bind(name, lifeline(), [this, press] { (this->*press)(); });
        return ObjectRef(&b);
    };
    closeButton_ = button("adClose", kCloseText, {0.82f, 0.08f}, &HouseAds::pressClose);
    skipButton_ = button("adSkip", kSkipText, {0.5f, 0.85f}, &HouseAds::pressSkip);

    overlay_ = ObjectRef(&root);
    countdownText_ = ObjectRef(&countdown);
}

void HouseAds::updateOverlay() {
    SceneObject* root = overlay_.get();
    if (!root) return;
    auto it = ads_.find(shown_);
    if (shown_ == 0 || it == ads_.end()) {
        root->setActive(false);
        return;
    }
    root->setActive(true);
    bool rewarded = it->second->format == AdFormat::Rewarded;
    double needed = rewarded ? config_.rewardedSeconds : config_.interstitialCloseAfterSeconds;
    bool over = shownFor_ >= needed;
    if (SceneObject* c = closeButton_.get()) c->setActive(over);
    if (SceneObject* s = skipButton_.get()) s->setActive(rewarded && !over);
    if (SceneObject* t = countdownText_.get(); t && t->widget()) {
        int left = static_cast<int>(std::ceil(needed - shownFor_));
        if (over)
            t->widget()->text.text = rewarded ? kRewardText : "";
        else
            t->widget()->text.text = std::to_string(left);
    }
}

// ---- delivery --------------------------------------------------------------------------

void HouseAds::raise(AdHandle ad, AdEvent event, std::string message) {
    queue_.push_back({ad, event, std::move(message)});
}

void HouseAds::trace(const std::string& op, AdHandle h) const {
    if (!trace_) return;
    auto it = ads_.find(h);
    trace_(op, it != ads_.end() ? it->second->unit : std::string());
}

void HouseAds::onFrame(World& world) {
    const std::uint64_t frame = world.time().frame;
    const double dt = world.time().unscaledDeltaTime;

    for (auto it = loading_.begin(); it != loading_.end();) {
        AdHandle h = *it;
        Ad* ad = ads_.at(h).get();
        if (ad->loadFrame == frame || (ad->remaining -= dt) > 0.0) {
            ++it;
            continue;
        }
        it = loading_.erase(it);
        ad->loading = false;
        if (config_.fill) {
            ad->loaded = true;
            raise(h, AdEvent::Loaded);
        } else {
            raise(h, AdEvent::FailedToLoad, kNoFillMessage);
        }
    }

    if (shown_ != 0) {
        shownFor_ += dt;
        updateOverlay();
    }

    // Handlers may load, show, destroy and subscribe; what they cause waits for a later frame.
    for (std::size_t n = queue_.size(); n > 0 && !queue_.empty(); --n) {
        Pending p = std::move(queue_.front());
        queue_.pop_front();
        if (!ads_.count(p.ad)) continue;
        trace(adEventName(p.event), p.ad);
        if (auto subs = subscriptions_.find(p.ad); subs != subscriptions_.end()) {
            std::vector<Subscription> targets = subs->second;
            for (auto& s : targets) {
                if (s.event != p.event || !alive(s.subscriber)) continue;
                if (!ads_.count(p.ad)) break;  // destroyed by an earlier handler
                s.callback(p.message);
            }
        }
        releaseIfDone(p.ad);
    }
}

}  // namespace sd
