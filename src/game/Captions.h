// Every English text the game shows or says, as its translators get them (po/slapduel.pot):
// what the scenes build (each screen's captions, the bursts' words, the fighters' names),
// and the tables of texts written while playing (the rules' own, the announcements, the
// buttons' descriptions). The hosts' own texts (the house ads') join them where the
// template is written (tools/langpack).
#pragma once

#include <string>
#include <vector>

namespace sd {

struct Caption {
    std::string context;
    std::string id;  // the message key: every number as %d (engine/Catalogue.h)
    bool plural = false;
    std::string where;  // where a player sees it, for the translators
};

class World;

// Adds a text as the game writes it (its numbers become %d), or where it is seen to the
// one already there.
void addCaption(std::vector<Caption>& captions, const std::string& context, const std::string& english,
                const std::string& where, bool plural = false);
// The same for a message key written out (a table's "level %d").
void addMessage(std::vector<Caption>& captions, const std::string& context, const std::string& id,
                const std::string& where, bool plural = false);
// Every text of the world's objects (widgets and bursts) as they stand.
void addWorldCaptions(std::vector<Caption>& captions, const World& world, const std::string& screen);
// The game's own: both scenes built and a frame played, and the tables.
std::vector<Caption> gameCaptions();

}  // namespace sd
