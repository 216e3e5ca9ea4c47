// The user-data copy through the program's start-up: a transfer archive uploaded by the partner
// station is imported into the program's object store, and the active route's LST copy is written.

#include <gtest/gtest.h>

#include <QDate>
#include <QDateEdit>
#include <QListWidget>
#include <QLocale>
#include <QRadioButton>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "chartmanager/clicks/ChartClicks.h"
#include "core/settings/IniGlobals.h"
#include "core/startup/StartupState.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/objects/ForObjectList.h"
#include "mainwindow/links/objects/ForQueryWindow.h"
#include "mainwindow/links/objects/ForUserData.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/ftp/StationFtpClient.h"
#include "mainwindow/test/MarkedRoute.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "objects/StoreKeys.h"
#include "outside/chartengine/geo/Units.h"
#include "mainwindow/form/LanguageTexts.h"
#include "mainwindow/form/SidePagesRadioGroup.h"
#include "mainwindow/ftp/DataCopyOptions.h"
#include "mainwindow/routes/RouteBarSteps.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Service.h"
#include "platform/win/IniFile.h"
#include "platform/win/Paths.h"
#include "sentences/decoder/DecodeSentences.h"
#include "tests/TestSupport.h"

namespace korvan::mainwindow {
namespace {

class UserDataStartupTest : public test::StartedWindowTest {
protected:
    // The Data tab set to copy the routes out to a file: "All" or "Display selection", no area.
    void ChooseRoutesCopyOut(bool shownOnly)
    {
        form->rgDataData->SetItemIndex(0);  // to file
        form->rgDataDataClick(form->rgDataData);
        form->ckDataArea->setChecked(false);
        (shownOnly ? form->rbDataShown : form->rbDataAll)->setChecked(true);
        form->rbDataAllClick(shownOnly ? form->rbDataShown : form->rbDataAll);
        for (int k = 0; k < form->cklDataCopy->count(); ++k)
            form->cklDataCopy->item(k)->setCheckState(k == kDataRoutes ? Qt::Checked : Qt::Unchecked);
    }

