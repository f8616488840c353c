/*
 * Assembles the fighters of both sides. buildFighterBody makes what they share: the rig at its
 * side's place, the animator, the triggers on head and hand, and the hit effects. The two builders
 * then add their own behaviour to the root and hand it those parts by pointer. The user's fighter
 * is built at once, while an opponent is wrapped in a Template that builds it when its function is
 * called.
 */
#include "content/FighterTemplates.h"

#include <string>

#include "content/Characters.h"
#include "content/FighterClips.h"
#include "content/FighterRig.h"
#include "content/MatchLayout.h"
#include "fighters/Enemy.h"
#include "fighters/Enemyslap.h"
#include "fighters/Player.h"
#include "fighters/Playerslap.h"

namespace sd::content {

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
    // Both triggers start disabled, so neither head nor hand registers a touch until something
    // enables them.
    head.addTrigger({s, s, s}).enabled = false;

    SceneObject& hand = *v.slapHand;
    float h = rig::kHandTriggerSize;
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
    // The indices follow the order of buildHitEffects, and opponentTemplate reads the same six, so
    // a change of order must reach both.
    p.slapEffect = v.effects[0];
    p.boomEffect = v.effects[1];
    p.circlestars = v.effects[2];
    p.kapow = v.effects[3];
    p.zap = v.effects[4];
    p.pow = v.effects[5];
    v.slapHand->add<Playerslap>();
    // Handed back inactive, so the caller must activate the root before the fighter takes part.
    root.setActive(false);
    return root;
}

Template opponentTemplate(int character) {
    const std::string name = "enemy" + std::to_string(character);
    // Name and character are captured by value because the function can run after this call has
    // returned.
    return Template{name, [name, character](World& w) -> SceneObject& {
                        FighterBody v = buildFighterBody(w, name, character, false);
                        SceneObject& root = *v.root;
                        Enemy& e = root.add<Enemy>();
                        e.enemyslapcollider = v.slapHand;
                        e.enemyheadCollider = v.head;
                        e.slapEffect = v.effects[0];
                        e.boomEffect = v.effects[1];
                        e.circlestars = v.effects[2];
                        e.kapow = v.effects[3];
                        e.zap = v.effects[4];
                        e.pow = v.effects[5];
                        e.cyrrentslapIndex = content::character(character).slapSound;
                        v.slapHand->add<Enemyslap>();
                        return root;
                    }};
}

std::vector<Template> opponentRoster() {
    std::vector<Template> out;
    // Position i holds character i, so entry 2 builds "enemy2".
    for (int i = 0; i < kCharacterCount; ++i) out.push_back(opponentTemplate(i));
    return out;
}

}  // namespace sd::content
