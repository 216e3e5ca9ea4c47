// A routing result turned into an LST file and imported by the route importer into a store.

#include <gtest/gtest.h>

#include <sstream>

#include "objects/userdata/UserDataCopy.h"
#include "objects/userdata/test/UserDataFixture.h"
#include "routingformats/test/SWRoutingFixtures.h"
#include "weatherrouting/RoutingResultFiles.h"
#include "weatherrouting/SWRoutingManager.h"

namespace korvan::weatherrouting::test {
namespace {

using namespace routingformats::SWRouting::test;

// Splits at CR LF and returns the lines without their endings. A last piece without an ending is
// not returned; it fails the check below instead. Empty input gives no lines and passes.
std::vector<std::string> Lines(const std::string& bytes)
{
    std::vector<std::string> lines;
    size_t at = 0;
    // The step of 2 skips both CR and LF: for two lines of two characters, at goes 0, 4, 8, and 8
    // is the size.
    for (size_t end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2) {
        lines.push_back(bytes.substr(at, end - at));
    }
    EXPECT_EQ(at, bytes.size()) << "every line ends with CR LF";
    return lines;
}

// Runs the conversion on files in the Routing folder and imports the result through copier into
// copy, a store on the base fixture's database.
class LstConversionTest : public objects::test::UserDataTest {
protected:
    void SetUp() override
    {
        // Must come first, since the store below is built on db.
        UserDataTest::SetUp();
        copy = std::make_unique<objects::UserDataStore>(*db, copyProgram);
        copier = std::make_unique<objects::UserDataCopy>(*copy, copyProgram);
        // Request and response share their stem and folder. The tests pass only the response's
        // path, yet the route speed they expect comes from the request.
        response = home.write("Routing/REQ-FULL.rsp", FullResponse());
        home.write("Routing/REQ-FULL.prc", FullRequest());
    }

