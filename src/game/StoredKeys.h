// Every stored key the game uses: the rules' progress, the player's comfort settings (the
// meter's tone among them) and the language chosen.
// A host's store leaves out any other key it finds (StoredSettings::setKeyFilter), so a
// file filled with keys nothing reads does not grow every save and slow every load.
#pragma once

#include <string>

namespace sd {

bool isStoredKey(const std::string& key);

}  // namespace sd
