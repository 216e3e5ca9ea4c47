/*
 * Tests how the local network address is chosen and how the radar link starts, fails, retries,
 * watches the radar and closes. The link tests run the manager against a simulated radar module
 * whose hosts, transmit state and failing call can be changed while the link runs. The link works
 * on its own, so the tests wait for the status codes it reports and then check the view and the
 * list of module calls. The last test drives the link thread directly, without a manager.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <thread>

#include "outside/radar/RadarModule.h"
#include "targets/radar/LocalAddresses.h"
#include "targets/radar/RadarManager3.h"
#include "targets/radar/test/RadarFixtures.h"

namespace korvan::targets {
namespace {

using sorna::IPAddressAndSubnet;

IPAddressAndSubnet Entry(const char* address, const char* mask) { return {sorna::DottedAddress(address), sorna::DottedAddress(mask)}; }

TEST(LocalAddress, TheRadarNetworkIsPreferred)
{
    struct Case {
        const char* own;
        std::vector<IPAddressAndSubnet> list;
        const char* address;
        const char* host;
    } cases[] = {
        {"", {Entry("10.0.0.5", "255.0.0.0"), Entry("172.31.3.20", "255.255.255.0")}, "172.31.3.20", "SORNA020"},
        {"", {Entry("192.168.1.10", "255.255.255.0"), Entry("10.0.0.5", "255.0.0.0")}, "192.168.1.10", "SORNA010"},
        {"10.0.7.7", {Entry("192.168.1.10", "255.255.255.0"), Entry("10.0.0.5", "255.0.0.0")}, "10.0.0.5", "SORNA005"},
        {"", {}, "0.0.0.0", "SORNA000"},
        {"garbage", {}, "0.0.0.0", "SORNA000"},
    };
    for (const Case& c : cases) {
        const sorna::RadarLinkAddress r = sorna::ChooseLocalAddress(c.own, c.list);
        EXPECT_EQ(r.chosen.address, sorna::DottedAddress(c.address)) << c.address;
        EXPECT_EQ(r.hostName, c.host);
    }
    EXPECT_EQ(sorna::ChooseLocalAddress("", {}).chosen.mask, sorna::DottedAddress("255.255.255.0"));
    // The entry present in both lists is kept once, so three entries merge to two.
    const auto merged = sorna::MergeAddressLists({Entry("10.0.0.5", "255.0.0.0")}, {Entry("10.0.0.5", "255.0.0.0"), Entry("1.2.3.4", "255.0.0.0")});
    EXPECT_EQ(merged.size(), 2u);
}

// The link against our radar module, with the watch and the source pause shortened.
class Link : public ::testing::Test {
protected:
    struct View : ViewForRadar {
        void ShowRadarOverlay(bool on) override { shown = on; }
        void RedrawChart() override {}
        std::optional<EchoRgb> RadarColour(bool) const override { return std::nullopt; }
        int32_t ColourScheme() const override { return 0; }
        // Atomic because the link may switch the overlay while the test reads the flag.
        std::atomic<bool> shown{false};
    };

    // The module comes first because the manager is constructed on it. The callback is set here,
    // before any Start, so that the first code of the link is recorded too.
    void Make(radar::RadarBehaviour b)
    {
        sdk = std::make_unique<radar::RadarModule>(std::move(b));
        manager = std::make_unique<RadarManager3>(*sdk, owner, std::filesystem::path(dir.path().toStdString()));
        manager->SetStatusCallback([this](int32_t c, int32_t s, int32_t e, int32_t r, const std::string& t) { status(c, s, e, r, t); });
    }
    void StartLink()
    {
        manager->linkTimes = {std::chrono::milliseconds(20), std::chrono::milliseconds(1)};
        manager->Start(&view, "");
    }
    // A radar offering "RADAR" whose module start fails.
    void StartWithFailingModule()
    {
        radar::RadarBehaviour b;
        b.hosts = {"RADAR"};
        b.failingCall = "RmInitialModule";
        Make(b);
        StartLink();
    }
    size_t CallCount(const char* call) const
    {
        // Counting works on a local copy, so both iterators belong to one list even if the link
        // makes further calls meanwhile.
        const auto calls = sdk->Calls();
        return size_t(std::count(calls.begin(), calls.end(), call));
    }
    // Polls for up to 5 seconds (500 times 10 ms). It counts over the whole history, so a code
    // reported earlier satisfies it at once; to wait for a repeat, pass the higher count in
    // atLeast.
    bool WaitForCode(int32_t code, size_t atLeast = 1)
    {
        for (int i = 0; i < 500; ++i) {
            size_t n = 0;
            for (const auto& e : status.Codes()) n += e.code == code;
            if (n >= atLeast) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    QTemporaryDir dir;
    test::RecordingOwner owner;
    test::RecordingStatus status;
    View view;
    std::unique_ptr<radar::RadarModule> sdk;
    // Declared last and so destroyed first, while the module, view, status and owner it uses still
    // exist.
    std::unique_ptr<RadarManager3> manager;
};

TEST_F(Link, WithoutARadarTheSourceIsNotFound)
{
    Make({});
    StartLink();
    ASSERT_TRUE(WaitForCode(6));
    EXPECT_EQ(status.Codes().front().code, 7);
    EXPECT_FALSE(view.shown);
    EXPECT_EQ(manager->radarThread()->lastError(), kSourceMissing);
}

TEST_F(Link, AFailedStepIsReportedAndRetriedFromThere)
{
    StartWithFailingModule();
    ASSERT_TRUE(WaitForCode(5));
    const auto failed = status.Codes().back();
    EXPECT_EQ(failed.stage, 8);
    EXPECT_EQ(failed.error, radar::kRmFailed);
    // The module call succeeds from here on, so the second Start can get past the step that
    // failed.
    sdk->SetFailingCall("");
    manager->Stop();
    manager->Start(&view, "");
    ASSERT_TRUE(WaitForCode(0));
    EXPECT_TRUE(view.shown);
    EXPECT_EQ(sdk->SelectedSource(), "RADAR");
    EXPECT_EQ(CallCount("NcInitialNavnetCommon"), 1u);  // the retry began at step 8
    EXPECT_EQ(CallCount("RmInitialModule"), 2u);
}

TEST_F(Link, TheWayOutClosesWhatWasOpened)
{
    StartWithFailingModule();
    ASSERT_TRUE(WaitForCode(5));
    // Destroying the manager ends the link, and the module object stays alive to show the calls.
    // The common part had been opened and is ended once; the module start had failed, so there is
    // nothing to end for it.
    manager.reset();
    EXPECT_EQ(CallCount("NcEndNavnetCommon"), 1u);
    EXPECT_EQ(CallCount("RmEndModule"), 0u);
}

TEST_F(Link, StandbyHidesTheEchoesAndTransmittingShowsThem)
{
    radar::RadarBehaviour b;
    b.hosts = {"RADAR"};
    Make(b);
    StartLink();
    ASSERT_TRUE(WaitForCode(0));
    EXPECT_TRUE(view.shown);
    sdk->SetTransmitState(radar::kTxStandby);
    ASSERT_TRUE(WaitForCode(8));
    EXPECT_FALSE(view.shown);
    // Five watch periods of 20 ms pass in standby, time enough for a repeated report of code 8 to
    // show up in the count below.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    sdk->SetTransmitState(radar::kTxTransmitting);
    // The first code 0 is still in the history, so only a second one proves that the echoes came
    // back.
    ASSERT_TRUE(WaitForCode(0, 2));
    EXPECT_TRUE(view.shown);
    size_t standby = 0;
    for (const auto& e : status.Codes()) standby += e.code == 8;
    EXPECT_EQ(standby, 1u);  // reported once per change
    // The radar vanishes: the echoes go and the loss is reported.
    sdk->SetHosts({});
    ASSERT_TRUE(WaitForCode(1));
    EXPECT_FALSE(view.shown);
    EXPECT_FALSE(manager->connected());
}

TEST_F(Link, AnotherSourceWhileConnectedRestartsAtTheSourceCheck)
{
    radar::RadarBehaviour b;
    b.hosts = {"RADAR", "RADAR2"};
    Make(b);
    StartLink();
    ASSERT_TRUE(WaitForCode(0));
    manager->SelectRadarSource(0, 3);
    for (int i = 0; i < 200 && sdk->SelectedSource() != "RADAR2"; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(sdk->SelectedSource(), "RADAR2");
    // The module is not started again for the new source: the restart begins after that step.
    EXPECT_EQ(CallCount("RmInitialModule"), 1u);
    // Stop reports nothing; the link code 1 comes only from the link.
    const size_t before = status.Codes().size();
    manager->Stop();
    EXPECT_EQ(status.Codes().size(), before);
    EXPECT_FALSE(view.shown);
}

// The start request that wakes the link must not cut short the pause that lets the radar
// network offer its sources before the source check.
TEST(RadarLink, TheSourceCheckWaitsOutThePause)
{
    radar::RadarBehaviour b;
    b.hosts = {"RADAR1"};
    radar::RadarModule sdk(b);
    // The link has to reach its ready step with no manager to report to.
    std::atomic<ManagerForRadarThread*> noManager{nullptr};
    RadarThread link(sdk, noManager, "", {}, {std::chrono::milliseconds(20), std::chrono::milliseconds(300)});
    const auto start = std::chrono::steady_clock::now();
    link.RequestStart("RADAR1");
    link.RequestStart("RADAR1");  // a second request during the start-up does not end the pause either
    for (int i = 0; i < 500 && link.step() != kRadarLinkReady; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(link.step(), kRadarLinkReady);
    // The clock was started before the first request, so a pause cut short by either request would
    // show as less than 300 ms.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
}

}  // namespace
}  // namespace korvan::targets
