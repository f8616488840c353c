// Which language the game speaks and when: the player's stored choice, else the system's,
// else English, with --lang before them until the player chooses; a pack that arrives on a
// later frame, one overtaken by a newer choice, and one after the game stopped.
#include <gtest/gtest.h>

#include "engine/Catalogue.h"
#include "game/Game.h"
#include "support/TestWorld.h"

namespace sd {
namespace {

// Packs whose one message says which language they are; held until delivered when `later`.
struct FakePacks : LanguagePacks {
    bool later = false;
    std::vector<std::pair<const LanguageInfo*, std::function<void(PackBytes)>>> waiting;
    static PackBytes packOf(const LanguageInfo& l) {
        std::array<std::uint8_t, kPluralTableSize> plurals{};
        return std::make_shared<std::vector<std::uint8_t>>(
            writeLanguagePack({{"CATL", Catalogue::write(plurals, {{"CAREER", {std::string(l.code)}}})}}));
    }
    void request(const LanguageInfo& l, std::function<void(PackBytes)> arrived) override {
        if (later)
            waiting.emplace_back(&l, std::move(arrived));
        else
            arrived(packOf(l));
    }
    void deliver(std::size_t i) { waiting[i].second(packOf(*waiting[i].first)); }
};

struct Quiet : Log {
    void write(const std::string&) override {}
};

std::string spoken(Game& g) { return g.world()->language().translate("CAREER"); }

void noScenes(World& w) { w.registerScene(0, [](World&) {}); }

}  // namespace

TEST(GameLanguage, StoredThenSystemThenEnglishWithLangFirst) {
    const struct {
        int stored;
        std::vector<std::string> system;
        std::string forced;
        const char* speaks;
    } cases[] = {
        {0, {"de_DE.UTF-8"}, "", "de"}, {2, {"de"}, "", "es"}, {0, {"zh-TW", "ko"}, "", "ko"}, {0, {"zh-TW"}, "", "CAREER"},
        {0, {}, "", "CAREER"},          {2, {"de"}, "ja", "ja"}, {99, {"fr"}, "", "fr"},
    };
    for (const auto& c : cases) {
        Quiet log;
        MemorySettings settings;
        if (c.stored) settings.setInt(kLanguageKey, c.stored);
        FakePacks packs;
        Game g;
        g.start({.services = {.log = &log}, .settings = &settings, .language = {c.forced, c.system, &packs},
                 .registerScenes = noScenes});
        EXPECT_EQ(spoken(g), c.speaks) << c.stored << " " << c.forced;
        EXPECT_FALSE(g.languagePending());
        // Nothing is stored until the player chooses.
        EXPECT_EQ(settings.find(kLanguageKey).has_value(), c.stored != 0);
    }
}

TEST(GameLanguage, ThePlayersChoiceIsSpokenFromTheNextFrameAndBeatsLang) {
    Quiet log;
    MemorySettings settings;
    FakePacks packs;
    Game g;
    g.start({.services = {.log = &log}, .settings = &settings, .language = {"ja", {"fr"}, &packs}, .registerScenes = noScenes});
    EXPECT_EQ(spoken(g), "ja");
    settings.setInt(kLanguageKey, 5);
    g.step(1.0f / 60.0f);
    EXPECT_EQ(spoken(g), "de");
    settings.setInt(kLanguageKey, 0);  // automatic: the system's
    g.step(1.0f / 60.0f);
    EXPECT_EQ(spoken(g), "fr");
}

TEST(GameLanguage, APackMayArriveLaterAndOnlyTheLatestChoiceCounts) {
    Quiet log;
    MemorySettings settings;
    FakePacks packs;
    packs.later = true;
    Game g;
    g.start({.services = {.log = &log}, .settings = &settings, .language = {"", {"es"}, &packs}, .registerScenes = noScenes});
    EXPECT_TRUE(g.languagePending());
    EXPECT_EQ(spoken(g), "CAREER");  // English until it comes
    settings.setInt(kLanguageKey, 9);
    g.step(1.0f / 60.0f);
    ASSERT_EQ(packs.waiting.size(), 2u);
    packs.deliver(0);  // Spanish, asked for first, arrives after the choice of Russian
    EXPECT_EQ(spoken(g), "CAREER");
    EXPECT_TRUE(g.languagePending());
    packs.deliver(1);
    EXPECT_EQ(spoken(g), "ru");
    EXPECT_FALSE(g.languagePending());
    // A pack that arrives after the game stopped finds nothing to speak to.
    settings.setInt(kLanguageKey, 13);
    g.step(1.0f / 60.0f);
    g.stop();
    packs.deliver(2);
    EXPECT_EQ(g.world(), nullptr);
}

}  // namespace sd
