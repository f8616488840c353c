#include "game/Announcer.h"

#include <algorithm>

#include "game/AccessListener.h"
#include "game/ButtonLabel.h"
#include "engine/SceneObject.h"

namespace sd {

namespace {

bool insideButton(const SceneObject& o, const SceneObject& panel) {
    for (const SceneObject* p = &o; p && p != &panel; p = p->parent())
        if (p->widget() && p->widget()->hasButton) return true;
    return false;
}

// A figure beside a coin picture is an amount of coins.
bool besideCoin(const SceneObject& text) {
    const SceneObject* row = text.parent();
    if (!row) return false;
    for (const SceneObject* c : row->children())
        if (c != &text && c->widget() && c->widget()->hasImage && c->widget()->image.sprite.id == "icon/coin") return true;
    return false;
}

// The shown texts of a panel outside its buttons, in the order they were built.
void gather(const SceneObject& o, const SceneObject& panel, std::string& out) {
    if (!o.activeSelf()) return;
    if (const Widget* w = o.widget(); w && w->hasText && !w->text.text.empty() && !insideButton(o, panel)) {
        std::string part = spokenText(w->text.text);
        if (besideCoin(o)) part += " coins";
        if (!out.empty()) out += std::string("!?.").find(out.back()) == std::string::npos ? ". " : " ";
        out += part;
    }
    for (const SceneObject* c : o.children()) gather(*c, panel, out);
}

}  // namespace

void Announcer::attach(World* world, AccessListener* listener, WorldObserver* hostObserver,
                       MatchObserver* hostMatchObserver) {
    world_ = world;
    listener_ = listener;
    hostObserver_ = hostObserver;
    hostMatchObserver_ = hostMatchObserver;
    resetMatch();
}

void Announcer::onSceneLoaded(int index) {
    resetMatch();
    if (hostObserver_) hostObserver_->onSceneLoaded(index);
}

void Announcer::onTimeScaleChanged(float value) {
    if (hostObserver_) hostObserver_->onTimeScaleChanged(value);
}

void Announcer::onRuntimeError(const std::string& text) {
    if (hostObserver_)
        hostObserver_->onRuntimeError(text);
    else if (world_)
        world_->log().write("[runtime error] " + text);
}

void Announcer::onSlapLanded(const SlapReport& r) {
    if (hostMatchObserver_) hostMatchObserver_->onSlapLanded(r);
    ++slaps_;
    lastSlapByUser_ = r.byPlayer;
    const MatchQuery* q = world_ ? MatchQuery::of(*world_) : nullptr;
    const int full = q ? q->fullHealth(!r.byPlayer) : 0;
    std::string text = std::string(r.byPlayer ? "you" : "opponent") + " slapped for " + std::to_string(r.damage) + "; " +
                       (r.byPlayer ? "opponent " : "you ") + std::to_string(std::max(r.health, 0));
    if (full > 0) text += " of " + std::to_string(full);
    say(text);
}

void Announcer::afterFrame() {
    // Nobody to tell: what would be said is not worked out either.
    if (!world_ || !listener_) return;
    const MatchQuery* q = MatchQuery::of(*world_);
    const bool mayTap = q && q->userMayTap();
    if (mayTap && !mayTap_ && turnSaidAtSlaps_ != slaps_) {
        turnSaidAtSlaps_ = slaps_;
        say("your turn: tap to slap");
    }
    mayTap_ = mayTap;
    const bool over = q && q->matchOver();
    if (over && !over_) say(lastSlapByUser_ ? "knockout: you win" : "knockout: you lose");
    over_ = over;

    const double now = world_->time().unscaledTime;
    for (Panel& p : panels_) {
        lookUp(p);
        const SceneObject* o = p.found;
        if (!o || !World::shown(*o)) {
            p.pending.clear();
            p.pendingSince = 0.0;
            p.said.clear();
            continue;
        }
        std::string text;
        gather(*o, *o, text);
        if (const SceneObject* s = p.foundShared; s && World::shown(*s)) gather(*s, *s, text);
        if (text != p.pending) {
            p.pending = text;
            p.pendingSince = now;
        } else if (now - p.pendingSince >= kResultSettleSeconds - 1e-9 && text != p.said && !text.empty()) {
            p.said = text;
            say(text);
        }
    }
}

void Announcer::lookUp(Panel& p) const {
    const bool stale = (p.found && p.found->destroyPending()) || (p.foundShared && p.foundShared->destroyPending());
    if (p.foundAtVersion == world_->objectListVersion() && !stale) return;
    p.foundAtVersion = world_->objectListVersion();
    p.found = world_->findByName(p.name);
    p.foundShared = p.shared ? world_->findByName(p.shared) : nullptr;
}

void Announcer::say(const std::string& text) {
    if (listener_) listener_->onSay(text);
}

void Announcer::resetMatch() {
    slaps_ = 0;
    turnSaidAtSlaps_ = -1;
    mayTap_ = false;
    over_ = false;
    lastSlapByUser_ = true;
    // Another world's object list may read the same version.
    for (Panel& p : panels_) p = Panel(p.name, p.shared);
}

}  // namespace sd
