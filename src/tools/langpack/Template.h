// The translators' template, po/slapduel.pot: every caption of the game (game/Captions.h)
// with the hosts' own texts and the renderer's pictures' words, in the order a player
// meets them. `make_pot po/slapduel.pot` writes it anew after the texts change; a test
// says when it is out of date.
#pragma once

#include <string>
#include <vector>

#include "game/Captions.h"

namespace sd::langpack {

std::vector<Caption> allCaptions();
std::string templateText(const std::vector<Caption>& captions);
// A PO string: quoted and escaped, a long or many-line one split after its line breaks.
std::string poString(const std::string& keyword, const std::string& text);

}  // namespace sd::langpack
