// The report from small CSVs: a page that opens with nothing fetched, its plots beside it,
// the table's rates with their intervals, a run's shares read as the whole run, a file of
// the first fourteen columns still read, and a CSV that is not the tool's refused.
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

    // Every image and link on the page is a file beside it; returns how many.
    int localFiles(const fs::path& out, const std::string& page) {
        int n = 0;
        for (const std::string attribute : {"src=\"", "href=\""})
            for (std::size_t at = page.find(attribute); at != std::string::npos; at = page.find(attribute, at + 1)) {
                const std::size_t from = at + attribute.size();
                const std::string target = page.substr(from, page.find('"', from) - from);
                EXPECT_EQ(target.find(':'), std::string::npos) << "fetched from elsewhere: " << target;
                EXPECT_TRUE(fs::exists(out / target)) << target;
                ++n;
            }
        return n;
    }
};

// Two careers of one skill: one gives up at level 2, one completes its 2 levels; a third
// could not finish its first match.
const char* const kFirstShare =
    "0,11,0.8,none,1,1,player,8,40.10,0,100,100,25,1,player,100,0,0,0,1,3,0,,\n"
    "0,11,0.8,none,2,1,enemy,9,50.00,100,200,100,25,0,enemy,135,0,0,1,2,1,0,,gave up\n";
const char* const kSecondShare =
    "1,12,0.8,any,1,1,player,8,41.00,0,500,100,25,2,player,100,0,0,0,0,4,0,,\n"
    "1,12,0.8,any,2,1,player,6,33.33,500,1100,140,40,1,enemy,180,0,0,0,0,3,0,,completed\n"
    "2,13,0.8,any,1,1,none,0,910.00,0,0,100,25,0,enemy,100,0,0,0,0,0,0,,failed: no match end within 900 s\n";

TEST_F(ReportTest, BuildsFromAShareOfARunOrTheWhole) {
    const std::string header = std::string(kMatchesCsvHeader) + "\n";
    const std::string whole = file("whole.csv", header + kFirstShare + kSecondShare);
    const std::string a = file("a.csv", header + kFirstShare);
    const std::string b = file("b.csv", kSecondShare);  // a later share has no header
    std::string why;
    ASSERT_TRUE(makeReport({whole}, (dir / "w").string(), why)) << why;
    ASSERT_TRUE(makeReport({a, b}, (dir / "s").string(), why)) << why;

    const std::string page = read(dir / "w" / "report.html");
    EXPECT_EQ(page, read(dir / "s" / "report.html"));
    EXPECT_EQ(localFiles(dir / "w", page), 8);
    // One career in one: 100 % with a Wilson interval of 21 to 100; the failed one counts
    // as a career that did not complete.
    EXPECT_NE(page.find("<td>0.8</td><td>none</td><td>1</td><td>0 % (0-79)</td><td>2</td><td>2 (2-2)</td>"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("<td>0.8</td><td>any</td><td>2</td><td>50 % (9-91)</td>"), std::string::npos) << page;
    EXPECT_NE(page.find("<td>1</td></tr>"), std::string::npos) << "one career could not finish";
    EXPECT_TRUE(fs::exists(dir / "w" / "toss.png"));
}

TEST_F(ReportTest, AFileOfTheFirstFourteenColumnsStillReads) {
    std::string csv = std::string(kMatchesCsvHeader).substr(0, std::string(kMatchesCsvHeader).find(",first")) + "\n";
    csv += "0,11,0.8,none,1,1,player,8,40.10,0,100,100,25,1\n0,11,0.8,none,2,1,enemy,9,50.00,100,200,100,25,0\n";
    std::string why;
    ASSERT_TRUE(makeReport({file("old.csv", csv)}, dir.string(), why)) << why;
    const std::string page = read(dir / "report.html");
    EXPECT_EQ(localFiles(dir, page), 6) << "no toss or strength plots without their columns";
    EXPECT_NE(page.find("<td>0.8</td><td>none</td><td>1</td><td>0 % (0-79)</td><td>2</td>"), std::string::npos);
}

TEST_F(ReportTest, ACsvOfAnotherShapeIsRefused) {
    const std::string header = std::string(kMatchesCsvHeader) + "\n";
    for (const std::string& text :
         {std::string("a,b,c\n1,2,3\n"), header + "0,11,0.8,none,1,1,draw,8,40,0,1,1,1,0,player,100,0,0,0,0,0,0,,\n",
          header + "0,11\n", header + "0,11,0.8,none,one,1,player,8,40,0,1,1,1,0,player,100,0,0,0,0,0,0,,\n"}) {
        std::string why;
        EXPECT_FALSE(makeReport({file("bad.csv", text)}, dir.string(), why)) << text;
        EXPECT_NE(why.find("failed with status 1"), std::string::npos) << why;
        EXPECT_FALSE(fs::exists(dir / "report.html"));
    }
}

}  // namespace
}  // namespace sd::balance
