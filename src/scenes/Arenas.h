// The five arenas the match draws from, each with its own floor, walls, light and props,
// and the table the fighters lean on (centred on the origin, top at y = kTableTop).
#pragma once

#include <vector>

#include "engine/World.h"

namespace sd::content {

constexpr int kArenaCount = 5;
constexpr float kTableTop = 0.26f;

Template arenaTemplate(int index);
std::vector<Template> arenaRoster();

}  // namespace sd::content
