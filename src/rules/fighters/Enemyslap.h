// Sits on the opponent's slapping hand and resolves the opponent's landed slap: the moment
// the hand's trigger volume enters the user's head volume (tag "playerhead"). The same
// steps as Playerslap with the user as the struck fighter; while the match goes on it
// schedules the opponent's cheer (0.05 s), taunt (1 s) and the turn back to the user (1.5 s).
#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

namespace sd {

class SceneObject;

class Enemyslap : public Component {
public:
    static constexpr float kCheerSeconds = 0.05f;
    static constexpr float kTeaseSeconds = 1.0f;
    static constexpr float kTurnSeconds = 1.5f;

    void onContact(SceneObject& other) override;

    int generaterandomNumber();
    Routine teaseOpponent(float time);
    Routine rotateCamera(float time);
};

}  // namespace sd
