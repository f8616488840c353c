// The crowd of the match: starts each match in one of its five animations, drawn
// uniformly, and switches to its victory animation at either knockout.
#pragma once

#include "platform/Component.h"
#include "platform/SceneObject.h"

namespace sd {

class Crowd : public Component {
public:
    static inline Crowd* crowd = nullptr;

    ~Crowd() override;
    void onBegin() override;

    void setrandomanimationatStart();
    void makecrowdCheers();

private:
    Animator* animator_ = nullptr;
};

}  // namespace sd
