// What the chart report printer reads from outside, changed byte by byte, cut and stitched: the
// options and the route the chart program leaves in Temp/Charts, and the chart report
// component's answer (run under the sanitizers in CI; KORVAN_FUZZ_SCALE runs longer). Nothing
// throws, nothing reads outside its buffers, and each refusal says why.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "apps/repolin/ReportChartsData.h"
#include "platform/win/Com.h"
#include "tests/FuzzInputs.h"
#include "tests/TestSupport.h"

namespace korvan::repolin {
namespace {

// A complete options file of seven lines, so that a small change often lands just beside valid
// input.
const std::string kConfig = "Ocean Star\r\nMMSI 211234560\r\n(S63-GB)\r\n\r\nEdition 7\r\nofficial\r\npyramid\r\n";
// Two points, a blank line, then a point with a surplus field, which gives the mutations
// separators and gaps to disturb.
const std::string kRoute = "Fjord\r\nBergen\r\nOslo\r\n1,50\r\n715827882|89478485|\r\n715827900|89478500\r\n\r\n"
                           "715828000|89478600|x|\r\n";

// One edition block under the given tag: Part("SENC", 3, 2) holds Edition 3 and Update 2. The
// update date has an empty "formatted" attribute while its text still carries the date.
std::string Part(const char* tag, int edition, int update)
{
    return std::string("<") + tag + "><Edition>" + std::to_string(edition) +
           "</Edition><EditionDate formatted=\"02 Jan 2013\">2013-01-02</EditionDate><Update>" + std::to_string(update) +
           "</Update><UpdateDate formatted=\"\">2013-03-04</UpdateDate></" + tag + ">";
}

// The three datasets cover the combinations a reader has to tell apart: both blocks, PRODUCTSTXT
// alone and SENC alone.
const std::string kAnswer =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ChartReport><ReportDate formatted=\"20 May 2013\">2013-05-20</ReportDate>"
    "<ReferenceDate formatted=\"01 May 2013\">2013-05-01</ReferenceDate><PublicationWeek>20-2013</PublicationWeek>"
    "<Database><DatabaseName>Sample &amp; Co</DatabaseName><DatabaseIssue>7</DatabaseIssue>"
    "<DatabaseDate formatted=\"10 May 2013\">2013-05-10</DatabaseDate><DatabaseImported>1</DatabaseImported>"
    "<ProductsTxtSpecified>FULL</ProductsTxtSpecified><Dataset><Name>GB100001</Name>" +
    Part("SENC", 3, 2) + Part("PRODUCTSTXT", 3, 5) + "</Dataset><Dataset><Name>GB100002</Name>" + Part("PRODUCTSTXT", 1, 0) +
    "</Dataset><Dataset><Name>GB100003</Name>" + Part("SENC", 2, 1) + "</Dataset></Database></ChartReport>";

// Pieces that steer a mutation into the readers' corners.
const std::vector<std::string> kTokens = {"\r\n", "\n", "\r", "|", ",", "-", "4294967296", "-2147483649", "99999999999",
                                          "<", ">", "</", "<Dataset>", "</Dataset>", "<![CDATA[", "]]>", "&", "&#0;",
                                          "&#x110000;", "<!--", "\xFF\xFE", "\xE4", "2013-02-30", "0000-00-00", "\"", "'"};

TEST(RepolinInputFuzz, ChangedOptionsRoutesAndAnswersAreReadOrRefusedWithoutHarm)
{
    test::TempProgramFolder home;
    // The fixed seed makes a failing round come back with the same inputs on the next run.
    std::mt19937 rng(7805);
    // A fixed day, the same as the answer's ReportDate, keeps the clock of the machine out of the
    // result.
    const ReportDay today = *win::EncodeOleDate({2013, 5, 20});
    for (int round = 0, rounds = test::fuzzRounds(500); round < rounds; ++round) {
        SCOPED_TRACE(round);
        // Each round starts with fresh data, but options, route and answer of one round go into
        // the same object. Preparation therefore also meets a good answer combined with refused
        // options or a half-read route.
        TReportChartsData data;
        EXPECT_NO_THROW((void)data.LoadReportConfig(home.write("config.chd", test::MutatedText(kConfig, rng, kTokens))));
        EXPECT_NO_THROW((void)data.LoadReportRoute(home.write("route.chd", test::MutatedText(kRoute, rng, kTokens))));
        std::vector<int32_t> points;
        // Asked for whether or not the route was accepted, because a refused file can leave points
        // behind.
        EXPECT_NO_THROW((void)data.GetRouteVector(points));
        std::string reason;
        bool parsed = false;
        // Rounds 0, 5, 10 and so on pass the answer unchanged. Mutated xml is often refused, and
        // without these rounds PrepareReportData would seldom be reached.
        EXPECT_NO_THROW(parsed = data.ParseReportXml(round % 5 == 0 ? kAnswer : test::MutatedText(kAnswer, rng, kTokens), reason));
        if (!parsed) {
            EXPECT_FALSE(reason.empty());
            continue;
        }
        bool prepared = false;
        EXPECT_NO_THROW(prepared = data.PrepareReportData(reason, today));
        if (!prepared) {
            EXPECT_FALSE(reason.empty());
        }
        // The EXPECT checks do not end the test, so this stops at the first bad round, whose
        // number SCOPED_TRACE has put into the message.
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace korvan::repolin
