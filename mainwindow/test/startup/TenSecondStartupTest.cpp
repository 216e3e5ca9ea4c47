// The ten-second work of the started main window: a new day starts a new own-ship track once
// own ship has a position.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include <QHostAddress>
#include <QHostInfo>
#include <QTest>
#include <memory>

#include "alerts/AlarmManager.h"
#include "core/helpers/ManagerCallbacks.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/settings/SettingsBlock.h"
#include "core/startup/StartupState.h"
#include "core/state/GlobalState.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "objects/StoreKeys.h"
#include "objects/StoreRecords.h"
#include "objects/TDbObj.h"
#include "outside/recordengine/RecordEngine.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/loop/TenSecondTick.h"
#include "mainwindow/test/OwnShipFeed.h"
#include "mainwindow/test/StartedWindowFixture.h"

namespace korvan::mainwindow {
namespace {

class TenSecondStartupTest : public test::StartedWindowTest {
protected:
    std::unique_ptr<TForm1> form;
};

TEST_F(TenSecondStartupTest, ANewDayStartsANewOwnShipTrack)
{
    StartWithRmcPosition(form);
    MarinerObjects* mariners = form->MarinerObjectStore();
    ASSERT_TRUE(mariners != nullptr && mariners->open);
    const int today = core::PcDateRecord.tm_yday;

    // Without a position no track starts, whatever the day.
    core::SettingsBlock.last_check_day = static_cast<int16_t>(today == 0 ? 1 : today - 1);
    form->iTimers1Timer4(nullptr);
    EXPECT_NE(core::SettingsBlock.last_check_day, today);

    for (int pass = 0; pass < 25; ++pass) {
        core::NetworkChannelTexts[0].text = test::Rmc(54.5, 10.25, 90.0);
        form->iTimers1Timer1(nullptr);
    }
    ASSERT_TRUE(form->MainLoopWork().ownShip.State().known);
    const int32_t before = mariners->store.track.currentTrackId;
    form->iTimers1Timer4(nullptr);
    EXPECT_EQ(core::SettingsBlock.last_check_day, today);
    const int32_t started = mariners->store.track.currentTrackId;
    EXPECT_NE(started, before);
    EXPECT_NE(started, 0);
    EXPECT_EQ(mariners->store.track.previousTrackId, before);

    // The same day again starts nothing.
    form->iTimers1Timer4(nullptr);
    EXPECT_EQ(mariners->store.track.currentTrackId, started);
}

// The operator's F9 mark travels with the next recorded point into the stored track; the points
// before and after it are unmarked.
TEST_F(TenSecondStartupTest, APointRecordedAfterF9IsStoredAsAMarkedPoint)
{
    StartWithRmcPosition(form);
    MarinerObjects* mariners = form->MarinerObjectStore();
    ASSERT_TRUE(mariners != nullptr && mariners->open);
    for (int pass = 0; pass < 25; ++pass) {
        core::NetworkChannelTexts[0].text = test::Rmc(54.5, 10.25, 90.0);
        form->iTimers1Timer1(nullptr);
    }
    const int today = core::PcDateRecord.tm_yday;
    core::SettingsBlock.last_check_day = static_cast<int16_t>(today == 0 ? 1 : today - 1);
    form->iTimers1Timer4(nullptr);  // a new day: a new track with its first point
    objects::TDbObj& store = mariners->store;
    const int32_t id = store.track.currentTrackId;
    ASSERT_NE(id, 0);
    const auto markOf = [&store, id](uint16_t number) {
        objects::PointRecord p;
        rec::RecordEngine& e = store.Engine();
        EXPECT_EQ(e.ReadEqual(objects::PointIndex, objects::StoreKey::Point(e, id, number), rec::Bytes(p)), 0)
            << number;
        return int(p.mark);
    };
    EXPECT_EQ(markOf(1), 0);

    form->TrackPointRequest = false;
    QTest::keyClick(form.get(), Qt::Key_F9);
    ASSERT_TRUE(form->TrackPointRequest);
    ASSERT_TRUE(store.RecordTrackPoint());  // the overlay pass's point
    form->TrackPointRequest = false;        // cleared at the end of that pass
    ASSERT_TRUE(store.RecordTrackPoint());
    EXPECT_EQ(markOf(2), 1);
    EXPECT_EQ(markOf(3), 0);
}

// After a restart on the same day the own-ship track goes on under its identifier, after the
// highest point stored, also after a run that ended before its settings were saved. A track whose
// header is gone leaves no points behind at the start, and the next pass starts a new track.
TEST_F(TenSecondStartupTest, AStartOnTheSameDayGoesOnWithTheTrackAfterItsLastPoint)
{
    const auto sailAndTick = [this] {
        for (int pass = 0; pass < 25; ++pass) {
            core::NetworkChannelTexts[0].text = test::Rmc(54.5, 10.25, 90.0);
            form->iTimers1Timer1(nullptr);
        }
        form->iTimers1Timer4(nullptr);
        return form->MarinerObjectStore()->store.track.currentTrackId;
    };
    const auto restart = [this] {
        form.reset();
        core::WindowsCreated = core::InitialisationDone = core::StartupComplete = false;
        form = std::make_unique<TForm1>();
        StartShown(*form, true);
        return &form->MarinerObjectStore()->store;
    };
    const auto pointStored = [this](int32_t id, uint16_t number) {
        rec::RecordEngine& engine = form->MarinerObjectStore()->store.Engine();
        objects::PointRecord point;
        return engine.ReadEqual(objects::PointIndex, objects::StoreKey::Point(engine, id, number), rec::Bytes(point)) == 0;
    };
    StartWithRmcPosition(form);
    const int32_t first = sailAndTick();
    ASSERT_NE(first, 0);
    const int today = core::PcDateRecord.tm_yday;
    ASSERT_EQ(core::SettingsBlock.last_check_day, today);
    objects::TDbObj* store = &form->MarinerObjectStore()->store;
    ASSERT_TRUE(store->RecordTrackPoint());
    ASSERT_TRUE(store->RecordTrackPoint());
    ASSERT_TRUE(core::SaveSettingsBlock(home().path(), core::SettingsBlock)) << "the settings saved after point 3";
    ASSERT_TRUE(store->RecordTrackPoint());
    ASSERT_TRUE(store->RecordTrackPoint());
    ASSERT_EQ(store->track.pointCounter, 5);

    store = restart();
    EXPECT_EQ(store->track.currentTrackId, first);
    EXPECT_EQ(store->track.pointCounter, 5) << "after the points recorded since the settings were saved";
    EXPECT_EQ(core::SettingsBlock.last_check_day, today);
    EXPECT_EQ(sailAndTick(), first) << "no new track on the same day";
    ASSERT_TRUE(store->RecordTrackPoint());
    EXPECT_TRUE(pointStored(first, 6));

    // The track's header gone (the points stay, as an interrupted write leaves them).
    objects::IdRecord header;
    ASSERT_EQ(store->ReadHeader(objects::kKindTrack, first, header), 0);
    ASSERT_EQ(store->Engine().RemoveRecord(objects::kIdFile), 0);
    ASSERT_TRUE(core::SaveSettingsBlock(home().path(), core::SettingsBlock));
    store = restart();
    EXPECT_EQ(store->track.currentTrackId, 0) << "no track recorded yet";
    EXPECT_FALSE(pointStored(first, 1)) << "the leftover points went at the start";
    EXPECT_FALSE(pointStored(first, 6));
    const int32_t second = sailAndTick();
    ASSERT_NE(second, 0) << "a new track (its identifier may be the freed one)";
    EXPECT_EQ(store->ReadHeader(objects::kKindTrack, second, header), 0);
    EXPECT_TRUE(pointStored(second, 1));
    EXPECT_FALSE(pointStored(second, 2));
}

TEST_F(TenSecondStartupTest, TheHourlyRunWaitsForTheChartEngineThenSavesTheNavtexMessages)
{
    StartWithRmcPosition(form);
    const std::filesystem::path navtex = home().path() / "Navtex.txt";
    std::filesystem::remove(navtex);
    core::SettingsBlock.show_navtex = 1;
    MainLoopParts& parts = form->MainLoopWork();
    parts.tenSecond.hourlyRunCounter = loop::TenSecondState::kHourlyRuns;
    core::ChartRedrawWatch = 3;  // a chart move not answered yet
    form->iTimers1Timer4(nullptr);
    EXPECT_EQ(parts.tenSecond.hourlyRunCounter, loop::TenSecondState::kHourlyRuns + 1);
    EXPECT_FALSE(std::filesystem::exists(navtex));

    core::ChartRedrawWatch = -1;
    form->iTimers1Timer4(nullptr);
    EXPECT_EQ(parts.tenSecond.hourlyRunCounter, 0);
    EXPECT_TRUE(std::filesystem::exists(navtex));
}

// The second station's address is checked against this computer's addresses: outside their
// networks the warning "Lost network link to other ECDIS" stands, inside one it is rectified.
TEST_F(TenSecondStartupTest, TheSecondStationOutsideThisComputersNetworksRaisesTheLinkWarning)
{
    const QHostInfo info = QHostInfo::fromName(QHostInfo::localHostName());
    std::string own;
    for (const QHostAddress& address : info.addresses())
        if (address.protocol() == QAbstractSocket::IPv4Protocol && address.toString() != "127.0.0.1") own = address.toString().toStdString();
    if (info.error() != QHostInfo::NoError) GTEST_SKIP() << "the name service does not know this computer: the check keeps its last result";
    StartWithRmcPosition(form);
    ASSERT_NE(alerts::TheAlarmManager, nullptr);
    constexpr int32_t kNetworkLinkKey = 1547;
    const auto warned = [] {
        for (const alerts::TAlarm& alert : alerts::TheAlarmManager->Alerts())
            if (alert.Key == kNetworkLinkKey && alert.Type == tagALARM_TYPES::AT_LOST_ECDIS_NETWORK_LINK && alert.Active) return true;
        return false;
    };
    const auto secondStation = [](const std::string& address) {
        char* field = core::SettingsBlock.tcp_adr[TForm1::kSecondStationSlot];
        std::memset(field, 0, sizeof core::SettingsBlock.tcp_adr[0]);
        std::memcpy(field, address.data(), std::min(address.size(), sizeof core::SettingsBlock.tcp_adr[0] - 1));
    };
    const std::string outside = own.rfind("10.", 0) == 0 ? "192.0.2.9" : "10.254.253.9";
    secondStation(outside);
    form->iTimers1Timer4(nullptr);
    EXPECT_TRUE(warned()) << outside << " beside " << own;
    // A computer whose name has an address of its own besides 127.0.0.1 also shows the way back.
    if (!own.empty()) {
        secondStation(own.substr(0, own.rfind('.')) + ".250");
        form->iTimers1Timer4(nullptr);
        EXPECT_FALSE(warned()) << "in the network of " << own;
    }
    secondStation("");
}

TEST(TenSecondTick, NewTrackDayNeedsAnotherDayAndAPosition)
{
    const struct {
        int16_t saved;
        int today;
        double lat, lon;
        bool starts;
    } cases[] = {
        {100, 101, 54.5, 10.2, true}, {-1, 0, 54.5, 10.2, true},  // a new day (also the first after start-up)
        {101, 101, 54.5, 10.2, false},                             // the same day
        {100, 101, 0.0, 10.2, false}, {100, 101, 54.5, 0.0, false}, // no position yet
    };
    for (const auto& c : cases) {
        int16_t saved = c.saved;
        EXPECT_EQ(loop::NewTrackDay(saved, c.today, c.lat, c.lon), c.starts) << c.saved << " " << c.today;
        EXPECT_EQ(saved, c.starts ? c.today : c.saved);
    }
}

}  // namespace
}  // namespace korvan::mainwindow
