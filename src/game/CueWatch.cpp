/*
 * Fills the presentation's cues in two ways. Landed slaps arrive as calls and are recorded on the
 * spot, then handed to the next observer. Coin figures and the toss are polled in afterFrame,
 * which compares what the screen shows now with what was remembered from the frame before and
 * raises a cue on the change. attach has to come first, since without a world slaps are merely
 * passed on and afterFrame does nothing.
 */
#include "game/CueWatch.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/SceneObject.h"
#include "rules/fighters/Enemy.h"
#include "rules/fighters/Player.h"
#include "rules/match/Gameplay.h"
#include "rules/screens/UI.h"
#include "rules/stage/Refree.h"
#include "scenes/FighterPose.h"
#include "scenes/Scenes.h"

namespace sd {

namespace {

// The class-wide pointers are read plainly here: a menu, or a test's own scene, has none of
// these, and that is no wiring mistake.
bool figureOf(const SceneObject* o, int& value) {
    // The whole text must be one integer: "120" is a figure, while "120 coins", an empty text or a
    // number too large for int is not. A failed parse can still leave leading digits in value, so
    // callers must go by the result.
    if (!o || !o->widget() || !o->widget()->hasText) return false;
    const std::string& t = o->widget()->text.text;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    return ec == std::errc{} && end == t.data() + t.size();
}

// 0 stands for "no such object" in the cues, so a missing part leaves a gap in a cue instead of
// stopping it.
std::uint64_t idOf(const SceneObject* o) { return o ? o->id() : 0; }

}  // namespace

void CueWatch::attach(World* world, MatchObserver* next) {
    world_ = world;
    next_ = next;
    // Forgotten figures make the first reading in the new world a starting point, not a rise over
    // the old world's.
    figures_ = {};
    tossShown_ = false;
    tossDecided_ = 0;
}

void CueWatch::onSlapLanded(const SlapReport& r) {
    if (world_) {
        SlapCue& cue = world_->presentation().cues.slap;
        // The count rises with each slap, so two slaps with equal values still differ.
        ++cue.count;
        cue.at = world_->time().unscaledTime;
        cue.strength = std::clamp(r.index, 0, 5);
        cue.damage = r.damage;
        cue.onUser = !r.byPlayer;
        cue.knockout = r.health <= 0;
        const Player* user = Player::player(*world_);
        const Enemy* opponent = Enemy::enemy(*world_);
        // byPlayer picks the sides: for the player's slap the hand comes from the player, and the
        // head and burst from the opponent; otherwise the other way round. A fighter the scene
        // lacks gives null here and id 0 below.
        const SceneObject* strikerRoot = r.byPlayer ? (user ? &user->object() : nullptr)
                                                    : (opponent ? &opponent->object() : nullptr);
        const SceneObject* struckRoot = r.byPlayer ? (opponent ? &opponent->object() : nullptr)
                                                   : (user ? &user->object() : nullptr);
        const SceneObject* hand = r.byPlayer ? (user ? user->playerslapcollider : nullptr)
                                             : (opponent ? opponent->enemyslapcollider : nullptr);
        const SceneObject* head = r.byPlayer ? (opponent ? opponent->enemyheadCollider : nullptr)
                                             : (user ? user->playerheadCollider : nullptr);
        const SceneObject* burst = r.byPlayer ? (opponent ? opponent->slapEffect : nullptr)
                                              : (user ? user->slapEffect : nullptr);
        cue.burst = idOf(burst);
        cue.striker = idOf(strikerRoot);
        cue.struck = idOf(struckRoot);
        cue.hand = idOf(hand);
        cue.head = idOf(head);
        cue.arm = idOf(strikerRoot ? strikerRoot->findChild(content::bone::kUpperArmR) : nullptr);
        cue.otherArm = idOf(strikerRoot ? strikerRoot->findChild(content::bone::kUpperArmL) : nullptr);
        const Trigger* volume = hand ? hand->trigger() : nullptr;
        // The contact point is the centre of the hand's trigger volume taken through the hand's
        // transform, or the hand's own origin when it has no trigger.
        cue.contact = hand ? hand->transformPoint(volume ? volume->center : Vec3{}) : Vec3{};
    }
    // Outside the world check, so the chain goes on even when no cue can be recorded.
    if (next_) next_->onSlapLanded(r);
}

void CueWatch::afterFrame() {
    if (!world_) return;
    Cues& cues = world_->presentation().cues;
    // Set before the two watchers run, because both read it.
    cues.inMatch = world_->sceneIndex() == content::kMatchScene;
    cues.soundOn = sound_.read(world_->settings()) == 0;
    watchCoins(cues);
    watchToss(cues);
}

void CueWatch::watchCoins(Cues& cues) {
    const UI* hud = cues.inMatch ? UI::ui(*world_) : nullptr;
    const std::array<const SceneObject*, 4> shown = {hud ? hud->cointsText : nullptr,
                                                     hud ? hud->levelfailcointsText : nullptr,
                                                     hud ? hud->totalcoinsText : nullptr,
                                                     hud ? hud->totalCoins : nullptr};
    for (std::size_t i = 0; i < shown.size(); ++i) {
        Figure& f = figures_[i];
        int value = 0;
        if (!figureOf(shown[i], value)) {
            // Forgetting an unreadable figure means that when it returns it is a new starting
            // point and raises no cue.
            f = {};
            continue;
        }
        // A figure first seen, or another object in its place, starts from what it reads.
        if (f.object == shown[i]->id() && value > f.value) {
            cues.coins.count++;
            cues.coins.at = world_->time().unscaledTime;
            cues.coins.from = f.value;
            cues.coins.to = value;
        }
        f = {shown[i]->id(), value};
    }
}

void CueWatch::watchToss(Cues& cues) {
    TossCue& toss = cues.toss;
    toss.coin = 0;
    if (!cues.inMatch) {
        tossShown_ = false;
        return;
    }
    // The referee's coin while it flies, then the one that comes down, until this match's
    // result is shown (the referee's coin is left lying where it fell).
    const Refree* referee = Refree::refree(*world_);
    const Gameplay* match = Gameplay::gameplay(*world_);
    const std::uint64_t thisToss = referee ? referee->object().id() : 0;
    const SceneObject* flying = referee ? referee->coin : nullptr;
    const SceneObject* falling = match ? match->hiddenCoin : nullptr;
    // Once a referee's toss is decided, its id matches and toss.coin stays at the 0 set above. The
    // decision is noted further down, so the coin may still be named in the frame that first shows
    // the result.
    if (thisToss != tossDecided_) {
        if (falling && World::shown(*falling))
            toss.coin = falling->id();
        else if (flying && World::shown(*flying) && !flying->parent() && !(flying->body() && flying->body()->grounded))
            toss.coin = flying->id();
    }

    const MatchQuery* q = MatchQuery::of(*world_);
    const bool shown = q && q->tossPanelShown();
    if (shown) tossDecided_ = thisToss;
    // Acts on the panel's appearance alone, so a panel that stays up for many frames counts as one
    // result.
    if (shown && !tossShown_) {
        ++toss.results;
        toss.resultAt = world_->time().unscaledTime;
        const UI* hud = UI::ui(*world_);
        toss.face = idOf(hud ? hud->coinSide : nullptr);
        // Heads is the default: it turns false only when the coin side's sprite is the HUD's tails
        // sprite.
        toss.heads = !(hud && hud->coinSide && hud->coinSide->widget() &&
                       hud->coinSide->widget()->image.sprite.id == hud->taleside.id);
    }
    tossShown_ = shown;
}

}  // namespace sd
