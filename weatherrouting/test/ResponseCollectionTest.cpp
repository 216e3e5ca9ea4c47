// The poll of the exchange folder over its states: an answered pair imported and offered as
// primary or secondary route, a half pair left waiting, a pair that fails conversion or import
// deleted with its notice, a pending message panel, a missing folder; and the operator's "Yes".

#include <gtest/gtest.h>

#include <chrono>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/state/RouteRecord.h"
#include "routingformats/test/SWRoutingFixtures.h"
#include "tests/TestSupport.h"
#include "weatherrouting/window/RoutingWindowNeeds.h"
#include "weatherrouting/window/TSWRoutingDlg.h"

namespace korvan::weatherrouting::test {
namespace {

namespace fs = std::filesystem;
using namespace routingformats::SWRouting::test;

// Serves as the stem of the exchange files and of the files kept in the Routing folder.
constexpr const char* kId = "5d1c0b4a-1111-4222-8333-944455556666";

// Stands in for the main window. It records panels, imports and activated routes, and the tests
// steer it through shown and importResult.
class FakeMainWindow final : public MainWindowForRoutingWindow {
public:
    struct Panel {
        std::string line1, line2, button1, button2;
        RoutingMessageKind kind;
        int seconds;
    };
    void ShowMessagePanel(const std::string& line1, const std::string& line2, const std::string& button1,
                          const std::string& button2, RoutingMessageKind kind, int seconds) override
    {
        panels.push_back({line1, line2, button1, button2, kind, seconds});
        // From here on a panel counts as pending, and the next poll does nothing until a test
        // clears this flag.
        shown = true;
    }
    bool MessagePanelShown() const override { return shown; }
    // Tests also set shown without any panel recorded, and back() on an empty vector is undefined.
    std::string MessagePanelLine1() const override { return shown && !panels.empty() ? panels.back().line1 : std::string(); }
    void SetRoutingButtonDown(bool) override {}
    void CloseWeatherWindow() override {}
    void LayoutPanels() override {}
    void RequestChartRedraw() override {}
    void ClearRoutePositionMarkers() override {}
    void MarkRoutePositions(const std::optional<ce::GeoPoint>&, const std::optional<ce::GeoPoint>&) override {}
    bool ExternalVideoShown() const override { return false; }
    void RestoreMonitorInput() override {}
    std::optional<StoredRoute> ImportRouteFile(const fs::path& lstFile) override
    {
        imported.push_back(lstFile);
        // Has to be checked during the call, because the LST file is deleted once the import
        // returns.
        EXPECT_TRUE(fs::is_regular_file(lstFile)) << "the LST file is there while it is imported";
        return importResult;
    }
    void UseStoredRoute(int slot, const StoredRoute& route) override { used.emplace_back(slot, route.number); }

    std::vector<Panel> panels;
    bool shown = false;
    std::vector<fs::path> imported;
    // What the next import reports; nullopt plays an import that stored nothing.
    std::optional<StoredRoute> importResult = StoredRoute{31, "Full route (optimized)"};
    // Pairs of slot and route number, in the order of the calls.
    std::vector<std::pair<int, int>> used;
};

// Gives each test an exchange folder, a connected fake main window and a fresh routing window. A
// test places files with Answer, calls PollNavboxDir itself and looks at the panels and at both
// folders.
class ResponseCollectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The route records are global and would carry over from one test to the next, so they are
        // cleared here and in TearDown. Zero means that no route is bound.
        core::PrimaryRoute.routeId = core::SecondaryRoute.routeId = 0;
        home.write("SWRouting.ini", "[Settings]\r\nEnabled=1\r\nNavboxDir=" + Exchange().string() + "\r\n");
        fs::create_directories(Exchange());
        // Settings, folder and connection are all in place before the window is constructed.
        ConnectRoutingWindow({.mainWindow = &main});
        window = std::make_unique<TSWRoutingDlg>();
    }
    void TearDown() override
    {
        // The window goes first, while the main window it was connected to is still there.
        window.reset();
        ConnectRoutingWindow({});
        core::PrimaryRoute.routeId = core::SecondaryRoute.routeId = 0;
    }
    fs::path Exchange() const { return home / "exchange"; }
    fs::path Routing() const { return home / "Routing"; }
    // Puts one or both halves of a pair into the exchange folder, overwriting files of the same
    // name. The request's content is the same for any id, and rsp allows a damaged response.
    void Answer(const std::string& id, bool request = true, bool response = true, const std::string& rsp = FullResponse())
    {
        if (request) home.write("exchange/" + id + ".prc", FullRequest());
        if (response) home.write("exchange/" + id + ".rsp", rsp);
    }
    std::vector<std::string> Names(const fs::path& folder) const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
        // Directory iteration has no specified order, so the names are sorted to be comparable
        // with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Declared first and so destroyed last, after the window that works in this folder.
    korvan::test::TempProgramFolder home;
    FakeMainWindow main;
    std::unique_ptr<TSWRoutingDlg> window;
};

