// The route transfer window, offscreen, with its real sender and receiver and a recorded main
// window: received files tested and imported, route transfer queries, announcements and reports
// answered, heartbeats and their time-out, the transfer timer, the pages and the log. Files come
// in as datagrams of a second station's sender; what the window sends is read from its queue.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRect>
#include <QTabWidget>
#include <QTimer>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "core/state/RouteRecord.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/vcl/StringGrid.h"
#include "routeexchange/rtz450/RouteTransferLink.h"
#include "routeexchange/rtz450/window/TRTZTransferDlg.h"
#include "tests/TestSupport.h"
#include "tests/programstate/ProgramState.h"

namespace korvan::routeexchange {
namespace {

// Stands in for the main window and keeps no logic of its own: a test sets the flags before it
// acts, they become the answers the transfer window gets, and the counters and the activation list
// show afterwards what was called.
struct RecordingMainWindow : MainWindowForRouteTransfer {
    // The first number is the bottom edge and the last one the left edge of MainPanel, as the
    // placement test uses them: the transfer window's frame has to end at x 1000 and y 1026.
    MainWindowPlacement placement{1026, true, 60, 1000};
    bool monitoring = false;
    bool stopAllowed = true;
    bool importWorks = true;
    int released = 0, imported = 0, taken = 0;
    std::vector<int> activations;
    MainWindowPlacement Placement() const override { return placement; }
    void ReleaseRouteTransferButton() override { ++released; }
    bool RouteMonitoringRuns() const override { return monitoring; }
    bool StopRouteMonitoring(bool) override { return stopAllowed; }
    bool ImportRouteFile(const std::filesystem::path&) override {
        ++imported;
        // A successful import leaves a route id in the active route, as a loaded route would; a
        // refused one leaves the active route as it was.
        if (importWorks) core::ActiveRoute->routeId = 9;
        return importWorks;
    }
    void RequestRouteActivation(int index) override { activations.push_back(index); }
    void RouteImported() override { ++taken; }
};

// Records the files handed over for a checksum. With `takes` left false the window is told that no
// checksum is wanted, so a test that expects a file must set it first.
struct RecordingRouteController : RouteControllerForRouteTransfer {
    bool takes = false;
    std::vector<std::filesystem::path> files;
    bool TakesRouteFileChecksum() const override { return takes; }
    void SetRouteFileChecksum(const std::filesystem::path& file) override { files.push_back(file); }
};

// Builds the smallest route document the tests need: waypoint ids count from 1 and the latitude
// grows by 0.01 degrees, so three waypoints lie at 59.01, 59.02 and 59.03. The name goes in
// unescaped and must hold no XML special characters; an empty one gives the route without a name.
std::string RouteDoc(const std::string& name, int waypoints) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><route version=\"1.0\"><routeInfo routeName=\"" +
                       name + "\"/><waypoints>";
    for (int i = 1; i <= waypoints; ++i) {
        // Room for one waypoint element, about 70 characters even with a three-digit id; the text
        // is appended one element at a time, so the buffer does not limit the number of waypoints.
        char wp[160];
        std::snprintf(wp, sizeof wp, "<waypoint id=\"%d\"><position lat=\"%.4f\" lon=\"10.0000\"/></waypoint>", i,
                      59.0 + i * 0.01);
        text += wp;
    }
    return text + "</waypoints></route>";
}

// Overwrites the whole record first, so nothing of an earlier route survives in it, then lays
// three waypoints on the 10 degree meridian at 59.0, 59.1 and 59.2 north.
void SetRoute(core::R_typ& route, int32_t id, const char* name) {
    route = core::R_typ{};
    route.routeId = id;
    route.count = 3;
    route.state = 1;
    std::strcpy(route.name, name);
    for (int i = 0; i < 3; ++i) {
        route.waypoints[i].lat = ce::geo::latDeg2nrm(59.0 + i * 0.1);
        route.waypoints[i].lon = ce::geo::deg2nrm(10.0);
    }
}

// Looks for a sentence in what the window has queued to send. The backslash that closes the tag
// block and the star before the checksum are part of the search, so the sentence must match from
// end to end: "$EIRRT,A,Fjord" is not found in a sentence that goes on after the name. The
// checksum itself is not compared.
bool Queued(const TRTZTransferDlg& dlg, const std::string& sentence) {
    for (const std::string& s : dlg.SentenceQueue)
        if (s.find("\\" + sentence + "*") != std::string::npos) return true;
    return false;
}

// Holds one transfer window between recorded neighbours and plays the other station by hand. Most
// tests call Start first, then feed files through Deliver and sentences through Rrt, and read the
// window's lists, queues and status labels directly. Timer handlers are mostly called as plain
// functions, so a test decides how many ticks pass.
class RouteTransferWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::ResetProgramState();
        core::PrimaryRoute = core::R_typ{};
        core::SecondaryRoute = core::R_typ{};
        // The two configurations mirror each other: EI0002 is the window under test and sends to
        // EI0001, the other station has the same two ids swapped. Port and image ids agree, so the
        // receiver takes the other station's datagrams as meant for it.
        home.write("Network.ini", "[Network]\nsystem_function_id=EI0002\niec_ip=127.0.0.1\n[RTZ]\nprotocol_version=1\n"
                                  "multicast_port=60021\ndestination_sfi=EI0001\nimage_device=1\nimage_channel=1\n");
        home.write("Other.ini", "[Network]\nsystem_function_id=EI0001\niec_ip=127.0.0.1\n[RTZ]\nprotocol_version=1\n"
                                "multicast_port=60021\ndestination_sfi=EI0002\nimage_device=1\nimage_channel=1\n");
        // The links are set before the window is constructed, so it finds its main window and
        // route controller from the start.
        ConnectRouteTransfer({&window, &controller});
        dlg = std::make_unique<TRTZTransferDlg>();
    }
    void TearDown() override {
        // The window goes first, while the main window and controller it is linked to still exist;
        // only then is the link cleared, because both are members that end with the fixture.
        dlg.reset();
        ConnectRouteTransfer({});
        core::PrimaryRoute = core::R_typ{};
    }
    // The first tick of each side: the sender and the receiver made and configured.
    void Start() {
        dlg->TimerSendBin1SecTimer();
        dlg->TimerRecvBin1SecTimer();
        // A failed ASSERT in a helper returns from the helper only; the test that called Start
        // runs on, with the failure recorded.
        ASSERT_TRUE(dlg->SenderConfigured && dlg->ReceiverConfigured);
    }
    // A file sent by the other station arrives whole.
    void Deliver(const std::string& bytes) {
        // Each delivery overwrites the same source file; what tells received routes apart is the
        // file name the receiver gives its own copy.
        const auto file = home.write("other/route.rtz", bytes);
        // The other station is configured on the first delivery only and kept for the later ones,
        // so its block ids run on from file to file instead of starting again.
        if (!otherConfigured) {
            otherConfigured = other.LoadConfig(home / "Other.ini");
            ASSERT_TRUE(otherConfigured);
        }
        ASSERT_TRUE(other.PrepareFile(file));
        // New routes enter at the front of the list, so a front entry with another file name than
        // this one means that the delivery has arrived. With an empty list the name to differ from
        // is the empty text.
        const std::string before = dlg->ReceivedRoutes.empty() ? "" : dlg->ReceivedRoutes.front().FileName;
        iec450::udp_packet p;
        bool done = false;
        // Datagrams go from the sender straight into the receiver, without a socket. This needs
        // the receiver that the first receive tick makes, so Start must have run before.
        while (other.TakeNextDatagram(p, done))
            dlg->g_rtz_receiver->ProcessDatagram(60021, p.data.data(), nullptr, false, 0, static_cast<int32_t>(p.length));
        // At most 100 rounds of event processing with a limit of 10 ms each: a file that never
        // gets through ends in the asserts below after about a second instead of hanging the test.
        for (int i = 0; i < 100 && (dlg->ReceivedRoutes.empty() || dlg->ReceivedRoutes.front().FileName == before); ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_FALSE(dlg->ReceivedRoutes.empty());
        ASSERT_NE(dlg->ReceivedRoutes.front().FileName, before);
    }
    // Takes the fields after "$EIRRT," and calls the handler directly, past the receiver's own
    // sentence checks, which is why a fixed *00 can stand in place of a computed checksum.
    void Rrt(const std::string& fields) { dlg->HandleRrt("$EIRRT," + fields + "*00\r\n"); }
    std::string RecvStatus() const { return dlg->lbRecvStatus->text().toStdString(); }
    std::string SendStatus() const { return dlg->lbSendStatus->text().toStdString(); }

    // Declared first and therefore destroyed last, so the folder outlives the members that work
    // with files in it.
    test::TempProgramFolder home;
    RTZ450Sender other;  // the other station: its transfers carry consecutive block ids
    bool otherConfigured = false;
    RecordingMainWindow window;
    RecordingRouteController controller;
    std::unique_ptr<TRTZTransferDlg> dlg;
};

