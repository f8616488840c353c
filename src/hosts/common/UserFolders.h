// The user's folders of the game, as the XDG base directories name them:
//
//   data   $XDG_DATA_HOME/slapduel,  else ~/.local/share/slapduel   progress and preferences
//   state  $XDG_STATE_HOME/slapduel, else ~/.local/state/slapduel   the log and analytics
//   cache  $XDG_CACHE_HOME/slapduel, else ~/.cache/slapduel         what can be made anew
//
// A variable that is unset, empty or not an absolute path counts as unset. The folders
// below the base are made when asked for (mode 0700), and an XDG variable's own folder
// too, but never the home folder itself: a HOME that names no folder is an error, not a
// folder the game creates.
#pragma once

#include <string>

namespace sd {

enum class UserFolder { Data, State, Cache };

// The folder's path; empty, with `error` saying why in one line, when there is none or
// it cannot be made.
std::string userFolder(UserFolder which, bool create, std::string* error = nullptr);

}  // namespace sd