TEST_F(ResponseCollectionTest, AnAnsweredPairIsImportedAndOfferedByTheRouteRecordsInUse)
{
    // The first record holding 0 decides the question, primary before secondary. With both in use
    // there is nothing to choose, so the panel has a single button and stays 60 seconds instead of
    // 300.
    struct Case {
        int32_t primary, secondary;
        std::string line2, button1, button2;
        RoutingMessageKind kind;
        int seconds;
    } cases[] = {
        {0, 0, "received from SeaWare. Select this route as primary now?", "Yes", "No", RoutingMessageKind::RouteQuestion, 300},
        {5, 0, "received from SeaWare. Select this route as secondary now?", "Yes", "No", RoutingMessageKind::RouteQuestion, 300},
        {5, 6, "received from SeaWare.", "OK", "", RoutingMessageKind::Notice, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line2);
        core::PrimaryRoute.routeId = c.primary;
        core::SecondaryRoute.routeId = c.secondary;
        main.panels.clear();
        // Without this the panel of the previous case would still be pending and the poll would
        // leave the pair alone.
        main.shown = false;
        // The id is the same in each case, so from the second one on the pair also has to replace
        // the one kept in the Routing folder.
        Answer(kId);
        window->PollNavboxDir();
        // Stops the test here if no panel came, as the next line takes the first one.
        ASSERT_EQ(main.panels.size(), 1u);
        const FakeMainWindow::Panel& p = main.panels[0];
        EXPECT_EQ(p.line1, "Route 'Full route (optimized)'");
        EXPECT_EQ(p.line2, c.line2);
        EXPECT_EQ(p.button1, c.button1);
        EXPECT_EQ(p.button2, c.button2);
        EXPECT_EQ(p.kind, c.kind);
        EXPECT_EQ(p.seconds, c.seconds);
        EXPECT_TRUE(Names(Exchange()).empty()) << "the pair moved";
        EXPECT_EQ(Names(Routing()), (std::vector<std::string>{std::string(kId) + ".prc", std::string(kId) + ".rsp"}))
            << "kept, the LST file deleted after the import";
        EXPECT_EQ(main.imported.back(), Routing() / (std::string(kId) + ".lst"));
        EXPECT_EQ(window->ImportedRouteNumber, 31);
        EXPECT_FALSE(window->IsImportingRoute());
    }
}

// The stages build on each other in one folder, so the file counts include what earlier stages
// left there.
TEST_F(ResponseCollectionTest, WhatThePollLeavesAlone)
{
    // A request without its response, a response without its request, other files.
    Answer("aaaaaaaa-0000-4000-8000-000000000001", true, false);
    Answer("aaaaaaaa-0000-4000-8000-000000000002", false, true);
    home.write("exchange/notes.txt", "x");
    home.write("exchange/" + std::string(kId) + ".req", "request");
    window->PollNavboxDir();
    EXPECT_TRUE(main.panels.empty());
    // Two halves of different pairs and two unrelated files.
    EXPECT_EQ(Names(Exchange()).size(), 4u);
    EXPECT_TRUE(main.imported.empty());

    // A message panel showing: the answered pair waits.
    Answer(kId);
    main.shown = true;
    window->PollNavboxDir();
    EXPECT_TRUE(main.panels.empty());
    // The four files from before and the waiting pair.
    EXPECT_EQ(Names(Exchange()).size(), 6u);

    // A request answered only by its processed request: told once after ten minutes, and left
    // for its response.
    main.shown = false;
    const fs::path alone = Exchange() / "aaaaaaaa-0000-4000-8000-000000000001.prc";
    // The age is taken from the file's write time, so the test sets that back instead of waiting.
    fs::last_write_time(alone, fs::file_time_type::clock::now() - std::chrono::minutes(9));
    // The complete pair is taken apart for this stage; otherwise the poll would import it and show
    // a panel of its own. Its request now stands alone too, but is too new to be reported.
    fs::rename(Exchange() / (std::string(kId) + ".rsp"), home / "held.rsp");
    window->PollNavboxDir();
    EXPECT_TRUE(main.panels.empty()) << "nine minutes: still waited for";
    fs::last_write_time(alone, fs::file_time_type::clock::now() - std::chrono::minutes(11));
    window->PollNavboxDir();
    ASSERT_EQ(main.panels.size(), 1u);
    EXPECT_EQ(main.panels[0].line1, "No response from SeaWare to request aaaaaaaa-0000-4000-8000-000000000001.");
    // Cleared so that a pending panel cannot be the reason for the silence of the next poll.
    main.shown = false;
    main.panels.clear();
    window->PollNavboxDir();
    EXPECT_TRUE(main.panels.empty()) << "told once";
    EXPECT_TRUE(fs::exists(alone));
    fs::rename(home / "held.rsp", Exchange() / (std::string(kId) + ".rsp"));
    main.shown = true;

    // Routing disabled, or the folder gone: the folder is not read.
    main.shown = false;
    // A complete pair lies ready at this point, so the absence of a panel shows that the folder
    // was not read.
    window->RoutingEnabled = false;
    window->PollNavboxDir();
    EXPECT_TRUE(main.panels.empty());
    window->RoutingEnabled = true;
    const fs::path folder = window->NavboxDir;
    // A folder that does not exist must cause neither a panel nor an exception out of the poll.
    window->NavboxDir = home / "vanished";
    window->PollNavboxDir();
    EXPECT_TRUE(main.panels.empty());
    window->NavboxDir = folder;
    window->PollNavboxDir();
    ASSERT_EQ(main.panels.size(), 1u) << "the next poll takes it";
}