TEST_F(RouteTransferWindowTest, AnEmptyWindowOffersNothingAndStandsOnTheMainWindow) {
    dlg->PageControlMain->setCurrentWidget(dlg->TabSheetLog);
    dlg->show();
    EXPECT_EQ(dlg->MemoLog->toPlainText(), "No logged events");
    const QRect outer = dlg->frameGeometry();
    // The expected corner follows from the frame's own size: a frame of 400 by 300 would have to
    // start at 600, 726.
    EXPECT_EQ(outer.topLeft(), QPoint(1000 - outer.width(), 1026 - outer.height()))
        << "its frame ends before MainPanel and on the main window's bottom edge";
    EXPECT_FALSE(dlg->PageControlMain->isTabVisible(dlg->PageControlMain->indexOf(dlg->TabSheetSim)));
    // Both pages are opened once so that each has been shown before its grid is read.
    for (QWidget* page : {dlg->TabSheetRecv, dlg->TabSheetSend}) dlg->PageControlMain->setCurrentWidget(page);
    // An empty list still has two rows, the headings and one blank line.
    EXPECT_EQ(dlg->sgRecv->RowCount(), 2);
    EXPECT_EQ(dlg->sgRecv->Cells(0, 0), " Route name");
    EXPECT_EQ(dlg->sgSent->Cells(3, 0), " Transfer status");
    EXPECT_EQ(dlg->sgSent->Cells(0, 1), "");
    EXPECT_FALSE(dlg->ButtonRecvClear->isEnabled());
    EXPECT_FALSE(dlg->ButtonSendClear->isEnabled());
    EXPECT_FALSE(dlg->ButtonRecvSave->isEnabled());
    EXPECT_FALSE(dlg->ButtonReSend->isEnabled());
    dlg->hide();
    EXPECT_EQ(window.released, 1) << "the main window's button comes up";
}

