// The desktop's services: links, the bounded log and analytics files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "hosts/desktop/DesktopServices.h"

using namespace sd;
using namespace sd::desktop;

TEST(DesktopDevice, OnlyPlainHttpsLinks) {
    EXPECT_TRUE(acceptableLink("https://example.org/app?id=1"));
    for (const char* url : {"http://example.org", "https://", "file:///etc/passwd", "https://a b",
                            "https://a\nb", "javascript:alert(1)", " https://example.org", "--help"})
        EXPECT_FALSE(acceptableLink(url)) << url;
}

TEST(DesktopFiles, AnalyticsLinesAreJson) {
    char tmpl[] = "/tmp/slapduel-ndjson-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string path = std::string(tmpl) + "/analytics.ndjson";
    {
        NdjsonAnalytics a(path, nullptr);
        a.logEvent("level_1_start", "level", 0);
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

TEST(DesktopFiles, FilesKeepTheirLatestLinesAndTheFileBefore) {
    char tmpl[] = "/tmp/slapduel-bounded-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string path = std::string(tmpl) + "/slapduel.log";
    const std::string line(29, 'x');  // 30 bytes with its newline
    {
        BoundedFile f(path, 100);
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(f.writeLine(line)) << f.error();
        EXPECT_FALSE(std::filesystem::exists(path + ".1"));
        ASSERT_TRUE(f.writeLine("fourth"));  // 97 bytes: still fits
        ASSERT_TRUE(f.writeLine("fifth"));   // would make 103
    }
    EXPECT_EQ(std::filesystem::file_size(path + ".1"), 97u);
    EXPECT_EQ(std::filesystem::file_size(path), 6u);
    {
        // A file begun in an earlier run counts what it already holds.
        BoundedFile again(path, 100);
        for (int i = 0; i < 4; ++i) ASSERT_TRUE(again.writeLine(line));
    }
    EXPECT_EQ(std::filesystem::file_size(path + ".1"), 96u);
    EXPECT_EQ(std::filesystem::file_size(path), 30u);
    // A line longer than the limit still goes in, alone in its file.
    BoundedFile small(path, 10);
    EXPECT_TRUE(small.writeLine(std::string(40, 'y')));
    EXPECT_EQ(std::filesystem::file_size(path), 41u);
    // A folder that is not there: the reason, and no crash.
    BoundedFile nowhere(std::string(tmpl) + "/none/a.log");
    EXPECT_FALSE(nowhere.writeLine("x"));
    EXPECT_NE(nowhere.error().find("No such file or directory"), std::string::npos) << nowhere.error();
    std::filesystem::remove_all(tmpl);
}
