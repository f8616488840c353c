// The computer's fighter, twin of Player: the same eight animator parameters, its own bag
// of slap animations (filled in another order), slaps launched by timers rather than
// taps, and damage drawn between three quarters and nine tenths of the user's slap power.
//
// Hooks: onBegin takes the class-wide pointer and the animator the match driver stored
// when it created this opponent, and fills the bag.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/World.h"
#include "engine/Routine.h"
#include "engine/Wiring.h"

namespace sd {

class Animator;
class SceneObject;

class Enemy : public Component {
public:
    static Enemy*& enemy(World& world) { return world.slot<ClassPointer<Enemy>>().pointer; }
    // The live opponent; none is a wiring mistake, reported once (engine/Wiring.h).
    static Enemy* live(World& world) { return sd::live(world, enemy(world), "Enemy.enemy"); }

    Animator* enemyAnimator = nullptr;
    // Scene data: trigger-volume carriers and the six hit effects on this fighter.
    SceneObject* enemyslapcollider = nullptr;
    SceneObject* enemyheadCollider = nullptr;  // tag "enemyhead"
    SceneObject* slapEffect = nullptr;
    SceneObject* boomEffect = nullptr;
    SceneObject* circlestars = nullptr;
    SceneObject* kapow = nullptr;
    SceneObject* zap = nullptr;
    SceneObject* pow = nullptr;
    // Scene data: which sounds this opponent's landed slaps make.
    int cyrrentslapIndex = 0;
    int enemylastslapindex = 0;
    std::vector<int> slapindexlist;

    static constexpr float kColliderDelaySeconds = 0.25f;
    static constexpr float kHandsOnTableDelaySeconds = 1.0f;
    static constexpr float kResetCheerSeconds = 0.6f;
    static constexpr float kFirstPush = -60.0f;   // along world forward: away from the user

    Enemy();
    ~Enemy() override;

    void onBegin() override;

    // Started on the match driver; acts on the live opponent after the wait.
    Routine makeenemyfirstSlap(float time);
    void makeenemyrandomSlap();
    void generaterandomnumberforSlap();
    void makeenemyHit(int index);
    void enableColliders();
    Routine enableheadColliders(float time);
    void enemyanimationonStart();
    void handsonTable();
    void idleforSlapping();
    void teaseOpponent();
    Routine resethandsontable(float time);
    void enemycheers();
    Routine makeenemyCheers(float time);
    Routine resettodefaultState(float time);
    void knockoutEnemy();
    void throwoutofring();
    float calculateplayerDamage();

private:
    void setParam(const char* name, int value);
};

}  // namespace sd