TEST_F(RouteTransferWindowTest, ReceivedFilesAreTestedAndImportableOnlyOnceAnnounced) {
    Start();
    struct Row {
        const char* legend;
        std::string bytes;
        char acceptance;
        std::string error;
    } rows[] = {
        {"not a route file", "PK\x03\x04 garbage", 'V', "RTZ error: "},
        {"a route without a name", RouteDoc("", 3), 'V', "No route name specified in RTZ file"},
        {"501 waypoints: refused, never cut", RouteDoc("Long", 501), 'V',
         "Acceptance error: RTZManager::RTZtoRTYP: " + core::TooManyWaypointsText(501)},
        {"a route", RouteDoc("Fjord", 3), 'A', ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.legend);
        Deliver(r.bytes);
        const RouteTransferRoute& e = dlg->ReceivedRoutes.front();
        EXPECT_EQ(e.AcceptanceStatus, r.acceptance);
        // Only the expected beginning is compared, so whatever the parser adds after "RTZ error: "
        // does not matter. For the good route the expectation is empty and this check cannot fail;
        // the status text in the next one tells that the route was taken.
        EXPECT_EQ(e.ErrorText.substr(0, r.error.size()), r.error);
        EXPECT_EQ(RecvStatus(), r.error.empty() ? "Route file received: Fjord" : "Route file receive error: " + e.ErrorText);
    }
    dlg->show();
    dlg->PageControlMain->setCurrentWidget(dlg->TabSheetRecv);
    // Row 1 is the newest route, here "Fjord", the last of the table. It has passed its test, yet
    // the grid does not call it accepted before the announcement has come.
    EXPECT_EQ(dlg->sgRecv->Cells(3, 1), "Waiting for transfer report");
    dlg->sgRecv->SetRow(1);
    dlg->sgRecvClick();
    EXPECT_FALSE(dlg->ButtonRecvSave->isEnabled()) << "not before the sender's announcement";
    EXPECT_TRUE(dlg->ButtonRecvClear->isEnabled());

    // The last two fields are blank, which makes this an announcement and not a report. The answer
    // repeats name and version and fills in both: A for the transfer, A for the acceptance.
    Rrt("A,Fjord,26.01.02 10:00:00,,,");
    EXPECT_TRUE(Queued(*dlg, "$EIRRT,A,Fjord,26.01.02 10:00:00,,A,A"));
    EXPECT_EQ(RecvStatus(), "Route accepted: Fjord");
    dlg->sgRecv->SetRow(1);
    dlg->sgRecvClick();
    EXPECT_EQ(dlg->sgRecv->Cells(3, 1), " Received and accepted");
    EXPECT_TRUE(dlg->ButtonRecvSave->isEnabled());
    EXPECT_FALSE(dlg->cbRecvActivate->isEnabled()) << "an alternate route is not activated";

    // A sixth route drops the oldest and its file; the selection stays on its route.
    const std::string oldest = dlg->ReceivedRoutes.back().FileName;
    // Four routes are listed at this point. "Sixth" makes five, "Seventh" would make six, so the
    // entry at the back goes together with its file: the first delivery, the one that was not a
    // route file.
    Deliver(RouteDoc("Sixth", 2));
    Deliver(RouteDoc("Seventh", 2));
    EXPECT_EQ(dlg->ReceivedRoutes.size(), 5u);
    EXPECT_FALSE(std::filesystem::exists(oldest));
    // Two newer routes now stand above it, so "Fjord" has moved from row 1 to row 3 and the
    // selected row had to move along. Without that the import button would act on another route.
    EXPECT_EQ(dlg->sgRecv->Cells(0, dlg->sgRecv->Row()).toStdString(), " Fjord");
}