    // Members are destroyed in reverse order, so copier goes before the store it works on, and
    // both before copyProgram, which they were given.
    objects::test::FakeCopyProgram copyProgram{program};
    std::unique_ptr<objects::UserDataStore> copy;
    std::unique_ptr<objects::UserDataCopy> copier;
    std::filesystem::path response;
    SWRoutingManager manager;
};

TEST_F(LstConversionTest, RoutedRouteIsWrittenAndImported)
{
    ASSERT_TRUE(manager.ConvertResponseToLst(response, 10, 100, 50)) << manager.GetLastError();
    const auto lines = Lines(korvan::test::readFile(home.path() / "Routing/REQ-FULL.lst"));
    // An assertion rather than an expectation, because the fixed indices below would otherwise
    // read past the end.
    ASSERT_GE(lines.size(), 14u);
    EXPECT_EQ(lines[0], "$PZRVAD");
    EXPECT_EQ(lines[1].substr(0, 7), "$PZRVR,");
    EXPECT_NE(lines[1].find(",4,Full route (optimized)"), std::string::npos) << lines[1];
    // The request's route speed 12.25 kn: 122 (half to even).
    EXPECT_EQ(lines[2], "$PZRVP,8,1000.000,N,00100.000,E,10,50,122,0,L,N,0");
    EXPECT_EQ(lines[3], "$PZRVP,9,1000.000,N,00100.000,E,10,0,60,0,L,N,0");
    EXPECT_EQ(lines[4], "$PZRVI,{FR}");
    EXPECT_EQ(lines[8], "$PZRVI,{TG}SeaWare,Optimized,TotalCost");
    EXPECT_EQ(lines[9], "$PZRVI,{SW}REQ-FULL");
    // The field before L is the stop in minutes, 120 here and 0 at the first point.
    EXPECT_EQ(lines[10], "$PZRVP,9,1000.000,N,00200.000,E,10,0,60,120,L,N,0") << "a stop of two hours";
    EXPECT_EQ(lines[11], "$PZRVI,Power setting: 7500.00") << "no speed remark: the setting is the speed sailed";
    EXPECT_EQ(lines[12], "$PZRVI,RPM setting: 85.00");
    // The limit of 80 is measured without CR LF, which Lines has removed.
    for (const std::string& line : lines) EXPECT_LE(line.size(), 80u);

    // Only routes are selected, so the check afterwards looks at route headers alone.
    objects::CopySelection routes;
    routes.kinds.routes = true;
    ASSERT_TRUE(copier->BackupUserData(home.path() / "Routing/REQ-FULL.lst", routes, false, false, false));
    const auto headers = Headers(objects::kKindRoute);
    ASSERT_EQ(headers.size(), 1u);
    EXPECT_STREQ(headers[0].text, "Full route (optimized)");
    EXPECT_EQ(CountPoints(headers[0].id), 4);
    bool tagged = false;
    // The points are searched together, because the test does not fix which of them carries the
    // tag.
    for (uint16_t number = 0; number < 4; ++number) {
        tagged = tagged || Text(headers[0].id, number).find("{SW}REQ-FULL") != std::string::npos;
    }
    EXPECT_TRUE(tagged) << "the route carries its request id";
}

TEST_F(LstConversionTest, NamesPositionsAndFailures)
{
    // Longitude is the first argument but latitude comes first in the text: 59.5 is 59 degrees 30
    // minutes, 5930.000, and 10.25 is 01015.000. Latitude has two digits of degrees, longitude
    // three.
    EXPECT_EQ(SWRoutingManager::FormatLstPosition(10.25, 59.5), "5930.000,N,01015.000,E");
    // Zero falls to S and W; only values above zero get N and E.
    EXPECT_EQ(SWRoutingManager::FormatLstPosition(0, 0), "0000.000,S,00000.000,W");
    EXPECT_EQ(SWRoutingManager::FormatLstPosition(-70.5, -33.25), "3315.000,S,07030.000,W");
    // Minutes that round up to 60 carry into the degrees: the reader refuses "60.000" minutes.
    EXPECT_EQ(SWRoutingManager::FormatLstPosition(10.9999999, 59.9999999), "6000.000,N,01100.000,E");

    // A long name loses "(optimized)"; a line break in it starts no line of its own.
    std::string text = FullResponse();
    const std::string name = "Full route (optimized)";
    // The capitals check that the suffix is found whatever its case. If the fixture lacked the
    // name, find would return npos and replace would throw.
    text.replace(text.find(name), name.size(), "Harbour approach west (OPTIMIZED)\r\n$PZRVX");
    home.write("Routing/REQ-FULL.rsp", text);
    ASSERT_TRUE(manager.ConvertResponseToLst(response, 10, 100, 50)) << manager.GetLastError();
    const auto lines = Lines(korvan::test::readFile(home.path() / "Routing/REQ-FULL.lst"));
    // Three spaces are left: the one before the bracket and one each for CR and LF.
    EXPECT_NE(lines[1].find(",4,Harbour approach west   $PZRV"), std::string::npos) << lines[1];
    for (const std::string& line : lines) EXPECT_NE(line.substr(0, 6), "$PZRVX");

    // The request id names files: one that leaves the Routing folder is refused.
    for (const char* id : {"../../evil", "a/b", "..", "C:x", "tab\tid", ""}) {
        // The ids try a climb out of the folder, a separator, the bare parent, a drive colon, a
        // control character and an empty name. Both functions have to refuse each of them.
        EXPECT_FALSE(IsSafeRequestId(id)) << id;
        EXPECT_FALSE(RoutingResultFile(home.path() / "Routing", id, ".rsp")) << id;
    }
    EXPECT_EQ(RoutingResultFile(home.path() / "Routing", "REQ-7", ".rsp"), home.path() / "Routing/REQ-7.rsp");
    text = FullResponse();
    // 19 characters are the 11 of the opening tag and the 8 of REQ-FULL. The closing tag stays, so
    // the document remains well formed and only the id is at fault.
    text.replace(text.find("<requestID>REQ-FULL"), 19, "<requestID>../../x");
    home.write("Routing/REQ-FULL.rsp", text);
    EXPECT_FALSE(manager.ConvertResponseToLst(response, 10, 100, 50));
    // rfind from position 0 can match only at the start, so this tests the beginning of the
    // message and leaves its end open.
    EXPECT_EQ(manager.GetLastError().rfind("The response's request id cannot name a routing result", 0), 0u);

    EXPECT_FALSE(manager.ConvertResponseToLst(home.path() / "Routing/NONE.rsp", 10, 100, 50));
    EXPECT_EQ(manager.GetLastError(), "Could not find file " + (home.path() / "Routing/NONE.rsp").string());
    // Null pointers must lead to an error text and not be dereferenced.
    EXPECT_FALSE(manager.WriteLstFile(home.path() / "x.lst", 10, nullptr, nullptr, 100, 50));
    EXPECT_EQ(manager.GetLastError(), "No response is currently loaded.");
}

}  // namespace
}  // namespace korvan::weatherrouting::test
