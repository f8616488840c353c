// The desktop's services: links, the data folder, the analytics file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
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

TEST(DesktopFiles, DataDirectoryFollowsXdgAndIsCreated) {
    char tmpl[] = "/tmp/slapduel-xdg-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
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