TEST_F(RouteTransferWindowTest, ImportAsksToStopMonitoringAndRequestsTheActivation) {
    Start();
    Deliver(RouteDoc("Fjord", 3));
    Rrt("M,Fjord,26.01.02 10:00:00,2,,");
    // A copy, because the entry leaves the list on a successful import and its file name is still
    // needed afterwards to see that the file is gone.
    const RouteTransferRoute received = dlg->ReceivedRoutes.front();
    EXPECT_TRUE(received.Monitored);
    // The announced id "2" is found among the route's ids 1 to 3 and kept as position 2; the
    // activation further down is then requested from position 1.
    EXPECT_EQ(received.WaypointIndex, 2);
    dlg->show();
    dlg->PageControlMain->setCurrentWidget(dlg->TabSheetRecv);
    dlg->sgRecv->SetRow(1);
    dlg->sgRecvClick();
    ASSERT_TRUE(dlg->ButtonRecvSave->isEnabled());
    EXPECT_TRUE(dlg->cbRecvActivate->isEnabled());
    EXPECT_TRUE(dlg->cbRecvActivate->isChecked()) << "preset for a new monitored route";

    // RouteMonitoringRuns still answers false here, so it is the refusal from StopRouteMonitoring
    // alone that holds the import back. The route stays listed and can be imported later.
    window.stopAllowed = false;  // the officer keeps monitoring
    dlg->ButtonRecvSave->click();
    EXPECT_EQ(window.imported, 0);
    EXPECT_EQ(dlg->ReceivedRoutes.size(), 1u);

    window.stopAllowed = true;
    // The import is now allowed to start but fails. Entry and file must both survive this, since
    // the next click imports the same route again.
    window.importWorks = false;
    dlg->ButtonRecvSave->click();
    EXPECT_EQ(RecvStatus(), "Route 'Fjord' import started but aborted");
    EXPECT_TRUE(std::filesystem::exists(received.FileName));

    window.importWorks = true;
    dlg->ButtonRecvSave->click();
    EXPECT_EQ(RecvStatus(), "Route 'Fjord' imported to KORVAN route library and activated");
    EXPECT_EQ(window.activations, std::vector<int>{1}) << "from the waypoint before the reported one";
    EXPECT_EQ(window.taken, 1);
    // Only a completed import removes the route, from the list as well as from the disk.
    EXPECT_TRUE(dlg->ReceivedRoutes.empty());
    EXPECT_FALSE(std::filesystem::exists(received.FileName));

    // A monitored route whose waypoint id is not in the route is rejected.
    Deliver(RouteDoc("Other", 3));
    // The route has the ids 1 to 3, so WP9 cannot be found. The file itself arrived whole, hence
    // transfer A but acceptance V in the answer.
    Rrt("M,Other,26.01.02 10:00:01,WP9,,");
    EXPECT_EQ(dlg->ReceivedRoutes.front().AcceptanceStatus, 'V');
    EXPECT_TRUE(Queued(*dlg, "$EIRRT,M,Other,26.01.02 10:00:01,WP9,A,V"));
    EXPECT_EQ(RecvStatus(), "Route rejected: Other");
}

