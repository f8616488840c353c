// Sits on the user's slapping hand and resolves the user's landed slap: the moment the
// hand's trigger volume enters the opponent's head volume (tag "enemyhead"). It plays the
// sounds, lowers the opponent's health, shows the hit, switches all four volumes off,
// asks for a winner and, while the match goes on, schedules the rest of the exchange on
// itself: cheer (0.05 s), taunt (1 s), turn to the opponent (1.5 s), opponent's slap (6 s).
#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

namespace sd {

class SceneObject;

class Playerslap : public Component {
public:
    static constexpr float kCheerSeconds = 0.05f;
    static constexpr float kTeaseSeconds = 1.0f;
    static constexpr float kTurnSeconds = 1.5f;
    static constexpr float kOpponentSlapSeconds = 6.0f;

    void onContact(SceneObject& other) override;

    int generaterandomNumber();
    Routine teaseOpponent(float time);
    Routine rotateCamera(float time);
    // Despite its name, starts the opponent's answering slap, 6 s after the user's landed.
    Routine resetplayerAnimator(float time);
};

}  // namespace sd
