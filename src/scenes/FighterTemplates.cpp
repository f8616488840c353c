/*
 * Builds complete fighters by joining a rig, the shared animator controller, the hit triggers and
 * the rule components. buildFighterBody makes the part common to both sides, and the user and
 * opponent builders then add their own components and point them at the head, slapping hand and
 * effects. The user's fighter is built at once, while opponents are wrapped in templates that
 * build a new one in whatever World they are given.
 */
#include "scenes/FighterTemplates.h"

#include <string>

#include "scenes/Characters.h"
#include "scenes/FighterClips.h"
#include "scenes/FighterRig.h"
#include "scenes/MatchLayout.h"
#include "rules/fighters/Enemy.h"
#include "rules/fighters/Enemyslap.h"
#include "rules/fighters/Player.h"
#include "rules/fighters/Playerslap.h"

namespace sd::content {

namespace {

// Player and Enemy name their six hit effects alike; the body lists them in that order.
template <class Fighter>
void wireEffects(Fighter& f, const FighterBody& v) {
    // These indices rely on the order in which buildHitEffects returns its array.
    f.slapEffect = v.effects[0];
    f.boomEffect = v.effects[1];
    f.circlestars = v.effects[2];
    f.kapow = v.effects[3];
    f.zap = v.effects[4];
    f.pow = v.effects[5];
}

}  // namespace

FighterBody buildFighterBody(World& w, const std::string& name, int character, bool user) {
    const CharacterLook& look = content::character(character);
    Vec3 at = fighterPlace(user);
    RigParts rigParts = buildRig(w, name, look, at, user ? kUserYaw : kOpponentYaw, true);
    rigParts.root->localScale = matchScale();
    rigParts.root->addAnimator(fighterController());
    FighterBody v{rigParts.root, rigParts.head, rigParts.handR, {}};

    SceneObject& head = *v.head;
    head.tag = user ? "playerhead" : "enemyhead";
    float s = rig::kHeadTriggerSize;
    // Both triggers start disabled, so touching volumes cannot count as a slap until something
    // enables them.
    head.addTrigger({s, s, s}).enabled = false;

    SceneObject& hand = *v.slapHand;
    float h = rig::kHandTriggerSize;
    // The hand object's origin is the wrist, so the volume is moved down to the hand's centre.
    hand.addTrigger({h, h, h}, {0.0f, -rig::kHandCentre, 0.0f}).enabled = false;

    v.effects = buildHitEffects(w, head, user ? 1.0f : -1.0f);
    return v;
}

SceneObject& buildUserFighter(World& w, int character) {
    FighterBody v = buildFighterBody(w, "player" + std::to_string(character), character, true);
    SceneObject& root = *v.root;
    Player& p = root.add<Player>();
    p.playerslapcollider = v.slapHand;
    p.playerheadCollider = v.head;
    wireEffects(p, v);
    v.slapHand->add<Playerslap>();
    // Hidden only after everything is wired; the caller must activate the fighter to use it.
    root.setActive(false);
    return root;
}

Template opponentTemplate(int character) {
    const std::string name = "enemy" + std::to_string(character);
    // Name and index are captured by value because the lambda outlives this call.
    return Template{name, [name, character](World& w) -> SceneObject& {
                        FighterBody v = buildFighterBody(w, name, character, false);
                        SceneObject& root = *v.root;
                        Enemy& e = root.add<Enemy>();
                        e.enemyslapcollider = v.slapHand;
                        e.enemyheadCollider = v.head;
                        wireEffects(e, v);
                        e.cyrrentslapIndex = content::character(character).slapSound;
                        v.slapHand->add<Enemyslap>();
                        return root;
                    }};
}

std::vector<Template> opponentRoster() {
    std::vector<Template> out;
    // A template's position in the roster equals its character index, so keep the order.
    for (int i = 0; i < kCharacterCount; ++i) out.push_back(opponentTemplate(i));
    return out;
}

}  // namespace sd::content
