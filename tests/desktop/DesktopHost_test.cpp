// The desktop host's arguments, links, files, and the pause it raises when the window
// goes to the background.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "backends/desktop/DesktopHost.h"
#include "backends/desktop/DesktopServices.h"
#include "platform/World.h"

using namespace sd;
using namespace sd::desktop;

// Exercises the desktop back end piece by piece: argument lists parsed into options, the link
// filter, the data folder, the analytics file and the pause on going to the background. The file
// tests work in fresh temporary folders, and the data folder test steers the lookup through
// environment variables. The pause test builds a tiny world whose only button counts its clicks,
// so it can tell a refused pause from one that ran the handler.
TEST(DesktopArgs, GoodAndBadArguments) {
    std::string error;
    bool help = false;
    auto o = parseDesktopArgs({"--settings", "/tmp/s.json", "--offline", "--seed", "9", "--size", "720x1280",
                               "--script", "a.script", "--screenshot", "a.png"},
                              error, help);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->settingsPath, "/tmp/s.json");
    EXPECT_TRUE(o->offline);
    EXPECT_EQ(o->seed, 9u);
    EXPECT_EQ(o->width, 720);
    EXPECT_EQ(o->height, 1280);
    EXPECT_EQ(o->scriptPath, "a.script");
    EXPECT_EQ(o->screenshotPath, "a.png");

    // Among the rules broken here are a missing value, a seed that is not a number, a size that is
    // too small or lacks its height, an unknown option and a sample count out of range.
    const std::vector<std::vector<std::string>> bad = {
        {"--settings"}, {"--seed", "x"}, {"--size", "10x10"}, {"--size", "540"}, {"--ads", "maybe"},
        {"--trace", "-"}, {"--bogus"}, {"--msaa", "99"}};
    for (const auto& args : bad) EXPECT_FALSE(parseDesktopArgs(args, error, help)) << args[0];
    // Asking for help is a successful parse; only the flag sets it apart from an ordinary start.
    EXPECT_TRUE(parseDesktopArgs({"--help"}, error, help));
    EXPECT_TRUE(help);
}

TEST(DesktopDevice, OnlyPlainHttpsLinks) {
    EXPECT_TRUE(acceptableLink("https://example.org/app?id=1"));
    // Refused are other schemes, an empty host, a space or line break anywhere, even in front, and
    // text that looks like a command line option.
    for (const char* url : {"http://example.org", "https://", "file:///etc/passwd", "https://a b",
                            "https://a\nb", "javascript:alert(1)", " https://example.org", "--help"})
        EXPECT_FALSE(acceptableLink(url)) << url;
}

TEST(DesktopFiles, DataDirectoryFollowsXdgAndIsCreated) {
    // mkdtemp overwrites the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/slapduel-xdg-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    // Neither of these two levels exists yet, so the call has to create the parents as well as the
    // last folder.
    std::string base = std::string(tmpl) + "/deep/share";
    setenv("XDG_DATA_HOME", base.c_str(), 1);
    std::string error;
    std::string dir = dataDirectory(true, &error);
    EXPECT_EQ(dir, base + "/slapduel") << error;
    struct stat st {};
    EXPECT_EQ(stat(dir.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // A relative XDG_DATA_HOME is ignored in favour of HOME.
    setenv("XDG_DATA_HOME", "relative", 1);
    setenv("HOME", tmpl, 1);
    EXPECT_EQ(dataDirectory(false), std::string(tmpl) + "/.local/share/slapduel");
    unsetenv("XDG_DATA_HOME");
}

TEST(DesktopFiles, AnalyticsLinesAreJson) {
    char tmpl[] = "/tmp/slapduel-ndjson-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string path = std::string(tmpl) + "/analytics.ndjson";
    {
        // The inner scope destroys the writer before the file is read, so no line can still be
        // waiting in a buffer.
        NdjsonAnalytics a(path, nullptr);
        a.logEvent("level_1_start", "level", 0);
        // The quotes and the line break must come out escaped; a raw line break would split this
        // event over two lines and break the rule of one record per line.
        a.logEvent("odd \"name\"\n", "p", 7);
    }
    std::ifstream in(path);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_NE(first.find("\"event\":\"level_1_start\",\"param\":\"level\",\"value\":0}"), std::string::npos) << first;
    EXPECT_NE(first.find("\"time\":\""), std::string::npos);
    EXPECT_NE(second.find("\"event\":\"odd \\\"name\\\"\\n\""), std::string::npos) << second;
}

namespace {
// Both scene numbers get the same canvas and pause button, so a different outcome can only come
// from the number of the loaded scene. The builders capture this object's address, so it must stay
// where it was constructed.
struct PauseScene {
    MemorySettings settings;
    World world{Services{}, settings, 1};
    SceneObject* button = nullptr;
    int clicks = 0;
    // Stands in for the lifetime of the component the button is bound to: resetting it makes the
    // binding expire while the button stays on screen.
    std::shared_ptr<const bool> life = std::make_shared<const bool>(true);

    explicit PauseScene(int scene) {
        for (int i : {0, 1})
            world.registerScene(i, [this](World& w) {
                SceneObject& canvas = w.create("canvas");
                canvas.addWidget().hasCanvas = true;
                button = &w.create("pauseButton", &canvas);
                Widget& wd = button->addWidget();
                wd.hasButton = true;
                wd.hasImage = true;
                wd.button.bind("ongamePaused", life, [this] { ++clicks; });
            });
        // The builder runs inside this call, so the button pointer is set once the constructor
        // returns.
        world.loadSceneNow(scene);
    }
};
}  // namespace

TEST(DesktopPause, BackgroundingClicksTheShownPauseButtonInAMatch) {
    PauseScene match(1);
    EXPECT_TRUE(pauseMatch(match.world));
    EXPECT_EQ(match.clicks, 1);

    match.button->setActive(false);  // the pause panel is already open: no pause button shown
    EXPECT_FALSE(pauseMatch(match.world));
    match.button->setActive(true);
    match.life.reset();  // the bound component is gone
    EXPECT_FALSE(pauseMatch(match.world));
    // Still one click: neither of the two refused pauses reached the handler.
    EXPECT_EQ(match.clicks, 1);

    PauseScene menu(0);  // not in a match: nothing to pause
    EXPECT_FALSE(pauseMatch(menu.world));
    EXPECT_EQ(menu.clicks, 0);
}