TEST_F(ResponseCollectionTest, AFailedPairIsDeletedWithItsNotice)
{
    // An empty notice stands for the parser's message, of which only the beginning is compared.
    struct Case {
        const char* what;
        std::string response;
        bool importStores;
        std::string notice;
    } cases[] = {
        {"no response document", "<Request/>", true, ""},
        {"a response cut short", "<Response><requestID>x</requestID><evaluatedRoute>", true, ""},
        {"nothing stored", FullResponse(), false, "Failed to import the generated LST file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        main.panels.clear();
        main.shown = false;
        // The explicit optional gives both branches a common type; a bare StoredRoute and nullopt
        // have none.
        main.importResult = c.importStores ? std::optional<StoredRoute>(StoredRoute{31, "x"}) : std::nullopt;
        Answer(kId, true, true, c.response);
        // Without its closing tag the response may still be written: it waits until it has not
        // changed for a poll period.
        fs::last_write_time(Exchange() / (std::string(kId) + ".rsp"), fs::file_time_type::clock::now() - std::chrono::seconds(11));
        window->PollNavboxDir();
        ASSERT_EQ(main.panels.size(), 1u);
        if (!c.notice.empty()) EXPECT_EQ(main.panels[0].line1, c.notice);
        else EXPECT_EQ(main.panels[0].line1.rfind("XML parser failed to accept response file. ", 0), 0u) << main.panels[0].line1;
        // The panel line has to stay a single line, even when the parser's message covers several.
        EXPECT_EQ(main.panels[0].line1.find('\n'), std::string::npos) << "the document's excerpt goes to the log";
        EXPECT_EQ(main.panels[0].kind, RoutingMessageKind::Notice);
        EXPECT_EQ(main.panels[0].seconds, 60);
        EXPECT_TRUE(Names(Exchange()).empty());
        // The pair is gone from both folders, so no later poll can find it and show the same
        // notice again.
        EXPECT_TRUE(Names(Routing()).empty()) << "not tried again";
    }
}

// The counterpart to the failed pair: here the response has just been written, so an incomplete
// document means waiting and not deletion.
TEST_F(ResponseCollectionTest, AResponseStillBeingWrittenWaits)
{
    const std::string whole = FullResponse();
    // Nothing written yet, half the document, and a text that stops three characters short of its
    // end. Answer rewrites the files each time, which keeps their write time fresh.
    for (const size_t written : {size_t(0), whole.size() / 2, whole.size() - 3}) {
        SCOPED_TRACE(written);
        Answer(kId, true, true, whole.substr(0, written));
        window->PollNavboxDir();
        EXPECT_TRUE(main.panels.empty());
        EXPECT_EQ(Names(Exchange()).size(), 2u) << "left where it is, not deleted";
    }
    // Line ends after the closing tag do not make the response count as unfinished, and it is
    // taken by the very next poll.
    Answer(kId, true, true, whole + "\r\n");
    window->PollNavboxDir();
    ASSERT_EQ(main.panels.size(), 1u);
    EXPECT_EQ(main.panels[0].line1, "Route 'Full route (optimized)'");
}

TEST_F(ResponseCollectionTest, AnOlderPairOfTheSameIdIsReplaced)
{
    // Both names are already taken in the Routing folder, so moving the new pair there has to
    // overwrite them.
    home.write("Routing/" + std::string(kId) + ".rsp", "old");
    home.write("Routing/" + std::string(kId) + ".prc", "old");
    Answer(kId);
    window->PollNavboxDir();
    ASSERT_EQ(main.panels.size(), 1u);
    EXPECT_NE(korvan::test::readFile(Routing() / (std::string(kId) + ".rsp")), "old");
}

// The slot is chosen when the operator answers, from the records as they are then, and not from
// what the question offered.
TEST_F(ResponseCollectionTest, YesBindsTheRouteToTheFreeRecord)
{
    Answer(kId);
    window->PollNavboxDir();
    window->ActivateImportedRoute();
    ASSERT_EQ(main.used.size(), 1u);
    // Slot 1 is the primary record, and 31 is the number the fake import returned.
    EXPECT_EQ(main.used[0], std::make_pair(1, 31));
    // The fake only notes the call and binds nothing, so the test fills the record itself to move
    // on to the next slot.
    core::PrimaryRoute.routeId = 31;
    window->ActivateImportedRoute();
    EXPECT_EQ(main.used.back(), std::make_pair(2, 31));
    core::SecondaryRoute.routeId = 40;
    window->ActivateImportedRoute();
    EXPECT_EQ(main.used.size(), 2u) << "both in use by now: nothing";
}

}  // namespace
}  // namespace korvan::weatherrouting::test
