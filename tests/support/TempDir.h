// A fixture that owns a fresh directory under /tmp for the test's files and removes it after.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

namespace sd::test {

class TempDirTest : public ::testing::Test {
protected:
    // The directory is named "<prefix>-XXXXXX", so a leftover shows which test made it.
    explicit TempDirTest(std::string prefix) : prefix_(std::move(prefix)) {}

    void SetUp() override {
        std::string tmpl = "/tmp/" + prefix_ + "-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Writes text to a file in the directory and returns its path.
    std::string file(const std::string& name, const std::string& text) {
        std::string p = (dir / name).string();
        std::ofstream(p) << text;
        return p;
    }
    static std::string read(const std::filesystem::path& p) {
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    std::filesystem::path dir;

private:
    std::string prefix_;
};

}  // namespace sd::test
