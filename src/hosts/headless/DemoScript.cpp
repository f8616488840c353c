// The built-in demo; the same text as scripts/demo.script (a test keeps them equal).
#include "hosts/headless/Script.h"

namespace sd::headless {

const char* const kDemoScript = R"demo(# The built-in demo of slapduel-headless: a first run that picks a fighter, plays one
# career level with the bot and waits for the result panel.
until shown mainPanel 10
press openCareer
press resumeCareer            # on a first run this opens the character carousel
until shown characterselectionPanel 5
press nextCharacter
press chooseCharacters        # the first choice starts a career match
until scene 1 5
autoplay 0.9
wait 7                        # the result panel opens 5 s after the knockout
)demo";

}  // namespace sd::headless