    std::unique_ptr<TForm1> form;
};

TEST_F(UserDataStartupTest, TransferArchiveIsImportedIntoTheStore)
{
    form = std::make_unique<TForm1>();
    StartShown(*form, false);
    MarinerObjects* objects = form->MarinerObjectStore();
    ASSERT_NE(objects, nullptr);
    ASSERT_TRUE(objects->open);
    auto* userData = dynamic_cast<UserDataOfStore*>(form->UserDataExchange);
    ASSERT_NE(userData, nullptr) << "the composition root connects the copy to the station transfer";

    // A route marked for the partner station, sent as the transfer archive.
    objects::TDbObj& store = objects->store;
    const objects::IdRecord route = test::StoreMarkedRoute(store, 4242, "Transfer", 59.5);
    const std::filesystem::path archive = win::ProgramFolder() / "Temp" / "TransferData.zip";
    objects::CopySelection transfer;
    transfer.kinds.routes = true;
    transfer.markedRoutes = true;
    ASSERT_TRUE(userData->copy.BackupUserData(archive, transfer, false, true, false));
    store.DeleteObject(objects::kKindRoute, route.id);
    objects::IdRecord found;
    ASSERT_NE(store.ReadHeader(objects::kKindRoute, route.id, found), 0);

    // The upload ends: the main window hands the file to the copy.
    std::filesystem::copy_file(archive, win::ProgramFolder() / "Data" / "TransferData.zip",
                               std::filesystem::copy_options::overwrite_existing);
    // From the partner station itself: held as the partner holds it, not sent back.
    form->UserDataExchange->ImportTransferFile(win::ProgramFolder() / "Data" / "TransferData.zip", false);
    ASSERT_EQ(store.ReadHeader(objects::kKindRoute, route.id, found), 0) << "stored under its own id";
    EXPECT_STREQ(found.text, "Transfer");
    EXPECT_EQ(found.type, objects::kReceivedRouteType);
    EXPECT_EQ(userData->window.countdowns.ReplicationCountdown.Runs(), 0);
    // From any other station: marked for the partner, to which it goes on after six ticks.
    form->UserDataExchange->ImportTransferFile(win::ProgramFolder() / "Data" / "TransferData.zip", true);
    ASSERT_EQ(store.ReadHeader(objects::kKindRoute, route.id, found), 0);
    EXPECT_EQ(found.type, objects::kReplicatedRouteType);
    EXPECT_EQ(userData->window.countdowns.ReplicationCountdown.Runs(), 6);

    // The route loaded as the active route, written as the primary route's LST copy.
    objects::RouteLoadOutcome outcome;
    core::R_typ& active = *core::ActiveRoute;
    active = core::R_typ{};
    ASSERT_TRUE(store.LoadStoredRoute(route.id, active, {}, outcome));
    ASSERT_TRUE(userData->routeFiles.ExportActiveRoutes(
        core::ActiveRoute == &core::PrimaryRoute ? objects::LstRouteKind::kPrimary : objects::LstRouteKind::kSecondary));
    EXPECT_TRUE(std::filesystem::exists(win::ProgramFolder() / "Data" / "PrimaryRoute.lst"));
    active = core::R_typ{};
}

// The result code an import leaves is shown by the next ten-second run, once.
TEST_F(UserDataStartupTest, TheImportsResultCodesReachTheOperatorAtTheTenSecondRun)
{
    form = std::make_unique<TForm1>();
    StartShown(*form, false);
    auto* userData = dynamic_cast<UserDataOfStore*>(form->UserDataExchange);
    ASSERT_NE(userData, nullptr);
    const auto boxesOf = [&](const std::string& caption) {
        std::vector<vcl::RecordingMessageBoxes::Call> calls;
        for (const auto& call : recorder.Calls())
            if (call.caption == caption) calls.push_back(call);
        return calls;
    };
    const std::filesystem::path received = home().write("Data/TransferData.zip", "PK, but no archive");
    form->UserDataExchange->ImportTransferFile(received, true);
    EXPECT_TRUE(boxesOf("ostrelv.dat").empty()) << "not at once: the transfer runs in the background";
    form->iTimers1Timer4(nullptr);
    auto shown = boxesOf("ostrelv.dat");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Error un-zip !");
    EXPECT_EQ(shown[0].flags & vcl::MB_ICONMASK, vcl::MB_ICONERROR);
    form->iTimers1Timer4(nullptr);
    EXPECT_EQ(boxesOf("ostrelv.dat").size(), 1u) << "once";

    // A received route that is the primary route: the warning of the route in use.
    const objects::IdRecord route = test::StoreMarkedRoute(form->MarinerObjectStore()->store, 5151, "In use", 58.5);
    objects::CopySelection transfer;
    transfer.kinds.routes = true;
    transfer.markedRoutes = true;
    ASSERT_TRUE(userData->copy.BackupUserData(received, transfer, false, true, false));
    const int32_t primaryBefore = core::PrimaryRoute.routeId;
    core::PrimaryRoute.routeId = route.id;
    form->UserDataExchange->ImportTransferFile(received, false);
    core::PrimaryRoute.routeId = primaryBefore;
    form->iTimers1Timer4(nullptr);
    shown = boxesOf("Warning Primary Route!");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(shown[0].text.empty());
    EXPECT_EQ(shown[0].flags & vcl::MB_ICONMASK, vcl::MB_ICONWARNING);
}

// The replication countdown runs down in the ten-second runs, waits while an upload runs, and
// at its end sends the routes marked for the partner station.
TEST_F(UserDataStartupTest, TheReplicationCountdownEndsInAnUploadOfTheMarkedRoutes)
{
    WriteMainIni("[NmeaPort]\ntcp_adr_6=127.0.0.100\n[Transfer]\nuser=station\n");
    home().write("Brisline.secrets", "[Transfer]\npassword=s3cret\n");
    form = std::make_unique<TForm1>();
    StartShown(*form, false);
    form->ReplicationActive = true;
    auto* userData = dynamic_cast<UserDataOfStore*>(form->UserDataExchange);
    ASSERT_NE(userData, nullptr);
    MarinerObjects* objects = form->MarinerObjectStore();
    const objects::IdRecord route = test::StoreMarkedRoute(objects->store, 6161, "Changed", 58.0);
    const std::filesystem::path outgoing = home() / "Temp" / "TransferData.zip";

    userData->window.SetReplicationCountdown(2);
    userData->window.SetReplicationCountdown(30);  // a later change does not put it off
    form->FtpTransferCountdown = 40;                // an upload runs
    form->iTimers1Timer4(nullptr);
    EXPECT_EQ(userData->window.countdowns.ReplicationCountdown.Runs(), 2);
    form->FtpTransferCountdown = 0;
    form->iTimers1Timer4(nullptr);
    EXPECT_FALSE(std::filesystem::exists(outgoing));
    form->iTimers1Timer4(nullptr);
    ASSERT_TRUE(std::filesystem::exists(outgoing));
    EXPECT_TRUE(form->FtpClient1->Busy()) << "on its way to 127.0.0.100";
    form->FtpClient1->Quit();

    // What went is what the partner would store.
    objects->store.DeleteObject(objects::kKindRoute, route.id);
    const std::filesystem::path copy = home() / "Data" / "sent.zip";
    std::filesystem::copy_file(outgoing, copy);
    objects::CopySelection all;
    all.kinds = {true, true, true, true};
    ASSERT_TRUE(userData->copy.BackupUserData(copy, all, false, false, false));
    objects::IdRecord found;
    EXPECT_EQ(objects->store.ReadHeader(objects::kKindRoute, route.id, found), 0);

    // The route export countdown: the route in hand is written as its LST copy and goes to the
    // partner station, marked as it goes.
    std::filesystem::remove(outgoing);
    found.type = 2;
    ASSERT_EQ(objects->store.Engine().UpdateRecord(objects::kIdFile, rec::Bytes(found)), 0);
    const int32_t inHandBefore = core::ActiveRoute->routeId;
    core::ActiveRoute->routeId = route.id;
    userData->window.countdowns.RouteExportCountdown.Start(1);
    form->iTimers1Timer4(nullptr);
    core::ActiveRoute->routeId = inHandBefore;
    EXPECT_TRUE(std::filesystem::exists(home() / "Data" /
                                        (core::ActiveRoute == &core::PrimaryRoute ? "PrimaryRoute.lst" : "SecondaryRoute.lst")));
    EXPECT_TRUE(std::filesystem::exists(outgoing));
    ASSERT_EQ(objects->store.ReadHeader(objects::kKindRoute, route.id, found), 0);
    EXPECT_EQ(found.type, objects::kReplicatedRouteType);
    form->FtpClient1->Quit();

    // Without replication the LST copy is written and nothing goes to the partner station: an
    // older transfer file left in Temp is never sent in its place.
    form->ReplicationActive = false;
    form->FtpTransferCountdown = 0;
    home().write("Temp/TransferData.zip", "an older transfer");
    std::filesystem::remove(home() / "Data" / "PrimaryRoute.lst");
    std::filesystem::remove(home() / "Data" / "SecondaryRoute.lst");
    userData->window.countdowns.RouteExportCountdown.Start(1);
    form->iTimers1Timer4(nullptr);
    EXPECT_TRUE(std::filesystem::exists(home() / "Data" /
                                        (core::ActiveRoute == &core::PrimaryRoute ? "PrimaryRoute.lst" : "SecondaryRoute.lst")));
    EXPECT_FALSE(form->FtpClient1->Busy()) << "nothing is uploaded";
    EXPECT_EQ(korvan::test::readFile(outgoing), "an older transfer");
}

// Routes made while they are replicated, or on the third unit, take ids of this station's range,
// so that the partner station's routes never meet them.
TEST_F(UserDataStartupTest, ReplicatedAndThirdUnitRoutesTakeTheStationsIdRange)
{
    form = std::make_unique<TForm1>();
    StartShown(*form, false);
    MarinerObjects* objects = form->MarinerObjectStore();
    ASSERT_NE(objects, nullptr);
    ASSERT_TRUE(objects->open);
    const int64_t base = core::ObjectIdBase;
    ASSERT_GE(base, int64_t{500000000}) << "the installation's id base";
    const bool unit3 = core::IniGlobals.unit_3;
    struct Case {
        bool replicated;
        bool thirdUnit;
        bool stationRange;
    };
    for (const Case c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}}) {
        form->ReplicationActive = c.replicated;
        core::IniGlobals.unit_3 = c.thirdUnit;
        const int64_t id = objects->store.NewObjectId(2);
        if (c.stationRange) {
            EXPECT_GT(id, base) << c.replicated << c.thirdUnit;
            EXPECT_LT(id, base + 10000) << c.replicated << c.thirdUnit;
        } else {
            EXPECT_LT(id, int64_t{1000000}) << "a route of a single station";
        }
    }
    core::IniGlobals.unit_3 = unit3;
    form->ReplicationActive = false;
}

