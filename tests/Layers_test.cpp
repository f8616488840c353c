// The folders of src/ are the layers, and includes point down only. Each folder has a rank;
// a file may include a folder of a lower rank, never one of its own rank or above. The
// rules' folders share a rank because their components call each other (the game's own
// call graph): a rules folder may include another that comes before it in kRulesOrder,
// and each include that goes the other way, closing a cycle, is listed in
// kRulesBackEdges with the reason the game needs it. A new one fails here until it is
// listed, so every cycle between folders is a decision someone wrote down.
//
// The game's own layers (engine, rules, scenes, game) include no window, GL or browser
// header either.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace sd {
namespace {

namespace fs = std::filesystem;

struct Layer {
    const char* folder;
    int rank;
};

// Lowest first. Folders of one rank never include each other.
constexpr Layer kLayers[] = {
    {"engine", 0},
    {"rules", 1},
    {"scenes", 2},
    {"game", 3},          {"render", 3},
    {"hosts/common", 4},
    {"hosts/audio", 5},
    {"hosts/headless", 6}, {"hosts/desktop", 6}, {"hosts/web", 6},
    {"tools/balance", 7}, {"tools/langpack", 7},
    {"app", 8},
};

// The rules' folders, each including only those before it, but for the back edges below.
constexpr const char* kRulesOrder[] = {"progress", "match", "fighters", "screens", "stage", "ads"};

struct BackEdge {
    const char* from;
    const char* to;
    const char* why;
};

constexpr BackEdge kRulesBackEdges[] = {
    {"progress", "screens", "the level rules write the level, coins and health texts into the HUD"},
    {"match", "fighters", "the match driver creates the opponent, shows the user's fighter and hands them their animators"},
    {"match", "screens", "the match driver fills the HUD's portraits and names, opens its panels and plays its sounds"},
    {"match", "stage", "the match driver starts the camera sway and the referee's toss"},
    {"match", "ads", "the match driver asks for a rewarded ad and shows it for the reward"},
    {"fighters", "screens", "a landed slap lowers a health bar and plays the slap's sounds"},
    {"fighters", "stage", "a knockout makes the crowd cheer"},
    {"screens", "ads", "the result panels offer the rewarded ad only when one is loaded; the menu logs its events"},
};

// Headers no file of the game's own layers may include.
const std::regex kPlatformHeader(R"(^\s*#\s*include\s*<(GLFW/|GLES\d*/|GL/|EGL/|emscripten|AL/))");
const std::regex kQuotedInclude(R"(^\s*#\s*include\s*"([^"]+)\")");

struct SourceFile {
    std::string path;  // below src/, e.g. "rules/match/Gameplay.cpp"
    std::string text;
};

// The folder a path below src/ belongs to: "rules/match", "hosts/web", "engine"; "" if none.
std::string folderOf(const std::string& path) {
    for (const char* twoLevel : {"rules/", "hosts/", "tools/"})
        if (path.rfind(twoLevel, 0) == 0) {
            const auto slash = path.find('/', std::string(twoLevel).size());
            return slash == std::string::npos ? "" : path.substr(0, slash);
        }
    const auto slash = path.find('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

int rankOf(const std::string& folder) {
    const std::string top = folder.rfind("rules/", 0) == 0 ? "rules" : folder;
    for (const Layer& l : kLayers)
        if (top == l.folder) return l.rank;
    return -1;
}

int rulesPosition(const std::string& folder) {
    const std::string sub = folder.substr(std::string("rules/").size());
    const auto* at = std::find_if(std::begin(kRulesOrder), std::end(kRulesOrder),
                                  [&](const char* f) { return sub == f; });
    return at == std::end(kRulesOrder) ? -1 : static_cast<int>(at - std::begin(kRulesOrder));
}

bool listedBackEdge(const std::string& from, const std::string& to) {
    return std::any_of(std::begin(kRulesBackEdges), std::end(kRulesBackEdges), [&](const BackEdge& e) {
        return from == std::string("rules/") + e.from && to == std::string("rules/") + e.to;
    });
}

// Every include that breaks the layering, as "from: #include to (why)".
std::vector<std::string> violations(const std::vector<SourceFile>& files) {
    std::vector<std::string> found;
    for (const SourceFile& f : files) {
        const std::string from = folderOf(f.path);
        const int fromRank = rankOf(from);
        if (fromRank < 0) {
            found.push_back(f.path + ": in no layer");
            continue;
        }
        std::istringstream lines(f.text);
        for (std::string line; std::getline(lines, line);) {
            if (fromRank <= rankOf("game") && from != "render" && std::regex_search(line, kPlatformHeader)) {
                found.push_back(f.path + ": " + line + " (a platform header in the game's own code)");
                continue;
            }
            std::smatch m;
            if (!std::regex_search(line, m, kQuotedInclude)) continue;
            const std::string included = m[1];
            const std::string to = folderOf(included);
            if (to.empty() || to == from) continue;  // generated files, the same folder
            const int toRank = rankOf(to);
            if (toRank < 0) continue;  // not below src/ (the tests' own support files)
            if (toRank < fromRank) continue;
            const bool bothRules = from.rfind("rules/", 0) == 0 && to.rfind("rules/", 0) == 0;
            if (bothRules) {
                const int a = rulesPosition(from), b = rulesPosition(to);
                if (a >= 0 && b >= 0 && (b < a || listedBackEdge(from, to))) continue;
                found.push_back(f.path + ": includes " + included + " (a new cycle between rules folders: list it with its reason)");
                continue;
            }
            found.push_back(f.path + ": includes " + included + (toRank == fromRank ? " (a folder of the same layer)" : " (a layer above)"));
        }
    }
    return found;
}

std::vector<SourceFile> sourceTree() {
    const fs::path src = fs::path(SLAPDUEL_SOURCE_DIR) / "src";
    std::vector<SourceFile> files;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        files.push_back({fs::relative(entry.path(), src).generic_string(), text.str()});
    }
    return files;
}

TEST(Layers, EveryIncludePointsDown) {
    const std::vector<SourceFile> files = sourceTree();
    ASSERT_GT(files.size(), 100u) << "the source tree was not found";
    EXPECT_EQ(violations(files), std::vector<std::string>{});
}

TEST(Layers, EveryListedBackEdgeIsStillTaken) {
    // A cycle that is gone comes off the list, so the list says what the code does.
    std::set<std::pair<std::string, std::string>> taken;
    for (const SourceFile& f : sourceTree()) {
        std::istringstream lines(f.text);
        for (std::string line; std::getline(lines, line);) {
            std::smatch m;
            if (std::regex_search(line, m, kQuotedInclude)) taken.insert({folderOf(f.path), folderOf(m[1])});
        }
    }
    for (const BackEdge& e : kRulesBackEdges)
        EXPECT_TRUE(taken.count({std::string("rules/") + e.from, std::string("rules/") + e.to}))
            << e.from << " -> " << e.to << " is listed but no longer taken";
}

TEST(Layers, APlantedIncludeThatPointsUpIsFound) {
    struct Case {
        const char* path;
        const char* text;
        bool fine;
    };
    const Case cases[] = {
        {"engine/World.cpp", "#include \"engine/Input.h\"\n", true},
        {"rules/match/Gameplay.cpp", "#include \"rules/progress/Gamemanager.h\"\n", true},
        {"hosts/web/WebHost.cpp", "#include \"hosts/common/Files.h\"\n#include \"render/Renderer.h\"\n", true},
        {"engine/World.cpp", "#include \"game/Game.h\"\n", false},
        {"rules/screens/UI.cpp", "#include \"scenes/MatchHud.h\"\n", false},
        {"hosts/desktop/Window.cpp", "#include \"hosts/headless/Driver.h\"\n", false},
        {"game/Game.cpp", "#include \"render/Renderer.h\"\n", false},
        {"rules/progress/Gamemanager.cpp", "#include \"rules/stage/Crowd.h\"\n", false},
        {"scenes/MatchScene.cpp", "#include <GLES3/gl3.h>\n", false},
        {"misc/Loose.cpp", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(violations({{c.path, c.text}}).empty(), c.fine) << c.path << ": " << c.text;
}

}  // namespace
}  // namespace sd
