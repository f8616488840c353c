// Scene glue for elements that two panels share: the first time the object carrying it is
// shown, its companions are shown too. The result panels stay open until the scene is left,
// so the companions are never hidden again by it.
//
// Hooks: onCreate, which the runtime runs when the object is first shown.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/SceneObject.h"

namespace sd::content {

class ShownTogether : public Component {
public:
    std::vector<SceneObject*> companions;

    void onCreate() override;
};

}  // namespace sd::content