// The windows that store changed routes see the replication and share its one countdown.
TEST_F(UserDataStartupTest, TheWindowsThatStoreRoutesShareTheOneReplicationCountdown)
{
    form = std::make_unique<TForm1>();
    StartShown(*form, false);
    auto* userData = dynamic_cast<UserDataOfStore*>(form->UserDataExchange);
    MarinerObjects* objects = form->MarinerObjectStore();
    ASSERT_NE(userData, nullptr);
    ASSERT_NE(objects->window.queryWindow, nullptr);
    ASSERT_NE(objects->objectListSide, nullptr);
    MainWindowForQueryWindowOfForm& query = objects->window.queryWindow->window;
    EXPECT_FALSE(query.RouteReplicationActive());
    EXPECT_FALSE(objects->objectListSide->RouteReplicationActive());
    form->ReplicationActive = true;
    EXPECT_TRUE(query.RouteReplicationActive()) << "an information window store marks the route 27";
    EXPECT_TRUE(objects->objectListSide->RouteReplicationActive()) << "an RTZ import stores the route 27";

    query.SetReplicationCountdown(6);
    EXPECT_EQ(userData->window.countdowns.ReplicationCountdown.Runs(), 6);
    userData->window.SetReplicationCountdown(30);
    EXPECT_EQ(query.ReplicationCountdown(), 6) << "one countdown, never put off";
}

