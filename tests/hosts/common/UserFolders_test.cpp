// The user's data and state folders: where the XDG variables and HOME put them, what is
// made, and what is refused.
#include "hosts/common/UserFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/TempDir.h"

namespace sd {
namespace {

namespace fs = std::filesystem;

// Gives each test a temporary folder and puts the environment back afterwards. The variables
// belong to the whole process, so a changed HOME would otherwise reach the tests that run later.
class UserFoldersTest : public test::TempDirTest {
protected:
    UserFoldersTest() : TempDirTest("slapduel-folders") {}
    void SetUp() override {
        TempDirTest::SetUp();
        for (const char* name : kVariables) {
            const char* v = std::getenv(name);
            // The value is copied because a later setenv may invalidate the pointer getenv
            // returned. An unset variable is kept as nullopt, apart from one set to an empty
            // string.
            saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) set(name, value);
        TempDirTest::TearDown();
    }
    // nullopt removes the variable, while "" sets it to nothing; the cases below need both.
    static void set(const char* name, const std::optional<std::string>& value) {
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }

    // Only these are saved and restored, so a test that changes another variable must add it here.
    static constexpr const char* kVariables[] = {"HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"};

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(UserFoldersTest, XdgVariablesFirstThenHome) {
    const std::string home = (dir / "home").string();
    // HOME has to exist beforehand, since userFolder makes folders under it but not the home
    // itself.
    fs::create_directory(home);
    // Neither "deep" nor "xdg" exists yet, so making the folder has to make its parents too.
    const std::string xdg = (dir / "deep" / "xdg").string();
    struct Case {
        std::optional<std::string> variable;  // XDG_DATA_HOME and XDG_STATE_HOME alike
        std::string data, state;
    };
    const Case cases[] = {
        // A variable's own folder is made with its parents.
        {xdg, xdg + "/slapduel", xdg + "/slapduel"},
        // Unset, empty or relative: under HOME.
        {std::nullopt, home + "/.local/share/slapduel", home + "/.local/state/slapduel"},
        {"", home + "/.local/share/slapduel", home + "/.local/state/slapduel"},
        {"relative/xdg", home + "/.local/share/slapduel", home + "/.local/state/slapduel"},
    };
    // The slash at the end of HOME must not show up doubled in the expected paths.
    setenv("HOME", (home + "/").c_str(), 1);
    for (const Case& c : cases) {
        set("XDG_DATA_HOME", c.variable);
        set("XDG_STATE_HOME", c.variable);
        std::string error;
        // With false the call only names the folder. It has to come before the calls with true, or
        // the check that nothing was made would mean nothing.
        EXPECT_EQ(userFolder(UserFolder::Data, false, &error), c.data) << error;
        EXPECT_FALSE(fs::exists(c.data)) << "made without being asked: " << c.data;
        EXPECT_EQ(userFolder(UserFolder::Data, true, &error), c.data) << error;
        EXPECT_EQ(userFolder(UserFolder::State, true, &error), c.state) << error;
        EXPECT_TRUE(fs::is_directory(c.data) && fs::is_directory(c.state)) << c.data;
        // Mode 0700: the owner may do everything, group and others nothing.
        EXPECT_EQ(fs::status(c.state).permissions() & fs::perms::all, fs::perms::owner_all);
        // The three cases under HOME share the same folders, so leftovers would fail the next
        // case's check that nothing exists yet.
        fs::remove_all(xdg);
        fs::remove_all(home + "/.local");
    }
}

TEST_F(UserFoldersTest, AHomeThatIsNoFolderIsAnErrorAndIsNeverMade) {
    const std::string file = this->file("a-file", "");
    const std::string missing = (dir / "nobody").string();
    // With a usable XDG variable HOME would not decide the folder, so both are cleared first.
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_STATE_HOME");
    // In turn: a path that does not exist, a plain file, a "~" that only a shell would expand, and
    // no HOME at all.
    for (const std::optional<std::string>& home :
         {std::optional<std::string>(missing), std::optional<std::string>(file), std::optional<std::string>("~"),
          std::optional<std::string>()}) {
        set("HOME", home);
        for (UserFolder which : {UserFolder::Data, UserFolder::State}) {
            std::string error;
            EXPECT_EQ(userFolder(which, true, &error), "") << home.value_or("(unset)");
            EXPECT_NE(error.find("HOME"), std::string::npos) << error;
            // The message has to fit on one line, as the program's errors do.
            EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        }
    }
    EXPECT_FALSE(fs::exists(missing));
    // A folder the game may make, but cannot: its parent is a file.
    setenv("XDG_STATE_HOME", (file + "/state").c_str(), 1);
    // HOME is still unset from the last round above, so this failure comes from XDG_STATE_HOME
    // alone and the message names the path instead of HOME.
    std::string error;
    EXPECT_EQ(userFolder(UserFolder::State, true, &error), "");
    EXPECT_NE(error.find("cannot create " + file + "/state"), std::string::npos) << error;
}

}  // namespace
}  // namespace sd
