// What the real game says for a player who does not see it, moment by moment: each case a
// saved game, what the player does, and the lines that must be said, in this order (other
// lines may come between them).
#include "game/Announcer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>  // reads the trace's lines

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "hosts/headless/Driver.h"
#include "scenes/Characters.h"

namespace sd {
namespace {

struct Case {
    const char* name;
    std::map<std::string, SettingValue> settings;
    std::string script;  // from the menu on
    std::vector<std::string> said;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Announcements : public ::testing::TestWithParam<Case> {
protected:
};

TEST_P(Announcements, AreSaidInOrder) {
    const Case& c = GetParam();
    headless::DriverOptions o;
    o.initialSettings = c.settings;
    headless::Driver d(o);
    ASSERT_EQ(d.runText("until shown mainPanel 10\n" + c.script), 0);
    std::vector<std::string> said;
    for (auto& e : d.events("say")) said.push_back(e["text"].get<std::string>());
    std::size_t at = 0;
    for (const std::string& want : c.said) {
        while (at < said.size() && said[at] != want) ++at;
        ASSERT_LT(at, said.size()) << "not said (in this order): " << want;
        ++at;
    }
}

const std::string kToTheMatch = "press openCareer\npress resumeCareer\nuntil scene 1 5\nuntil shown tossPanel 6\n";
const std::string kPlaying = kToTheMatch + "press clickonplayMatch\nuntil shown upgradeButton 5\n";

std::string fighter(int index) {
    return "Fighter " + std::to_string(index + 1) + " of 12: " +
           content::characterNames()[static_cast<std::size_t>(index)];
}

INSTANTIATE_TEST_SUITE_P(
    Game, Announcements,
    ::testing::Values(
        // Stepping round the carousel both ways, past its ends.
        Case{"carousel",
             {{"character", 1}},
             "press opencharacterSelection\npress nextCharacter\npress previousCharacter\npress previousCharacter\n",
             {fighter(0), fighter(1), fighter(0), fighter(content::kCharacterCount - 1)}},
        // A first run: the choice of a fighter starts level 1, whose toss the user always wins.
        Case{"toss", {}, "press openCareer\npress resumeCareer\npress chooseCharacters\nuntil shown tossPanel 10\n",
             {"You won the toss: you slap first. Press play."}},
        Case{"pause", {{"character", 1}, {"level", 3}}, kPlaying + "press ongamePaused\npress ongameResume\n",
             {"Paused", "Resumed"}},
        // The M key, the menu's switch and the settings screen's row are one stored switch.
        Case{"sound", {{"character", 1}}, "key M\npress soundonOff\npress openSettings\npress toggleSound\n",
             {"Sound off", "Sound on", "Settings", "Sound off"}},
        Case{"upgrades short", {{"character", 1}, {"level", 3}, {"coins", 40}},
             kPlaying + "press onupgradebuttonClick\n",
             {"Upgrades: 40 coins. Health 100: 20 more for 50 coins, not enough coins. Slap power 25: 15 more for 50 "
              "coins, not enough coins."}},
        Case{"purchases", {{"character", 1}, {"level", 3}, {"coins", 120}},
             kPlaying + "press onupgradebuttonClick\npress upgradeplayerslapPower\n",
             {"Upgrades: 120 coins. Health 100: 20 more for 50 coins. Slap power 25: 15 more for 50 coins.",
              "Bought slap power: 40. 70 coins left"}},
        // The level's coins once counted, the balance after them, then the next level's
        // interstitial second by second.
        Case{"result and interstitial", {{"character", 1}},
             kToTheMatch + "press clickonplayMatch\nautoplay 1.0\nuntil shown levelcompletePanel 7\nwait 3\n"
                           "press nextLevel\nuntil shown adClose 4\n",
             {"knockout: you win", "Level complete! 100 coins", "You have 100 coins", "Advertisement: 2", "1",
              "You can close the advertisement"}}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

}  // namespace
}  // namespace sd