TEST_F(RouteTransferWindowTest, QueriesAnnouncementsAndReportsAreAnswered) {
    Start();
    SetRoute(core::PrimaryRoute, 5, "Home");
    window.monitoring = true;
    // The index counts from zero while the id sent to the other station counts from one, so index
    // 1 goes out as waypoint "2".
    core::CurrentWaypointIndex = 1;
    Rrt("Q,,,,,");
    ASSERT_EQ(dlg->SendQueue.size(), 1u) << "the monitored route only";
    EXPECT_TRUE(dlg->SendQueue.front().Monitored);
    EXPECT_EQ(dlg->SendQueue.front().WaypointId, "2");
    // The blank A sentence answers for alternate routes, of which there is none to send. A blank M
    // sentence would say the same of the monitored route, which is in the queue, so it must not
    // appear.
    EXPECT_TRUE(Queued(*dlg, "$EIRRT,A,,,,,"));
    EXPECT_FALSE(Queued(*dlg, "$EIRRT,M,,,,,"));
    EXPECT_EQ(RecvStatus(), "Route transfer query received from other ECDIS");

    // An announcement for a file that never came.
    Rrt("A,Gone,26.01.02 10:00:00,,,");
    // Transfer status E and acceptance N: there is no file whose route could be judged.
    EXPECT_TRUE(Queued(*dlg, "$EIRRT,A,Gone,26.01.02 10:00:00,,E,N"));
    EXPECT_EQ(RecvStatus(), "Route file receive error: Gone");

    // Reports on routes sent: a name that matches nothing goes to the newest not reported.
    RouteTransferRoute a;
    a.Name = "First";
    a.Version = "26.01.02 09:00:00";
    // Marked as sent but not yet reported, the state in which an entry waits for its report. Both
    // entries share version and file, so only the name and the position tell them apart.
    a.Sent = true;
    a.FileName = home.write("Data/RTZ_Transfer_Temp/a.rtz", "x").string();
    dlg->SentRoutes.push_front(a);
    a.Name = "Second";
    dlg->SentRoutes.push_front(a);
    // The version fits both entries and the name neither, so the report falls to "Second", which
    // was pushed to the front last.
    Rrt("A,Elsewhere,26.01.02 09:00:00,,A,A");
    EXPECT_TRUE(dlg->SentRoutes.front().Reported);
    EXPECT_EQ(SendStatus(), "Received route 'Second' receiver report- File: Received, Route: Accepted");
    // A transfer error sends the route once more, as attempt 2; after a second it waits for Resend.
    Rrt("A,First,26.01.02 09:00:00,,E,N");
    // "First" moves from the sent list back to the queue: the list shrinks from two to one, and
    // the queue grows from the one monitored route to two.
    EXPECT_EQ(dlg->SentRoutes.size(), 1u);
    ASSERT_EQ(dlg->SendQueue.size(), 2u);
    EXPECT_EQ(dlg->SendQueue.back().Name, "First");
    // Attempts count from zero inside the window and from one in the grid, so this 1 is shown as
    // "attempt 2".
    EXPECT_EQ(dlg->SendQueue.back().Attempt, 1);
    // The test plays the part of the transfer here: it takes the entry off the queue, marks it
    // sent and puts it into the sent list without any datagram going out. The copy must be made
    // before pop_back destroys the original.
    RouteTransferRoute again = dlg->SendQueue.back();
    dlg->SendQueue.pop_back();
    again.Sent = true;
    dlg->SentRoutes.push_front(again);
    Rrt("A,First,26.01.02 09:00:00,,E,N");
    EXPECT_EQ(SendStatus(), "Route send failed: 'First'");
    EXPECT_EQ(dlg->SentRoutes.front().TransferStatus, 'E');
    // Only the monitored route from the query is left in the queue, so the second failure has not
    // led to a third attempt.
    EXPECT_EQ(dlg->SendQueue.size(), 1u);
    dlg->show();
    dlg->PageControlMain->setCurrentWidget(dlg->TabSheetSend);
    EXPECT_EQ(dlg->sgSent->Cells(3, 1), " File transfer error, acceptance N/A (attempt 2)");

    // Suppressed: nothing leaves, reports are still taken.
    dlg->cbSkipAutoRRT->click();
    // Emptied first, since the answers queued further up would otherwise hide whether the next two
    // sentences were answered.
    dlg->SentenceQueue.clear();
    Rrt("Q,,,,,");
    Rrt("A,Gone,26.01.02 10:00:00,,,");
    EXPECT_TRUE(dlg->SentenceQueue.empty());
    EXPECT_EQ(RecvStatus(), "Route file receive error: Gone");

    // These fields do not fit the form of the sentences above, for instance the bare "3" where
    // they carry a date and time. The sentence is shown up to its checksum and no route is
    // touched.
    Rrt("A,HOME,3,WP7,A,P");
    EXPECT_EQ(RecvStatus(), "Invalid RRT received: $EIRRT,A,HOME,3,WP7,A,P");
}

