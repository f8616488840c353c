// Sections: events; commands; presses; the focus.
#include "game/Controls.h"

#include <algorithm>

#include "game/AccessListener.h"
#include "game/ButtonLabel.h"
#include "rules/match/MatchQuery.h"
#include "engine/Reach.h"
#include "engine/World.h"

namespace sd {

namespace {

constexpr int kKeySource = 0;
constexpr int kPadSource = 1;
constexpr std::size_t kMostWaitingKeys = 8;

// The operations a back key presses, the first reachable one: only one of them is
// reachable on any screen the game has (the pause panel covers the pause button, the
// settings screen everything under it).
const std::vector<const char*> kBackActions = {"closeSettings",  "ongameResume", "oncloseupgradebuttonClick",
                                               "backtomainPanel", "closemodePanel", "adClose", "ongamePaused"};
const std::vector<const char*> kPauseActions = {"ongamePaused", "ongameResume"};
// The switch, or over it the settings screen's sound row.
const std::vector<const char*> kSoundActions = {"soundonOff", "toggleSound"};
const std::vector<const char*> kStepLeftActions = {"previousCharacter"};
const std::vector<const char*> kStepRightActions = {"nextCharacter"};
// Where the focus starts on a panel that has one of these: the choice the panel is for,
// rather than what comes first in reading order (the carousel's arrows, on which Space
// would step back; the settings gear in a corner above the menu's and the pause card's).
const std::vector<const char*> kFirstFocusActions = {"chooseCharacters", "openCareer", "ongameResume"};

bool contains(const std::vector<SceneObject*>& list, const SceneObject* o) {
    return std::find(list.begin(), list.end(), o) != list.end();
}

}  // namespace

// Starting from a fresh Controls drops the focus, the held keys and any press owner, so no object
// id of an earlier world is carried over. A null world leaves the object idle: key, pad, layer and
// layerView return early.
void Controls::attach(World* world, AccessListener* listener) {
    *this = Controls{};
    world_ = world;
    listener_ = listener;
}

// ---- events -----------------------------------------------------------------------------

void Controls::pointer(const PointerEvent& e) {
    if (e.kind == PointerEvent::Kind::Press) {
        hostPointerHeld_ = true;
        ringShown_ = false;
        // Only the drawn mark goes; focused_ stays, so the next key can show the ring where it
        // was.
        if (SceneObject* f = focused()) f->widget()->button.focused = false;
    } else if (e.kind == PointerEvent::Kind::Release) {
        hostPointerHeld_ = false;
    }
}

void Controls::key(const KeyEvent& e) {
    if (!world_) return;
    const KeyEvent* last = nullptr;
    for (const KeyEvent& w : waitingKeys_)
        if (w.key == e.key) last = &w;
    if (e.pressed) {
        const bool held = std::find(held_.begin(), held_.end(), Source{kKeySource, static_cast<int>(e.key)}) != held_.end();
        if ((held && !last) || (last && last->pressed)) return;  // a repeat
        if (keyActedSinceFrame_ || !waitingKeys_.empty()) {
            // Typing ahead further than this is a flood: the key is let go, its release too.
            if (waitingKeys_.size() < kMostWaitingKeys) waitingKeys_.push_back(e);
            return;
        }
    } else if (last) {
        waitingKeys_.push_back(e);  // after its own press
        return;
    }
    keyNow(e);
}

void Controls::keyNow(const KeyEvent& e) {
    const Source source{kKeySource, static_cast<int>(e.key)};
    if (!e.pressed) {
        std::erase(held_, source);
        release(source);
        return;
    }
    if (std::find(held_.begin(), held_.end(), source) != held_.end()) return;  // a repeat
    held_.push_back(source);
    keyActedSinceFrame_ = true;
    const bool ringWasHidden = !ringShown_;
    engage(true);
    if (ringWasHidden && focused() && movesFocus(e.key)) return;
    switch (e.key) {
        case Key::Space:
        case Key::Enter: command(Command::Activate, source); break;
        case Key::Escape: command(Command::Back, source); break;
        case Key::Left: command(Command::StepLeft, source); break;
        case Key::Right: command(Command::StepRight, source); break;
        case Key::Up:
        case Key::ShiftTab: command(Command::Previous, source); break;
        case Key::Down:
        case Key::Tab: command(Command::Next, source); break;
        case Key::M: command(Command::Sound, source); break;
    }
}

void Controls::pad(const PadEvent& e) {
    if (!world_) return;
    const Source source{kPadSource, static_cast<int>(e.button)};
    if (e.kind == PadEvent::Kind::Unplugged) {
        for (const Source& s : std::vector<Source>(held_))
            if (s.kind == kPadSource) release(s, false);
        std::erase_if(held_, [](const Source& s) { return s.kind == kPadSource; });
        return;
    }
    if (e.kind == PadEvent::Kind::Release) {
        std::erase(held_, source);
        release(source);
        return;
    }
    if (std::find(held_.begin(), held_.end(), source) != held_.end()) return;
    held_.push_back(source);
    const bool ringWasHidden = !ringShown_;
    engage(true);
    if (ringWasHidden && focused() && movesFocus(e.button)) return;
    switch (e.button) {
        case PadButton::South: command(Command::Activate, source); break;
        case PadButton::East: command(Command::Back, source); break;
        case PadButton::Start: command(Command::Pause, source); break;
        case PadButton::Up: command(Command::Previous, source); break;
        case PadButton::Down: command(Command::Next, source); break;
        case PadButton::Left: command(Command::StepLeft, source); break;
        case PadButton::Right: command(Command::StepRight, source); break;
    }
}

void Controls::layer(const LayerEvent& e) {
    if (!world_) return;
    engage();
    if (e.kind == LayerEvent::Kind::Tap) {
        if (MatchQuery::of(*world_)) tap(std::nullopt);
        return;
    }
    SceneObject* button = world_->find(e.button);
    if (!button || !reachable(*world_, *button)) return;
    focus(button, true);
    if (e.kind == LayerEvent::Kind::Activate) pressAt(button->widget()->rect.center(), std::nullopt);
}

void Controls::engage(bool showRing) {
    ringShown_ = ringShown_ || showRing;
    if (engaged_) {
        if (SceneObject* f = focused()) f->widget()->button.focused = ringShown_;
        return;
    }
    engaged_ = true;
    refresh();
}

// The first key of a player who has not seen the ring (none yet, or a pointer hid it)
// shows where the focus is rather than moving it.
bool Controls::movesFocus(Key k) {
    return k == Key::Tab || k == Key::ShiftTab || k == Key::Up || k == Key::Down ||
           ((k == Key::Left || k == Key::Right) && !steps());
}

bool Controls::movesFocus(PadButton b) {
    return b == PadButton::Up || b == PadButton::Down ||
           ((b == PadButton::Left || b == PadButton::Right) && !steps());
}

bool Controls::steps() {
    for (SceneObject* b : reachableButtons(*world_)) {
        const std::string& a = b->widget()->button.action;
        if (a == kStepLeftActions[0] || a == kStepRightActions[0]) return true;
    }
    return false;
}

// ---- commands ---------------------------------------------------------------------------

void Controls::command(Command c, std::optional<Source> source) {
    switch (c) {
        case Command::Activate: activate(source); break;
        case Command::Back: pressFirst(kBackActions, source); break;
        case Command::Pause: pressFirst(kPauseActions, source); break;
        case Command::Sound: pressFirst(kSoundActions, source); break;
        case Command::Previous: moveFocus(-1); break;
        case Command::Next: moveFocus(1); break;
        case Command::StepLeft:
            if (!pressFirst(kStepLeftActions, source)) moveFocus(-1);
            break;
        case Command::StepRight:
            if (!pressFirst(kStepRightActions, source)) moveFocus(1);
            break;
    }
}

// A button the player chose is pressed; otherwise, while a tap would count, the key is the
// tap; otherwise the button the focus sits on, and on the match a tap the guards judge.
void Controls::activate(std::optional<Source> source) {
    const std::vector<SceneObject*> reach = reachableButtons(*world_);
    SceneObject* f = focused();
    if (f && !contains(reach, f)) f = nullptr;
    const MatchQuery* q = MatchQuery::of(*world_);
    const bool tapCounts = q && q->userMayTap();
    if (f && (focusByPlayer_ || !tapCounts)) {
        pressAt(f->widget()->rect.center(), source);
        return;
    }
    if (q) tap(source);
}

void Controls::tap(std::optional<Source> source) {
    // With no point free of buttons, nothing is pressed.
    if (auto spot = spotWithoutButton(*world_)) pressAt(*spot, source);
}

// ---- presses ----------------------------------------------------------------------------

void Controls::pressAt(Vec2 point, std::optional<Source> source) {
    // A press that arrives while another is down is dropped, not queued, so the game sees one
    // pointer at a time.
    if (pressOwner_ || hostPointerHeld_) return;
    world_->input().press(point);
    if (source) {
        pressOwner_ = source;
        // The release uses this same point, so a button that moves or vanishes while the key is
        // down does not shift where the press ends.
        pressPoint_ = point;
    } else {
        world_->input().release(point);
    }
}

void Controls::release(Source source, bool completes) {
    // An empty owner equals no source, so the key-up of a press that was dropped ends here.
    if (pressOwner_ != source) return;
    // A press that does not complete is let go off every button, as a finger slid away.
    world_->input().release(completes ? pressPoint_ : Vec2{-kReferenceWidth, -kReferenceHeight});
    pressOwner_.reset();
}

// True means a reachable button was found, even if pressAt() dropped the press; Left held against
// another press on the carousel therefore does not fall back to moving the focus. The actions are
// tried in list order, so an earlier action wins over a button that comes earlier in reading
// order.
bool Controls::pressFirst(const std::vector<const char*>& actions, std::optional<Source> source) {
    const std::vector<SceneObject*> reach = reachableButtons(*world_);
    for (const char* action : actions)
        for (SceneObject* b : reach)
            if (b->widget()->button.action == action) {
                pressAt(b->widget()->rect.center(), source);
                return true;
            }
    return false;
}

// ---- the focus --------------------------------------------------------------------------

SceneObject* Controls::focused() const {
    // The focus is kept as an id, with 0 for none, and looked up on each use, so an object
    // destroyed or about to be is never handed out. A result here has a widget, which callers rely
    // on.
    if (!world_ || !focused_) return nullptr;
    SceneObject* o = world_->find(focused_);
    return o && !o->destroyPending() && o->widget() ? o : nullptr;
}

void Controls::focus(SceneObject* button, bool byPlayer) {
    // Updated even when the button stays the same: moving the focus on a screen with a single
    // button turns an automatic focus into a chosen one.
    focusByPlayer_ = button && byPlayer;
    SceneObject* before = focused();
    if (before == button) {
        // The listener is not called here, so refreshing each frame does not repeat the same
        // label.
        if (button) button->widget()->button.focused = ringShown_;
        return;
    }
    // The old mark is cleared before focused_ changes, since afterwards the old button could no
    // longer be found through it.
    if (before) before->widget()->button.focused = false;
    focused_ = button ? button->id() : 0;
    if (!button) return;
    button->widget()->button.focused = ringShown_;
    if (listener_) listener_->onFocus(buttonName(*button), buttonLabel(*button));
}

void Controls::moveFocus(int step) {
    const std::vector<SceneObject*> reach = reachableButtons(*world_);
    if (reach.empty()) {
        focus(nullptr, false);
        return;
    }
    const auto n = static_cast<int>(reach.size());
    const auto at = std::find(reach.begin(), reach.end(), focused());
    // With no focus in the list, Next starts at the first button and Previous at the last.
    int i = step > 0 ? 0 : n - 1;
    // The extra + n is needed because % keeps the sign: with three buttons, stepping back from 0
    // gives -1, then 2.
    if (at != reach.end()) i = ((static_cast<int>(at - reach.begin()) + step) % n + n) % n;
    focus(reach[static_cast<std::size_t>(i)], true);
}

LayerView Controls::layerView() {
    LayerView view;
    if (!world_) return view;
    for (SceneObject* b : reachableButtons(*world_))
        view.buttons.push_back({b->id(), buttonName(*b), buttonLabel(*b), b->widget()->rect});
    const SceneObject* f = focused();
    view.focused = f ? f->id() : 0;
    view.ring = ringShown_;
    view.slap = playField();
    if (view.slap) view.slapLabel = world_->language().translate(kSlapLabel);
    return view;
}

void Controls::afterFrame() {
    if (engaged_ && world_) refresh();
    keyActedSinceFrame_ = false;
    while (world_ && !waitingKeys_.empty() && !keyActedSinceFrame_) {
        const KeyEvent e = waitingKeys_.front();
        waitingKeys_.pop_front();
        keyNow(e);
    }
}

bool Controls::playField() {
    const MatchQuery* q = MatchQuery::of(*world_);
    return q && !q->tossPanelShown() && sceneOpen(*world_);
}

void Controls::refresh() {
    const std::vector<SceneObject*> reach = reachableButtons(*world_);
    SceneObject* f = focused();
    const bool field = playField();
    // A new turn on the match gives Space back to the slap.
    const MatchQuery* q = MatchQuery::of(*world_);
    const bool tapCounts = q && q->userMayTap();
    const bool turnBegan = tapCounts && !tapCounted_;
    tapCounted_ = tapCounts;
    if (f && contains(reach, f) && (focusByPlayer_ || !field) && !(field && turnBegan)) {
        // Kept; the ring may have been hidden and shown meanwhile.
        f->widget()->button.focused = ringShown_;
    } else if (field || reach.empty()) {
        focus(nullptr, false);
    } else {
        const std::vector<SceneObject*> top = onTopmostPanel(reach);
        const auto choice = std::find_if(top.begin(), top.end(), [](const SceneObject* b) {
            return std::find(kFirstFocusActions.begin(), kFirstFocusActions.end(), b->widget()->button.action) !=
                   kFirstFocusActions.end();
        });
        focus(choice != top.end() ? *choice : top.front(), false);
    }
}

}  // namespace sd
