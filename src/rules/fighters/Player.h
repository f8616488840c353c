// The user's fighter: poses the body through the animator's integer parameters (10 is
// off), performs the slap the meter launches, switches the trigger volumes that let it
// land, and turns a landed slap into the opponent's lost health.
//
// Hooks: onCreate fills the bag of six slap animations; onBegin takes the class-wide
// pointer and the animator the match driver stored when it showed this fighter.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/World.h"
#include "engine/Routine.h"
#include "engine/Wiring.h"

namespace sd {

class Animator;
class SceneObject;

class Player : public Component {
public:
    static Player*& player(World& world) { return world.slot<ClassPointer<Player>>().pointer; }
    // The live user's fighter; none is a wiring mistake, reported once (engine/Wiring.h).
    static Player* live(World& world) { return sd::live(world, player(world), "Player.player"); }

    Animator* playerAnimator = nullptr;
    // Scene data: trigger-volume carriers and the six hit effects on this fighter.
    SceneObject* playerslapcollider = nullptr;
    SceneObject* playerheadCollider = nullptr;  // tag "playerhead"
    SceneObject* slapEffect = nullptr;
    SceneObject* boomEffect = nullptr;
    SceneObject* circlestars = nullptr;
    SceneObject* kapow = nullptr;
    SceneObject* zap = nullptr;
    SceneObject* pow = nullptr;
    std::vector<int> slapindexlist;
    int playerlastslapindex = 0;

    static constexpr float kHandColliderDelaySeconds = 0.25f;
    static constexpr float kHandsOnTableDelaySeconds = 1.0f;
    static constexpr float kResetCheerSeconds = 0.6f;
    static constexpr float kFirstPush = 60.0f;    // along world forward

    Player();
    ~Player() override;

    void onCreate() override;
    void onBegin() override;

    void makeplayerHit();
    void generaterandomnumberforSlap();
    Routine enableColliders(float time);
    void playeranimationonStart();
    void handsonTable();
    void idleforSlapping();
    void teaseOpponent();
    Routine resethandsontable(float time);
    void playercheers();
    Routine makeplayerCheers(float time);
    Routine resettodefaultState(float time);
    void knockoutPlayer();
    void throwoutofring();
    float calculateenemyDamage();

private:
    void setParam(const char* name, int value);
};

}  // namespace sd
