// The driver in another language: --lang draws and announces the game's captions in it (the
// trace's texts and announcements), the rules' log lines stay English; a choice on the
// settings screen is stored and spoken from then on; without either the trace is English.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "hosts/headless/Driver.h"

namespace sd::headless {
namespace {

// Each command ends in a newline, so a test can put its own commands in front and append "quit"
// behind. The text stops with the match ready for a first tap and does not tap, so no slap follows
// in the traces checked below.
const char* const kFirstTurn =
    "press openCareer\n"
    "press resumeCareer\n"
    "until shown characterselectionPanel 5\n"
    "press chooseCharacters\n"
    "until scene 1 5\n"
    "until shown tossPanel 10\n"
    "press clickonplayMatch\n"
    "until ready 20\n"
    "wait 0.2\n";

// An empty language stands for a run without --lang. The folder is set even then, because the
// settings test starts without a language and picks one during the run.
DriverOptions options(const std::string& language) {
    DriverOptions o;
    o.language = language;
    o.languageFolder = SLAPDUEL_LANG_DIR;
    return o;
}

// Keeps the order of the trace. Two tests compare the whole list, so one announcement more, fewer
// or out of turn fails them.
std::vector<std::string> said(const Driver& d) {
    std::vector<std::string> out;
    for (const auto& e : d.events("say")) out.push_back(e["text"].get<std::string>());
    return out;
}

}  // namespace

TEST(DriverLanguage, LangShowsAndSaysTheCaptionsInIt) {
    Driver d(options("de"));
    ASSERT_EQ(d.runText(std::string(kFirstTurn) + "quit\n"), 0);
    EXPECT_EQ(said(d), (std::vector<std::string>{"Kämpfer 1 von 12: Big Bruno",
                                                 "Du hast den Münzwurf gewonnen: du schlägst zuerst. Tippe auf Spielen.",
                                                 "du bist dran: tippen zum Schlagen"}));
    const auto end = d.events("end");
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0]["texts"]["taptoSlapLabel"], "TIPPEN ZUM SCHLAGEN!");
    EXPECT_EQ(end[0]["texts"]["levelnumberText"], "Level 1");
    // The rules' own lines are theirs, and no text went untranslated.
    bool replay = false;
    // rfind(prefix, 0) == 0 is a starts-with test, as it can match at position 0 only. One line
    // must start with the English "replay status:" although the run is German, and none may start
    // with "language:".
    for (const auto& e : d.events("log")) {
        const std::string t = e["text"];
        replay = replay || t.rfind("replay status:", 0) == 0;
        EXPECT_EQ(t.rfind("language:", 0), std::string::npos) << t;
    }
    EXPECT_TRUE(replay);
}

TEST(DriverLanguage, AChoiceOnTheSettingsScreenIsStoredAndSpoken) {
    Driver d(options(""));
    ASSERT_EQ(d.runText("press openSettings\npress chooseLanguage\nuntil shown languagePanel 1\npress chooseLanguage17\n"
                        "until hidden languagePanel 1\npress closeSettings\n" +
                        std::string(kFirstTurn) + "quit\n"),
              0);
    // The 17 at the end of chooseLanguage17 is the number stored under "language", so the setting
    // event has to carry that number and not a language code.
    bool stored = false;
    for (const auto& e : d.events("setting")) stored = stored || (e["key"] == "language" && e["value"] == 17);
    EXPECT_TRUE(stored);
    // Only the last announcement is compared, because those made before the choice are still in
    // English.
    const std::vector<std::string> all = said(d);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.back(), "دورك: انقر للصفع");
    EXPECT_EQ(d.events("end")[0]["settings"]["language"], 17);
}

TEST(DriverLanguage, WithoutLangTheTraceIsEnglish) {
    Driver d(options(""));
    ASSERT_EQ(d.runText(std::string(kFirstTurn) + "quit\n"), 0);
    EXPECT_EQ(said(d), (std::vector<std::string>{"Fighter 1 of 12: Big Bruno", "You won the toss: you slap first. Press play.",
                                                 "your turn: tap to slap"}));
    EXPECT_EQ(d.events("end")[0]["texts"]["taptoSlapLabel"], "TAP TO SLAP!");
    // The key is absent, not stored with a default: a run in which nobody chose must leave no
    // trace of a choice.
    EXPECT_FALSE(d.events("end")[0]["settings"].contains("language"));
}

}  // namespace sd::headless
