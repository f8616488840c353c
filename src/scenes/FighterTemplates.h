// The match scene's fighters: the user's twelve, placed hidden on the +z side, and the
// twelve opponent templates built on the -z side. Each carries the shared controller, the
// hand and head volumes (off), its head tag, its six hit effects, and its fighter and
// slap-trigger components wired to them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/World.h"

namespace sd::content {

// The body alone: rig, controller, volumes (off), head tag and hit effects.
struct FighterBody {
    SceneObject* root = nullptr;
    SceneObject* head = nullptr;
    SceneObject* slapHand = nullptr;
    std::array<SceneObject*, 6> effects{};
};
FighterBody buildFighterBody(World& world, const std::string& name, int character, bool user);

SceneObject& buildUserFighter(World& world, int character);
Template opponentTemplate(int character);
std::vector<Template> opponentRoster();

}  // namespace sd::content
