// Sections: what is said; the match; the menu and the panels; the stored switches.
#include "game/Announcer.h"

#include <algorithm>

#include "game/AccessListener.h"
#include "game/ButtonLabel.h"
#include "game/Comfort.h"
#include "game/MeterAids.h"
#include "engine/SceneObject.h"
#include "engine/UiOps.h"
#include "rules/progress/StoredValues.h"
#include "rules/screens/Main.h"
#include "scenes/Characters.h"

namespace sd {

namespace {

// ---- what is said -----------------------------------------------------------------------

// Every phrase of the game's own, in one place; "{}" stands for what fills it.
struct Phrases {
    const char* yourTurn = "your turn: tap to slap";
    // The pieces of a slap sentence are joined as they stand, so their trailing and leading spaces
    // and semicolons are part of the wording.
    const char* strength = "strength {}: ";
    const char* youSlapped = "you slapped for {}; ";
    const char* opponentSlapped = "opponent slapped for {}; ";
    const char* opponentHealth = "opponent {}";
    const char* yourHealth = "you {}";
    const char* ofFull = " of {}";
    const char* youWin = "knockout: you win";
    const char* youLose = "knockout: you lose";
    const char* coins = " coins";
    const char* tossWon = "You won the toss: you slap first. Press play.";
    const char* tossLost = "The opponent won the toss and slaps first. Press play.";
    const char* fighter = "Fighter {} of {}";  // and ": " the name
    const char* upgrades = "Upgrades: {} coins.";
    const char* healthRow = " Health {}: {} more for {} coins";
    const char* slapPowerRow = " Slap power {}: {} more for {} coins";
    const char* short_ = ", not enough coins";
    const char* boughtHealth = "Bought health: {}. {} coins left";
    const char* boughtSlapPower = "Bought slap power: {}. {} coins left";
    const char* balance = "You have {} coins";
    const char* advert = "Advertisement: {}";
    const char* advertOver = "You can close the advertisement";
    const char* rewardEarned = "Reward earned. You can close the advertisement";
    // Compared with the countdown's text in advert(), so it has to match the overlay letter for
    // letter.
    const char* rewardEarnedText = "Reward earned";  // the overlay's own words for it
    const char* paused = "Paused";
    const char* resumed = "Resumed";
    const char* soundOn = "Sound on";
    const char* soundOff = "Sound off";
    const char* vibrationOn = "Vibration on";
    const char* vibrationOff = "Vibration off";
    const char* reducedMotionOn = "Reduced motion on";
    const char* reducedMotionOff = "Reduced motion off";
    const char* patternedMeterOn = "Patterned meter on";
    const char* patternedMeterOff = "Patterned meter off";
    const char* meterToneOn = "Meter tone on";
    const char* meterToneOff = "Meter tone off";
};
const Phrases kPhrases;

// The phrase with each "{}" replaced by the next value, in order.
std::string fill(const char* phrase, std::initializer_list<std::string> values) {
    std::string out = phrase;
    std::size_t at = 0;
    for (const std::string& v : values) {
        // The search goes on behind the value just put in, so a "{}" inside a value is not filled
        // again. Values left over are dropped, and a "{}" without a value stays in the text.
        at = out.find("{}", at);
        if (at == std::string::npos) break;
        out.replace(at, 2, v);
        at += v.size();
    }
    return out;
}
std::string fill(const char* phrase, int value) { return fill(phrase, {std::to_string(value)}); }

bool insideButton(const SceneObject& o, const SceneObject& panel) {
    // Climbs from the text towards the panel and stops before it, so a button on the panel object
    // itself does not silence the panel's texts.
    for (const SceneObject* p = &o; p && p != &panel; p = p->parent())
        if (p->widget() && p->widget()->hasButton) return true;
    return false;
}

bool endsASentence(const std::string& s) {
    // Compares bytes at the end of the UTF-8 text, since some of these marks take several. The
    // size test comes first because the subtraction would wrap round on a shorter text.
    for (std::string_view end : {"!", "?", ".", "\u3002", "\uff01", "\uff1f", "\u061f", "\u0964"})
        if (s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0) return true;
    return false;
}

// The shown texts of a panel outside its buttons, in the order they were built, as the
// player reads them.
void gather(const SceneObject& o, const SceneObject& panel, Language& language, std::string& out) {
    // An inactive object hides its whole subtree, so its children are not visited either.
    if (!o.activeSelf()) return;
    if (const Widget* w = o.widget(); w && w->hasText && !w->text.text.empty() && !insideButton(o, panel)) {
        const std::string& english = w->text.text;
        // Verbatim text is spoken untranslated. A number beside a coin picture gets its unit
        // before translation, so "600" is looked up as "600 coins".
        const std::string shown = w->text.verbatim    ? english
                                  : widgets::besideCoin(o) ? language.translate(english + kPhrases.coins)
                                                  : language.translate(english, w->text.context);
        // Texts are joined into sentences: after "Well done!" only a space follows, after "Level
        // 3" a full stop and a space.
        if (!out.empty()) out += endsASentence(out) ? " " : ". ";
        out += spokenText(shown, language.info());
    }
    for (const SceneObject* c : o.children()) gather(*c, panel, language, out);
}

// "+20" on the panel is a step of 20.
std::string withoutPlus(std::string s) {
    if (!s.empty() && s.front() == '+') s.erase(0, 1);
    return s;
}

}  // namespace

void Announcer::attach(World* world, AccessListener* listener, WorldObserver* hostObserver,
                       MatchObserver* hostMatchObserver) {
    world_ = world;
    listener_ = listener;
    hostObserver_ = hostObserver;
    hostMatchObserver_ = hostMatchObserver;
    const Phrases& p = kPhrases;
    // Each row gives the key, the value that means on, whether an unwritten key reads as on, and
    // the two phrases. For sound and vibration the value 0 means on.
    switches_ = {{stored::kSound, 0, true, p.soundOn, p.soundOff, {}},
                 {stored::kVibrate, 0, true, p.vibrationOn, p.vibrationOff, {}},
                 {kReducedMotionKey, 1, false, p.reducedMotionOn, p.reducedMotionOff, {}},
                 {kHighContrastMeterKey, 1, false, p.patternedMeterOn, p.patternedMeterOff, {}},
                 {kMeterToneKey, 1, false, p.meterToneOn, p.meterToneOff, {}}};
    coinsKnown_.reset();
    if (world_) {
        // The values found now count as already known, so attaching announces no switch; only
        // later changes do.
        for (Switch& s : switches_) s.seen = world_->settings().find(s.key);
        switchesRevision_ = world_->settings().revision();
        coinsRevision_ = world_->settings().revision();
        coinsNow_ = world_->settings().getInt(stored::kCoins.key, stored::kCoins.defaultValue);
        // The starting balance counts as told. Without a world it stays empty.
        coinsKnown_ = coinsNow_;
    }
    resetMatch();
}

void Announcer::onSceneLoaded(int index) {
    // Only what belongs to the scene is forgotten. The known balance and switch values stay, so a
    // change made across a scene load is still announced.
    resetMatch();
    if (hostObserver_) hostObserver_->onSceneLoaded(index);
}

void Announcer::onTimeScaleChanged(float value) {
    if (hostObserver_) hostObserver_->onTimeScaleChanged(value);
}

void Announcer::onRuntimeError(const std::string& text) {
    // With no host observer to take the error, it goes to the world's log rather than being lost.
    if (hostObserver_)
        hostObserver_->onRuntimeError(text);
    else if (world_)
        world_->log().write("[runtime error] " + text);
}

void Announcer::say(const std::string& english) {
    if (listener_) listener_->onSay(world_->language().translate(english));
}

void Announcer::sayAsShown(const std::string& text) {
    if (listener_) listener_->onSay(text);
}

std::vector<Announcer::Text> Announcer::texts() {
    const Phrases& p = kPhrases;
    const std::string n = "%d";
    std::vector<Text> out{{p.yourTurn, false}};
    // Both forms are listed because onSlapLanded() leaves out " of {}" when the full health is not
    // above zero. Sentences are translated whole, so the pieces must be joined here exactly as
    // they are when spoken.
    for (bool full : {true, false}) {
        out.push_back({fill(p.strength, {n}) + fill(p.youSlapped, {n}) + fill(p.opponentHealth, {n}) + (full ? fill(p.ofFull, {n}) : ""), false});
        out.push_back({fill(p.opponentSlapped, {n}) + fill(p.yourHealth, {n}) + (full ? fill(p.ofFull, {n}) : ""), false});
    }
    for (const char* t : {p.youWin, p.youLose, p.tossWon, p.tossLost}) out.push_back({t, false});
    out.push_back({"%d" + std::string(p.coins), true});
    out.push_back({fill(p.fighter, {n, n}), false});
    // Either row may end in the "not enough coins" note on its own, which makes four sentences to
    // translate.
    for (bool healthShort : {false, true})
        for (bool slapShort : {false, true})
            out.push_back({fill(p.upgrades, {n}) + fill(p.healthRow, {n, n, n}) + (healthShort ? p.short_ : "") + "." +
                               fill(p.slapPowerRow, {n, n, n}) + (slapShort ? p.short_ : "") + ".",
                           false});
    for (const char* t : {p.boughtHealth, p.boughtSlapPower}) out.push_back({fill(t, {n, n}), false});
    out.push_back({fill(p.balance, {n}), true});
    out.push_back({fill(p.advert, {n}), false});
    for (const char* t : {p.advertOver, p.rewardEarned, p.paused, p.resumed, p.soundOn, p.soundOff, p.vibrationOn,
                          p.vibrationOff, p.reducedMotionOn, p.reducedMotionOff, p.patternedMeterOn, p.patternedMeterOff,
                          p.meterToneOn, p.meterToneOff})
        out.push_back({t, false});
    return out;
}

const SceneObject* Announcer::find(Named& n) const {
    // The cached pointer holds while the object list is unchanged and the object is not waiting to
    // be destroyed. A failed lookup is cached as well, so a missing object costs no new search
    // until the list changes.
    if (n.foundAtVersion != world_->objectListVersion() || (n.found && n.found->destroyPending())) {
        n.foundAtVersion = world_->objectListVersion();
        n.found = *n.name ? world_->findByName(n.name) : nullptr;
        // The search can return the very object that is about to go; callers get null instead.
        if (n.found && n.found->destroyPending()) n.found = nullptr;
    }
    return n.found;
}

bool Announcer::shown(Named& n) const {
    const SceneObject* o = find(n);
    return o && World::shown(*o);
}

std::string Announcer::textOf(Named& n) const {
    const SceneObject* o = find(n);
    // A missing object and one without text both read as an empty string.
    return o && o->widget() && o->widget()->hasText ? o->widget()->text.text : std::string();
}

void Announcer::resetMatch() {
    slaps_ = 0;
    // Differs from slaps_, so the first turn is announced before any slap has landed.
    turnSaidAtSlaps_ = -1;
    mayTap_ = false;
    over_ = false;
    lastSlapByUser_ = true;
    // Another world's object list may read the same version.
    for (Panel& p : panels_) p = Panel(p.object.name, *p.shared.name ? p.shared.name : nullptr);
    tossShown_ = false;
    carouselSaid_ = -1;
    upgradesShown_ = false;
    // A scene loaded from the pause panel therefore does not say "Resumed".
    pauseShown_ = false;
    // Keeps the names but drops the cached pointers, which may belong to objects of the scene
    // before. A new Named member has to join this list.
    for (Named* n : {&menu_, &carouselPanel_, &upgradePanel_, &upgradeCoins_, &health_, &healthPrice_, &healthStep_,
                     &healthButton_, &slapPower_, &slapPrice_, &slapStep_, &slapButton_, &advert_,
                     &advertCountdown_, &advertClose_, &pausePanel_})
        *n = Named(n->name);
}

void Announcer::afterFrame() {
    // Nobody to tell: what would be said is not worked out either.
    if (!world_ || !listener_) return;
    // The order matters further down: coins() relies on what panels() and upgrades() have worked
    // out in the same frame.
    carousel();
    toss();
    const MatchQuery* q = MatchQuery::of(*world_);
    const bool mayTap = q && q->userMayTap();
    // Spoken when tapping becomes possible, and once per slap count. If tapping is interrupted and
    // allowed again with no slap in between, the count is the same and nothing is repeated.
    // Starting at 0 slaps, the next call to tap after one slap from each side comes at 2.
    if (mayTap && !mayTap_ && turnSaidAtSlaps_ != slaps_) {
        turnSaidAtSlaps_ = slaps_;
        say(kPhrases.yourTurn);
    }
    mayTap_ = mayTap;
    const bool over = q && q->matchOver();
    // The winner is taken from who landed the last slap, and the phrase is said only in the frame
    // the match turns over.
    if (over && !over_) say(lastSlapByUser_ ? kPhrases.youWin : kPhrases.youLose);
    over_ = over;
    // Unscaled time lets the settling delay run on whatever the time scale is.
    panels(world_->time().unscaledTime);
    upgrades();
    coins();
    advert();
    pause();
    switches();
}

// ---- the match --------------------------------------------------------------------------

void Announcer::onSlapLanded(const SlapReport& r) {
    if (hostMatchObserver_) hostMatchObserver_->onSlapLanded(r);
    // Counts slaps of both sides; afterFrame() uses the number to tell one turn from the next.
    ++slaps_;
    lastSlapByUser_ = r.byPlayer;
    const MatchQuery* q = world_ ? MatchQuery::of(*world_) : nullptr;
    // The health told is that of the side that was hit, hence the negation. Zero means unknown and
    // drops the " of {}" part.
    const int full = q ? q->fullHealth(!r.byPlayer) : 0;
    const Phrases& p = kPhrases;
    // The user's index is the meter's reading, the one the meter showed lit.
    std::string text = r.byPlayer ? fill(p.strength, r.index) + fill(p.youSlapped, r.damage)
                                  : fill(p.opponentSlapped, r.damage);
    // A blow can take health below zero, which is read as 0: damage 30 leaving -5 of 100 gives
    // "opponent slapped for 30; you 0 of 100".
    text += fill(r.byPlayer ? p.opponentHealth : p.yourHealth, std::max(r.health, 0));
    if (full > 0) text += fill(p.ofFull, full);
    say(text);
}

void Announcer::toss() {
    const MatchQuery* q = MatchQuery::of(*world_);
    const bool shownNow = q && q->tossPanelShown();
    if (shownNow && !tossShown_) {
        // A local lookup is enough, as it runs only in the frame the panel appears.
        Named caption("tosstextImage");
        const SceneObject* c = find(caption);
        // Only the losing picture counts as a lost toss; a missing caption or widget reads as won.
        const bool won = !c || !c->widget() || c->widget()->image.sprite.id != "toss/youlose";
        say(won ? kPhrases.tossWon : kPhrases.tossLost);
    }
    tossShown_ = shownNow;
}

// ---- the menu and the panels ------------------------------------------------------------

void Announcer::carousel() {
    if (!shown(carouselPanel_)) {
        // Forgetting the last fighter makes the carousel announce it again when reopened.
        carouselSaid_ = -1;
        return;
    }
    const SceneObject* o = find(menu_);
    const Main* m = o ? o->get<Main>() : nullptr;
    if (!m || m->characterIndex == carouselSaid_) return;
    // Remembered before the range check, so an index outside the list is passed over once and not
    // examined every frame.
    carouselSaid_ = m->characterIndex;
    const auto count = static_cast<int>(m->nameArray.size());
    if (m->characterIndex < 0 || m->characterIndex >= count) return;
    // The name is a caption of its own, spelled in the language's script.
    Language& language = world_->language();
    sayAsShown(language.translate(fill(kPhrases.fighter, {std::to_string(m->characterIndex + 1), std::to_string(count)})) +
               ": " + language.translate(m->nameArray[static_cast<std::size_t>(m->characterIndex)], content::kNameContext));
}

void Announcer::panels(double now) {
    for (Panel& p : panels_) {
        const SceneObject* o = find(p.object);
        // Hiding a panel clears its texts, so the same result is read again at its next showing,
        // and coins() no longer waits for it.
        if (!o || !World::shown(*o)) {
            p.pending.clear();
            p.pendingSince = 0.0;
            p.said.clear();
            continue;
        }
        std::string text;
        gather(*o, *o, world_->language(), text);
        if (const SceneObject* s = find(p.shared); s && World::shown(*s)) gather(*s, *s, world_->language(), text);
        // Any change restarts the wait. A text that last changes at 10.0 is read in the first
        // frame at or after 10.5; the tiny tolerance keeps a rounding error from costing one more
        // frame. A text that changes after being read is read again once it settles.
        if (text != p.pending) {
            p.pending = text;
            p.pendingSince = now;
        } else if (now - p.pendingSince >= kResultSettleSeconds - 1e-9 && text != p.said && !text.empty()) {
            p.said = text;
            sayAsShown(text);
        }
    }
}

void Announcer::upgrades() {
    if (!shown(upgradePanel_)) {
        upgradesShown_ = false;
        return;
    }
    const std::string health = textOf(health_), slapPower = textOf(slapPower_);
    const std::string coins = textOf(upgradeCoins_);
    const Phrases& p = kPhrases;
    // The opening frame reads the whole panel; later frames speak only when a total differs from
    // the one seen before.
    if (!upgradesShown_) {
        auto row = [&](const char* phrase, Named& value, Named& step, Named& price, Named& button) {
            // With total "100", step "+20" and price "300" the health row becomes " Health 100: 20
            // more for 300 coins", and the full stop follows after any note.
            std::string s = fill(phrase, {textOf(value), withoutPlus(textOf(step)), textOf(price)});
            const SceneObject* b = find(button);
            // A button that cannot be pressed is what marks the row as too expensive; prices are
            // not compared with the balance here.
            if (b && b->widget() && !b->widget()->button.interactable) s += p.short_;
            return s + ".";
        };
        say(fill(p.upgrades, {coins}) + row(p.healthRow, health_, healthStep_, healthPrice_, healthButton_) +
            row(p.slapPowerRow, slapPower_, slapStep_, slapPrice_, slapButton_));
    } else {
        // A changed total is taken as a purchase. If both change in one frame, both are announced.
        if (health != healthSeen_) say(fill(p.boughtHealth, {health, coins}));
        if (slapPower != slapPowerSeen_) say(fill(p.boughtSlapPower, {slapPower, coins}));
    }
    upgradesShown_ = true;
    // Stored on the opening frame too, so the totals just read out are not mistaken for purchases
    // in the next.
    healthSeen_ = health;
    slapPowerSeen_ = slapPower;
}

// A balance that changed is told once whatever panel shows it has been read out; on the
// upgrade panel each purchase tells it.
void Announcer::coins() {
    // The revision moves with any setting, so the balance is read again only then, and the
    // comparison below decides whether it really changed.
    if (world_->settings().revision() != coinsRevision_) {
        coinsRevision_ = world_->settings().revision();
        coinsNow_ = world_->settings().getInt(stored::kCoins.key, stored::kCoins.defaultValue);
    }
    const int now = coinsNow_;
    if (coinsKnown_ == now) return;
    if (upgradesShown_) {
        // Marked as told without speaking, otherwise the balance would be repeated after the
        // upgrade panel closes.
        coinsKnown_ = now;
        return;
    }
    // While a panel has text still unread, the known balance is left alone, so this is tried again
    // every frame until the panel has been read or hidden.
    for (const Panel& p : panels_)
        if (!p.pending.empty() && p.pending != p.said) return;
    coinsKnown_ = now;
    say(fill(kPhrases.balance, now));
}

void Announcer::advert() {
    const bool open = shown(advert_);
    if (!open) {
        advertShown_ = false;
        countdownSaid_.clear();
        return;
    }
    const std::string count = shown(advertCountdown_) ? textOf(advertCountdown_) : std::string();
    const bool closable = shown(advertClose_);
    // The suffix makes the close button's arrival a change of its own, even when the countdown's
    // text stays the same.
    std::string key = count + (closable ? "|close" : "");
    if (advertShown_ && key == countdownSaid_) return;
    // Taken before the flag is set, because only the first announcement carries the
    // "Advertisement" wording; later ones are the bare count.
    const bool first = !advertShown_;
    advertShown_ = true;
    countdownSaid_ = key;
    // Once the advertisement can be closed, that is said in place of the count, with the reward
    // named if the overlay shows it.
    if (closable)
        say(count == kPhrases.rewardEarnedText ? kPhrases.rewardEarned : kPhrases.advertOver);
    else if (!count.empty())
        say(first ? fill(kPhrases.advert, {count}) : count);
}

void Announcer::pause() {
    const bool open = shown(pausePanel_);
    if (open && !pauseShown_) say(kPhrases.paused);
    // The panel also disappears when the match is left; without a match to go back to, nothing is
    // said.
    if (!open && pauseShown_ && MatchQuery::of(*world_)) say(kPhrases.resumed);
    pauseShown_ = open;
}

// ---- the stored switches ----------------------------------------------------------------

void Announcer::switches() {
    const Settings& store = world_->settings();
    if (store.revision() == switchesRevision_) return;
    switchesRevision_ = store.revision();
    for (Switch& s : switches_) {
        std::optional<SettingValue> now = store.find(s.key);
        // Compares the stored values themselves, so writing a key for the first time is announced
        // even if it holds the default.
        if (now == s.seen) continue;
        s.seen = now;
        // Read as the game reads it: a real as its int, a key never written as its default.
        const int value = store.getInt(s.key, s.onUnlessSet ? s.onValue : 1 - s.onValue);
        // For an unwritten key the fallback is the on value or its opposite, which works because
        // on is 0 or 1. Sound falls back to 0 and reads as on; reduced motion falls back to 1 - 1
        // = 0 and reads as off.
        say(value == s.onValue ? s.on : s.off);
    }
}

}  // namespace sd