TEST_F(RouteTransferWindowTest, HeartbeatsArmTheTimeOutAndReportFaults) {
    Start();
    dlg->HandleHbt("$EIHBT,30,A,1*00\r\n");
    // Twice the interval plus 10 s: 2 x 30 + 10 = 70 s, at five ticks a second 350.
    EXPECT_EQ(dlg->HeartbeatCountdown, 350) << "70 s of 200 ms ticks";
    dlg->HandleHbt("$EIHBT,,A,2*00\r\n");
    EXPECT_EQ(dlg->HeartbeatCountdown, 50) << "10 s without an interval";
    dlg->HandleHbt("$EIHBT,30,V,3*00\r\n");
    EXPECT_TRUE(dlg->RemoteUnitLost);
    EXPECT_EQ(RecvStatus(), "Remote unit not in normal operation");
    dlg->HandleHbt("$EIHBT,30,A,4*00\r\n");
    EXPECT_FALSE(dlg->RemoteUnitLost);
    EXPECT_EQ(RecvStatus(), "Remote unit present again");
    // An interval of 1 s gives 2 x 1 + 10 = 12 s, that is 60 ticks: 59 must pass without a loss
    // and the next one reports it.
    dlg->HandleHbt("$EIHBT,1,A,5*00\r\n");
    for (int tick = 0; tick < 59; ++tick) dlg->HeartbeatTimeoutTick();
    EXPECT_FALSE(dlg->RemoteUnitLost);
    dlg->HeartbeatTimeoutTick();
    EXPECT_TRUE(dlg->RemoteUnitLost) << "after twice the interval and 10 s";
    EXPECT_EQ(RecvStatus(), "Remote unit heartbeat timeout");
    dlg->HeartbeatTimeoutTick();
    EXPECT_EQ(dlg->HeartbeatCountdown, -1);

    // The schedule of opening attempts.
    EXPECT_EQ(RetryDelaySeconds(9, 1), 1);
    // The first argument is the number of attempts so far, the second the short delay that holds
    // at first. At 10 attempts the wait becomes a minute, at 20 an hour and at 30 a day, whatever
    // the short delay is.
    EXPECT_EQ(RetryDelaySeconds(10, 1), 60);
    EXPECT_EQ(RetryDelaySeconds(20, 10), 3600);
    EXPECT_EQ(RetryDelaySeconds(30, 10), 86400);
    EXPECT_EQ(RetryDelaySeconds(0, 10), 10);
    dlg->OnInputDisconnected();
    // 10 s are 50 ticks of 200 ms: during the first 49 the message about the lost input must stay,
    // and the 50th tries to open again.
    for (int tick = 0; tick < 49; ++tick) dlg->TimerRecvBin1SecTimer();
    EXPECT_EQ(RecvStatus(), "Input disconnected");
    dlg->TimerRecvBin1SecTimer();
    EXPECT_NE(RecvStatus(), "Input disconnected") << "the next attempt 10 s after the input dropped";
}

TEST_F(RouteTransferWindowTest, TheInputOpensOnTheSecondTickAfterTheConfigurationLoaded) {
    Start();
    EXPECT_EQ(RecvStatus(), "Config Loaded");
    dlg->TimerRecvBin1SecTimer();
    EXPECT_EQ(RecvStatus(), "Config Loaded") << "the first configured tick only counts down";
    dlg->TimerRecvBin1SecTimer();
    // Only the change of the text is checked; whether the input really opens depends on the
    // network of the machine that runs the test.
    EXPECT_NE(RecvStatus(), "Config Loaded") << "the first attempt on the second configured tick";
}

