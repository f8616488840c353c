// The report from a small CSV: a page that opens with nothing fetched, its plots beside
// it, and a CSV that is not the tool's refused with a reason.
#include "tools/balance/Report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tools/balance/MatchRecord.h"
#include "support/TempDir.h"

namespace sd::balance {
namespace {

namespace fs = std::filesystem;

class ReportTest : public test::TempDirTest {
protected:
    ReportTest() : TempDirTest("slapduel-report") {}
};

TEST_F(ReportTest, BuildsFromASmallCsv) {
    // Two careers of one skill: one gives up at level 2, one completes its 2 levels.
    std::string csv = std::string(kMatchesCsvHeader) + "\n";
    csv += "0,11,0.8,none,1,1,player,8,40.10,0,100,100,25,1\n";
    csv += "0,11,0.8,none,2,1,enemy,9,50.00,100,200,100,25,0\n";
    csv += "1,12,0.8,any,1,1,player,8,41.00,0,500,100,25,2\n";
    csv += "1,12,0.8,any,2,1,player,6,33.33,500,1100,140,40,1\n";
    const std::string path = file("matches.csv", csv);
    std::string why;
    ASSERT_TRUE(makeReport({path}, dir.string(), why)) << why;

    const std::string page = read(dir / "report.html");
    int images = 0;
    for (const std::string attribute : {"src=\"", "href=\""})
        for (std::size_t at = page.find(attribute); at != std::string::npos; at = page.find(attribute, at + 1)) {
            const std::size_t from = at + attribute.size();
            const std::string target = page.substr(from, page.find('"', from) - from);
            EXPECT_EQ(target.find(':'), std::string::npos) << "fetched from elsewhere: " << target;
            EXPECT_TRUE(fs::exists(dir / target)) << target;
            ++images;
        }
    EXPECT_EQ(images, 6);
    // The table: skill 0.8 with policy none gave up at level 2, policy any completed.
    EXPECT_NE(page.find("<td>0.8</td><td>none</td><td>1</td><td>0 %</td><td>2</td>"), std::string::npos) << page;
    EXPECT_NE(page.find("<td>0.8</td><td>any</td><td>1</td><td>100 %</td><td>-</td>"), std::string::npos) << page;
}

TEST_F(ReportTest, ACsvOfAnotherShapeIsRefused) {
    for (const std::string& text : {std::string("a,b,c\n1,2,3\n"),
                                    std::string(kMatchesCsvHeader) + "\n0,11,0.8,none,1,1,draw,8,40,0,1,1,1,0\n",
                                    std::string(kMatchesCsvHeader) + "\n0,11\n"}) {
        std::string why;
        EXPECT_FALSE(makeReport({file("bad.csv", text)}, dir.string(), why)) << text;
        EXPECT_NE(why.find("failed with status 1"), std::string::npos) << why;
        EXPECT_FALSE(fs::exists(dir / "report.html"));
    }
}

}  // namespace
}  // namespace sd::balance