// A symbol and a line with two points sent by another display on a sentence input.
TEST_F(UserDataStartupTest, ObjectSentencesOfAnInputAreStored)
{
    form = std::make_unique<TForm1>();
    StartShown(*form, false);
    MarinerObjects* objects = form->MarinerObjectStore();
    ASSERT_NE(objects, nullptr);
    auto withChecksum = [](std::string body) {
        uint8_t sum = 0;
        for (char c : body.substr(1)) sum ^= uint8_t(c);
        char tail[8];
        std::snprintf(tail, sizeof tail, "*%02X\r\n", sum);
        return body + tail;
    };
    for (const char* s : {"$PZRVS,120,2,5910.000,N,01010.000,E", "$PZRVP,0,5910.000,N,01010.000,E,0",
                          "$PZRVP,0,5911.000,N,01010.000,E,0", "$PZRVS,116,3,5900.000,N,01000.000,E"})
        sentences::DecodeSentences(0, -1, withChecksum(s));
    // The chart shows them two seconds after the last sentence.
    form->OnceASecond();
    EXPECT_FALSE(objects->window.ChartRepaintRequested());
    form->OnceASecond();
    EXPECT_TRUE(objects->window.ChartRepaintRequested());
    auto& engine = objects->store.Engine();
    int lines = 0, symbols = 0, points = 0;
    objects::IdRecord h;
    for (auto st = engine.ReadAtLeast(objects::IdIndex, objects::StoreKey::Id(engine, 200000), rec::Bytes(h)); st == 0;
         st = engine.ReadNext(objects::IdIndex, rec::Bytes(h))) {
        lines += h.kind == objects::kKindLine;
        symbols += h.kind == objects::kKindSymbol;
        objects::PointRecord p;
        for (auto ps = engine.ReadAtLeast(objects::PointIndex, objects::StoreKey::Point(engine, h.id, 0), rec::Bytes(p));
             ps == 0 && p.id == h.id; ps = engine.ReadNext(objects::PointIndex, rec::Bytes(p)))
            ++points;
        engine.ReadEqual(objects::IdIndex, objects::StoreKey::Id(engine, h.id), rec::Bytes(h));
    }
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(symbols, 1);
    EXPECT_EQ(points, 2);
}

