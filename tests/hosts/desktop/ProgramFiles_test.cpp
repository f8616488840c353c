// The window's store of linked programs: what one start saves the next reads, and a file
// that is torn, foreign, oversized or a link is a miss, never handed on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "../../support/TempDir.h"
#include "../../support/TestWorld.h"
#include "hosts/desktop/ProgramFiles.h"

using namespace sd;
using namespace sd::desktop;

namespace {

class ProgramFilesTest : public test::TempDirTest {
protected:
    ProgramFilesTest() : TempDirTest("slapduel-programs") {}
    std::filesystem::path folder() const { return dir / "programs"; }
    test::RecordingLog log;
};

const std::vector<std::uint8_t> kBinary = {1, 0, 0, 0, 9, 8, 7, 6, 5, 4, 3, 2, 1};

TEST_F(ProgramFilesTest, WhatOneStartSavesTheNextReads) {
    ProgramFiles first(&log, folder().string());
    std::vector<std::uint8_t> got;
    EXPECT_FALSE(first.load("0123456789abcdef", got));
    first.save("0123456789abcdef", kBinary);
    ProgramFiles next(&log, folder().string());
    ASSERT_TRUE(next.load("0123456789abcdef", got));
    EXPECT_EQ(got, kBinary);
    struct stat st {};
    ASSERT_EQ(stat(folder().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(stat((folder() / "0123456789abcdef.bin").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Nothing else is left in the folder: the temporary file was renamed over.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder()), {}), 1);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ProgramFilesTest, AFileThatIsNotWhollyOursIsAMiss) {
    ProgramFiles store(&log, folder().string());
    store.save("k", kBinary);
    const std::filesystem::path file = folder() / "k.bin";
    std::string good;
    {
        std::ifstream in(file, std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    auto flipped = [&](std::size_t at) {
        std::string s = good;
        s[at] = static_cast<char>(s[at] ^ 0x01);
        return s;
    };
    const std::pair<const char*, std::string> cases[] = {
        {"a byte of the binary changed", flipped(good.size() - 1)},
        {"another magic", flipped(0)},
        {"a length that does not match", flipped(4)},
        {"torn", good.substr(0, good.size() - 3)},
        {"only a header", good.substr(0, 20)},
        {"empty", ""},
        {"oversized", good + std::string(9u << 20, '\0')},
    };
    for (const auto& [what, text] : cases) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        std::vector<std::uint8_t> got;
        EXPECT_FALSE(store.load("k", got)) << what;
    }
    // A link is not followed, even to a good file.
    std::ofstream(dir / "elsewhere.bin", std::ios::binary) << good;
    std::filesystem::remove(file);
    std::filesystem::create_symlink(dir / "elsewhere.bin", file);
    std::vector<std::uint8_t> got;
    EXPECT_FALSE(store.load("k", got));
}

TEST_F(ProgramFilesTest, AFolderThatCannotBeMadeIsSaidOnce) {
    // A file where the folder should be.
    std::ofstream(folder()) << "not a folder";
    ProgramFiles store(&log, folder().string());
    store.save("a", kBinary);
    store.save("b", kBinary);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("renderer: no folder for compiled shaders (", 0), 0u) << log.lines[0];
    std::vector<std::uint8_t> got;
    EXPECT_FALSE(store.load("a", got));
}

}  // namespace