// A configuration that does not load is shown on every 200 ms tick but logged once until its
// text changes: five lines a second would push everything else out of the trimmed log.
TEST_F(RouteTransferWindowTest, AConfigurationErrorIsShownEachTickAndLoggedOnce) {
    // Replaces the file written in SetUp. The window already exists, but it reads its
    // configuration on the timer ticks, so the new content is what the first tick finds.
    home.write("Network.ini", "[Network]\nsystem_function_id=EI0002\niec_ip=127.0.0.1\n[RTZ]\nprotocol_version=1\n"
                              "multicast_port=1\ndestination_sfi=EI0001\nimage_device=1\nimage_channel=1\n");
    std::string shown;
    for (int tick = 0; tick < 10; ++tick) {
        dlg->TimerRecvBin1SecTimer();
        ASSERT_FALSE(dlg->ReceiverConfigured);
        if (tick == 0) shown = RecvStatus();
        EXPECT_EQ(RecvStatus(), shown) << "tick " << tick;
    }
    // Makes sure that the text taken from the first tick is a receive-side error before its
    // occurrences in the log are counted; an empty text would be found everywhere.
    ASSERT_EQ(shown.rfind("Error MCER-", 0), 0u) << shown;
    std::ifstream log(dlg->LogFileName);
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    size_t count = 0;
    for (size_t at = text.find(shown); at != std::string::npos; at = text.find(shown, at + 1)) ++count;
    EXPECT_EQ(count, 1u) << text;
}

TEST_F(RouteTransferWindowTest, TheTransferTimerGivesUpAfterFiveSecondsWithoutASentDatagram) {
    Start();
    struct Row {
        int intervalMs;
        int ticks;
    } rows[] = {{100, 51}, {1000, 6}, {10, 101}, {20, 101}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.intervalMs);
        // Each row starts from a fresh wait, because the row before ended in the time-out. No
        // events are processed in the loop, so the started timer adds no ticks to those called by
        // hand.
        dlg->TimerSendBin->setInterval(r.intervalMs);
        dlg->DatagramSent = false;
        dlg->DatagramWaitTicks = 0;
        dlg->TimerSendBin->start();
        // The limit is 5000 ms divided by the interval, and the tick after it gives up: 50 + 1 at
        // 100 ms, 5 + 1 at 1000 ms. At 10 and 20 ms the count is held at 100 + 1 and does not grow
        // to 500 or 250.
        for (int i = 1; i < r.ticks; ++i) dlg->TimerSendBinTimer();
        EXPECT_TRUE(dlg->TimerSendBin->isActive());
        dlg->TimerSendBinTimer();
        EXPECT_FALSE(dlg->TimerSendBin->isActive());
        EXPECT_EQ(SendStatus(), "Error MCE-405: Timeout waiting for data to be sent");
    }
}

TEST_F(RouteTransferWindowTest, SkippedDatagramsStillEndTheTransferAsSent) {
    Start();
    SetRoute(core::PrimaryRoute, 0, "");  // a route without a name or id
    controller.takes = true;
    ASSERT_TRUE(dlg->SendRoute(&core::PrimaryRoute, false, 0));
    ASSERT_EQ(controller.files.size(), 1u) << "the route controller checks the primary route's file";
    const RouteTransferRoute queued = dlg->SendQueue.front();
    EXPECT_EQ(queued.Name, "");
    EXPECT_EQ(queued.FileName, (home / "Data/RTZ_Transfer_Temp/SendRoute1.rtz").string());
    EXPECT_EQ(queued.Version, RouteVersionText(queued.Time));

    for (QCheckBox* box : {dlg->cbSkipPacket1, dlg->cbSkipPacket2, dlg->cbSkipPacketLast}) box->setChecked(true);
    // The flags alone are set, without real sockets behind them, so that the transfer may start.
    // They are cleared again after the transfer, before the window goes on to other work.
    dlg->BinSocketOpen = dlg->NmeaSocketOpen = true;  // nothing goes out: every datagram is skipped
    dlg->StartNextTransfer();
    ASSERT_TRUE(dlg->TimerSendBin->isActive());
    // The ticks are called by hand and the count is bounded, so a transfer that does not end fails
    // the next assert instead of looping forever.
    for (int i = 0; i < 10 && dlg->TimerSendBin->isActive(); ++i) dlg->TimerSendBinTimer();
    ASSERT_FALSE(dlg->TimerSendBin->isActive());
    ASSERT_EQ(dlg->SentRoutes.size(), 1u);
    EXPECT_TRUE(dlg->SentRoutes.front().Sent);
    EXPECT_EQ(SendStatus(), "Route file sent: 'Unnamed route'");
    EXPECT_TRUE(Queued(*dlg, "$EIRRT,A,," + queued.Version + ",,,")) << "announced with an empty name";
    dlg->BinSocketOpen = dlg->NmeaSocketOpen = false;

    // Resend keeps the version; a deleted file disables it.
    dlg->show();
    dlg->PageControlMain->setCurrentWidget(dlg->TabSheetSend);
    dlg->sgSent->SetRow(1);
    dlg->sgSentClick();
    ASSERT_TRUE(dlg->ButtonReSend->isEnabled());
    dlg->ButtonReSend->click();
    ASSERT_EQ(dlg->SendQueue.size(), 1u);
    EXPECT_EQ(dlg->SendQueue.front().Version, queued.Version);
    EXPECT_FALSE(dlg->SendQueue.front().Sent);
    // Moves the entry on as if it had been sent again, so that the newest row in the sent list
    // refers to the file that is deleted next.
    dlg->SendQueue.front().Sent = true;
    dlg->SentRoutes.push_front(dlg->SendQueue.front());
    std::filesystem::remove(queued.FileName);
    // List and file were changed behind the window's back, so the page has to be rebuilt before
    // the row is selected.
    dlg->RefreshSentTab();
    dlg->sgSent->SetRow(1);
    dlg->sgSentClick();
    EXPECT_FALSE(dlg->ButtonReSend->isEnabled());

    // Send in RTZP format.
    dlg->cbSendRTZP->click();
    // The resent entry is still at the front of the queue, which is why the new one is read from
    // the back.
    ASSERT_TRUE(dlg->SendRoute(&core::PrimaryRoute, true, 3));
    EXPECT_EQ(std::filesystem::path(dlg->SendQueue.back().FileName).extension(), ".rtzp");
    EXPECT_EQ(dlg->SendQueue.back().WaypointId, "3");
}