// "Copy OUT to file" on the Data tab takes what the tab chooses: with "All", the routes of the
// "from" day and later; with "Display selection", the route in hand, named in the summary.
TEST_F(UserDataStartupTest, CopyOutTakesTheFromDateAndTheRouteInHandOfTheDataTab)
{
    form = std::make_unique<TForm1>();
    StartShown(*form, false);
    objects::TDbObj& store = form->MarinerObjectStore()->store;
    test::StoreMarkedRoute(store, 4301, "Old passage", 59.5);  // stored in November 2023
    test::StoreMarkedRoute(store, 4302, "New passage", 59.8);
    objects::IdRecord recent;
    ASSERT_EQ(store.Engine().ReadEqual(objects::IdIndex, objects::StoreKey::Id(store.Engine(), 4302), rec::Bytes(recent)), 0);
    recent.time = 1'800'000'000u;  // January 2027
    ASSERT_EQ(store.Engine().UpdateRecord(objects::kIdFile, rec::Bytes(recent)), 0);

    vcl::RecordingFileDialogs dialogs;
    vcl::ScopedService<vcl::FileDialogs> useDialogs{dialogs};
    const auto copyOut = [&](bool shownOnly, const std::string& name) {
        ChooseRoutesCopyOut(shownOnly);
        const std::filesystem::path archive = home().path() / "Data" / (name + ".zip");
        dialogs.Answer(archive.string());
        form->btnDataExecuteClick(form->btnDataExecute);
        std::ifstream summary(home().path() / "Data" / (name + ".txt"), std::ios::binary);
        std::stringstream text;
        text << summary.rdbuf();
        return text.str();
    };
    form->dtCopyFrom->setDate(QDate(2025, 1, 1));
    const std::string all = copyOut(false, "after2025");
    EXPECT_NE(all.find("\n1 routes\n"), std::string::npos) << all;
    const std::string from = QLocale().toString(QDate(2025, 1, 1), QLocale::LongFormat).toStdString();
    EXPECT_NE(all.find("\nAll after " + from + "\n"), std::string::npos) << "the system's long date: " << all;

    core::R_typ& active = *core::ActiveRoute;
    objects::RouteLoadOutcome outcome;
    ASSERT_TRUE(store.LoadStoredRoute(4301, active, {}, outcome));
    const std::string shown = copyOut(true, "shown");
    EXPECT_NE(shown.find("\n1 route Old passage\n"), std::string::npos) << shown;
    active = core::R_typ{};
}

// "Copy OUT to file" onto an archive that exists asks first, in the language's words, under the
// archive's path; "No" leaves the archive as it was.
TEST_F(UserDataStartupTest, CopyOutOverAnExistingArchiveAsksInTheLanguageOfTheProgram)
{
    form = std::make_unique<TForm1>();
    StartShown(*form, false);
    test::StoreMarkedRoute(form->MarinerObjectStore()->store, 4401, "Passage", 59.5);
    const std::filesystem::path language = home().path() / "norsk.lng";
    win::IniFile(language).WriteString("AuxText", "3", "Sikkerhetskopien finnes alt. Skrive over?");
    form->ApplyLanguageTexts(language);

    const std::filesystem::path archive = home().write("Data/backup.zip", "the older backup");
    vcl::RecordingFileDialogs dialogs;
    vcl::ScopedService<vcl::FileDialogs> useDialogs{dialogs};
    ChooseRoutesCopyOut(false);
    form->dtCopyFrom->setDate(QDate(2000, 1, 1));
    recorder.Clear();
    recorder.Answer(vcl::IDNO);
    dialogs.Answer(archive.string());
    form->btnDataExecuteClick(form->btnDataExecute);
    form::FillLanguageTexts(nullptr);

    std::vector<vcl::RecordingMessageBoxes::Call> asked;
    for (const auto& call : recorder.Calls())
        if (call.caption == archive.string()) asked.push_back(call);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, "Sikkerhetskopien finnes alt. Skrive over?");
    EXPECT_EQ(asked[0].flags & vcl::MB_TYPEMASK, vcl::MB_YESNO);
    EXPECT_EQ(korvan::test::readFile(archive), "the older backup");
}

