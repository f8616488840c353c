#include "game/Captions.h"

#include <algorithm>

#include "engine/Catalogue.h"
#include "engine/World.h"
#include "game/Announcer.h"
#include "game/ButtonLabel.h"
#include "game/Controls.h"
#include "game/SettingsScreen.h"
#include "scenes/Characters.h"
#include "scenes/Scenes.h"

namespace sd {

namespace {

// Texts the rules write into the HUD themselves, numbers as %d: the level label, the
// championship match, and every figure (health, coins, prices).
const char* const kRuleTexts[] = {"level %d", "Match %d", "%d"};
// Captions whose first number counts what they name: plural forms.
const char* const kCounting[] = {"%d matches to the crown", "%d coins", "buy health, %d coins", "buy slap power, %d coins"};

// Where an object is, its copies' numbers left out (every fighter carries the same bursts).
std::string pathOf(const SceneObject& o) {
    std::string path = o.name;
    for (const SceneObject* p = o.parent(); p; p = p->parent()) path = p->name + "/" + path;
    std::string out;
    for (char c : path)
        if (!(c >= '0' && c <= '9') || out.empty() || out.back() != '#') out += c >= '0' && c <= '9' ? '#' : c;
    return out;
}

}  // namespace

void addCaption(std::vector<Caption>& captions, const std::string& context, const std::string& english,
                const std::string& where, bool plural) {
    std::string id;
    std::vector<long long> numbers;
    messageKey(english, id, numbers);
    addMessage(captions, context, id, where, plural);
}

void addMessage(std::vector<Caption>& captions, const std::string& context, const std::string& id,
                const std::string& where, bool plural) {
    for (const char* c : kCounting) plural = plural || id == c;
    for (Caption& c : captions)
        if (c.context == context && c.id == id) {
            if (c.where.find(where) == std::string::npos) c.where += ", " + where;
            return;
        }
    captions.push_back({context, id, plural, where});
}

void addWorldCaptions(std::vector<Caption>& captions, const World& world, const std::string& screen) {
    for (const SceneObject* o : world.objects()) {
        if (const Widget* w = o->widget(); w && w->hasText && !w->text.verbatim && !w->text.text.empty())
            addCaption(captions, w->text.context, w->text.text, screen + ": " + pathOf(*o));
        // A burst of stars only is a picture.
        if (const Shape* s = o->shape(); s && !s->label.empty() && s->label.find_first_not_of("* ") != std::string::npos)
            addCaption(captions, "", s->label, screen + ": " + pathOf(*o));
    }
}

std::vector<Caption> gameCaptions() {
    struct Quiet : Log {
        void write(const std::string&) override {}
    } log;
    std::vector<Caption> captions;
    MemorySettings settings;
    World world(Services{.log = &log}, settings);
    // Open, so that its switches show what they read (ON, OFF).
    SettingsScreen::build(world, nullptr, nullptr).openSettings();
    content::registerScenes(world);
    world.loadSceneNow(content::kMenuScene);
    world.frame(1.0f / 60.0f);
    addWorldCaptions(captions, world, "menu");
    world.loadSceneNow(content::kMatchScene);
    world.frame(1.0f / 60.0f);
    addWorldCaptions(captions, world, "match");
    for (const std::string& name : content::characterNames()) addCaption(captions, content::kNameContext, name, "fighters");
    for (const char* t : kRuleTexts) addMessage(captions, "", t, "match: written by the rules");
    for (const Announcer::Text& t : Announcer::texts()) addMessage(captions, "", t.english, "announced", t.plural);
    for (const std::string& d : buttonDescriptions()) addMessage(captions, "", d, "a button's name for screen readers");
    addMessage(captions, "", kSlapLabel, "the browser's button for screen readers that slaps");
    for (const std::string& t : SettingsScreen::spokenTexts()) addMessage(captions, "", t, "announced by the settings screen");
    return captions;
}

}  // namespace sd