TEST_F(RouteTransferWindowTest, LoggedTextsAppearOnTheLogPageAtOnce) {
    Start();
    dlg->show();
    dlg->PageControlMain->setCurrentWidget(dlg->TabSheetLog);
    EXPECT_TRUE(dlg->MemoLog->toPlainText().contains("Route transmitter starting"));
    dlg->SetRecvStatus("shown only", false);
    dlg->SetRecvStatus("kept", true);
    const QString memo = dlg->MemoLog->toPlainText();
    EXPECT_FALSE(memo.contains("shown only"));
    // A logged line has something in front of its text, so the memo is checked by its end; the log
    // file closes the same line with a carriage return and line feed.
    EXPECT_TRUE(memo.endsWith(" kept"));
    EXPECT_NE(test::readFile(dlg->LogFileName).find(" kept\r\n"), std::string::npos);
}

TEST_F(RouteTransferWindowTest, APersistingConfigurationErrorIsLoggedOnEverySendRetry) {
    // Retried every second (the receive side five times a second): the send side logs each
    // retry, the receive side one line per error.
    auto count = [&](const std::string& text) {
        // Read anew on each call, so the count includes what the latest tick has written.
        const std::string log = test::readFile(dlg->LogFileName);
        size_t n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    };
    home.write("Network.ini", "[Network]\nsystem_function_id=EI0002\niec_ip=127.0.0.1\n[RTZ]\nmulticast_port=\n");
    for (int tick = 0; tick < 5; ++tick) {
        dlg->TimerSendBin1SecTimer();
        dlg->TimerRecvBin1SecTimer();
    }
    EXPECT_EQ(SendStatus(), "Error MCET-205: Missing multicast_port value");
    EXPECT_EQ(count("Error MCET-205: Missing multicast_port value"), 5u);
    EXPECT_EQ(count("Error MCER-205: Missing multicast_port value"), 1u);
    // The corrected file takes effect on the next tick without a new window. The value is still
    // refused, with another error text, and two send ticks give two lines of it.
    home.write("Network.ini", "[Network]\nsystem_function_id=EI0002\niec_ip=127.0.0.1\n[RTZ]\nmulticast_port=7\n");
    dlg->TimerSendBin1SecTimer();
    dlg->TimerSendBin1SecTimer();
    EXPECT_EQ(count("Error MCET-206: Illegal multicast_port value '7'"), 2u);
    EXPECT_FALSE(dlg->SenderConfigured);
}

// Start is left out on purpose here: it writes to the log, and a log file already at that path
// would keep the folder from being created.
TEST_F(RouteTransferWindowTest, ALogThatCannotBeReadIsReportedNotShownAsEmpty) {
    // A folder where the log belongs: it is there, but no line of it can be read.
    std::filesystem::create_directories(dlg->LogFileName);
    dlg->PageControlMain->setCurrentWidget(dlg->TabSheetLog);
    dlg->show();
    const QString memo = dlg->MemoLog->toPlainText();
    EXPECT_TRUE(memo.startsWith("Error QVE-508: ")) << memo.toStdString();
    EXPECT_FALSE(memo.contains("No logged events"));
}

}  // namespace
}  // namespace korvan::routeexchange