// A route loaded Retour: its waypoints run against their stored order, and its critical points
// off the waypoints keep their stored leg and distance. The LST copy names them by the stored
// order, and the object information window loads the route again Retour.
class RetourRouteStartupTest : public UserDataStartupTest {
protected:
    void TearDown() override
    {
        if (form && form->ChartClicks) form->ChartClicks->State.RouteForward = true;
        core::PrimaryRoute = core::R_typ{};
        UserDataStartupTest::TearDown();
    }
};

TEST_F(RetourRouteStartupTest, TheLstCopyWritesTheCriticalPointsOfTheStoredOrder)
{
    form = std::make_unique<TForm1>();
    StartShown(*form, false);
    auto* userData = dynamic_cast<UserDataOfStore*>(form->UserDataExchange);
    ASSERT_NE(userData, nullptr);
    ASSERT_NE(form->ChartClicks, nullptr);
    core::ActiveRoute = &core::PrimaryRoute;
    core::R_typ& route = core::PrimaryRoute;
    route = core::R_typ{};
    route.routeId = 7301;
    std::strcpy(route.name, "Retour");
    route.count = 3;
    for (int i = 0; i < 3; ++i) {
        route.waypoints[i].lat = ce::geo::deg2nrm(59.0 + i * 0.1);
        route.waypoints[i].lon = ce::geo::deg2nrm(10.5);
        route.waypoints[i].legDistance = 1.5;
    }
    // The critical point 0.4 NM along the stored first leg, stored on waypoint 1 as its leg.
    core::WP_typ& extra = route.waypoints[core::kRouteExtraFirstSlot];
    extra.xtd = 40;
    extra.legSpeed = 1;
    extra.number = 1;
    extra.alarmType = 1;
    extra.alarmValue = 5;
    route.extraCount = 1;
    const auto criticalLine = [&] {
        EXPECT_TRUE(userData->routeFiles.ExportActiveRoutes(objects::LstRouteKind::kPrimary));
        std::ifstream in(win::ProgramFolder() / "Data" / "PrimaryRoute.lst", std::ios::binary);
        for (std::string line; std::getline(in, line);)
            if (line.starts_with("$PZRVP,10,")) return line;
        return std::string();
    };
    EXPECT_EQ(criticalLine(), "$PZRVP,10,600,N,0100,E,40,0,1,0,L,T,5\r");
    // Loaded Retour; route 2 taken forward after it leaves the tools' direction forward.
    route.loadedForward = 0;
    form->ChartClicks->State.RouteForward = true;
    // Waypoint 3 - 1 = 2 of the stored order, trunc(1.5 NM x 100) - 40 along its leg.
    EXPECT_EQ(criticalLine(), "$PZRVP,10,600,N,0100,E,110,0,2,0,L,T,5\r");
}

TEST_F(RetourRouteStartupTest, TheObjectInformationLoadsTheRouteAgainRetour)
{
    form = std::make_unique<TForm1>();
    StartShown(*form, false);
    MarinerObjects* objects = form->MarinerObjectStore();
    ASSERT_NE(objects, nullptr);
    ASSERT_TRUE(objects->open);
    ASSERT_NE(objects->window.queryWindow, nullptr);
    ASSERT_NE(form->ChartClicks, nullptr);
    const objects::IdRecord stored = test::StoreMarkedRoute(objects->store, 7302, "Retour", 59.0, 3);
    core::ActiveRoute = &core::PrimaryRoute;
    core::R_typ& route = core::PrimaryRoute;
    route = core::R_typ{};
    route.routeId = stored.id;
    form->ChartClicks->State.RouteForward = false;
    ASSERT_TRUE(ReloadFromStore(*form, route, false));
    ASSERT_EQ(route.count, 3);
    const int32_t firstShown = route.waypoints[0].lat;
    ASSERT_NE(firstShown, route.waypoints[2].lat);

    // A critical point removed or added in the window empties the route, which is loaded again.
    objects->window.queryWindow->window.ReloadRoute(stored.id);
    ASSERT_EQ(route.count, 3);
    EXPECT_EQ(route.waypoints[0].lat, firstShown) << "still Retour";
}

}  // namespace
}  // namespace korvan::mainwindow
