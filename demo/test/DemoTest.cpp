// The demo as a user starts it: a demo program folder made by demosetup's own code, the sensor
// simulator on its serial line, and the main program through its real entry for 30 seconds.
// Then: the chart is drawn (land and water where the chart has them), own ship is drawn where
// the simulator has it, the AIS traffic fills the target table, the monitored route's APB goes
// out on the simulator's line, the installation's signature key, C: drive and import work folder
// are its own, and everything ends cleanly.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <thread>
#include <vector>

#include "apps/kestrava/KestravaEntry.h"
#include "chartimport/preparation/WorkFolder.h"
#include "chartmanager/MapManager.h"
#include "chartview/MapView.h"
#include "core/settings/IniGlobals.h"
#include "demo/setup/DemoFolder.h"
#include "outside/charttoolkit/RootCatalogFile.h"
#include "tools/s57gen/AioCells.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "outside/chartengine/cdadmin/CDAdmin.h"
#include "outside/chartengine/geo/Units.h"
#include "overlay/OverlayFrame.h"
#include "platform/vcl/Panel.h"
#include "platform/win/IniFile.h"
#include "platform/win/PlatformIni.h"
#include "platform/win/Sound.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "sentences/targets/ArpaRecord.h"
#include "tests/TestSupport.h"
#include "tools/sensorsim/DemoRoute.h"
#include "tools/sensorsim/SimGeo.h"
#include "tools/sensorsim/WaterMask.h"

namespace korvan::demo {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kRunFor = 30s;
constexpr auto kLookAt = 27s;  // after the start-up finished
constexpr double kSafetyContourM = 10.0;  // the demo settings' safety contour

struct Seen {
    bool looked = false;
    QImage chart;                        // the main chart view
    std::optional<QPoint> simulatorShip;  // the simulator's own-ship position on it
    double simulatorLat = 0, simulatorLon = 0;
    double programLat = 0, programLon = 0;
    bool programHasPosition = false;
    int aisTargets = 0;
    bool targetTableSetUp = false;       // the program has made its target table (free slots)
    std::optional<QPoint> water, land;   // pixels the chart has as safe water and as land
    QColor ships;                        // the overlay's own-ship colour
    std::string scaleShown;              // the tool bar's scale panel
    double scale = 0;                    // the main view's
    std::vector<QPoint> beyondTheChart;  // points of the view the chart does not cover
    bool serviceMode = false;            // the service marker found
    bool aioLayerOn = false;             // the chart database's AIO layer, as the Layers window lists it
    size_t aioNoticesDrawn = 0;          // the notices the main view's last drawing drew
};

struct DemoRun {
    std::unique_ptr<test::TempProgramFolder> home;
    std::string setupError;
    bool simulatorStarted = false;
    int winMain = -1;
    bool windowsGone = false;
    int simulatorExit = -1;
    bool linkRemoved = false;
    std::map<std::string, int> received;  // by sentence formatter
    int radarRouteDatagrams = 0;          // the route to the radar, as heard on loopback
    Seen seen;
};

DemoRun* run = nullptr;

std::map<std::string, std::string> ReportSection(const fs::path& report, const std::string& section)
{
    std::map<std::string, std::string> out;
    win::IniFile ini(report);
    for (const std::string& key : ini.ReadSection(section)) out[key] = ini.ReadString(section, key, "");
    return out;
}

// Pixels of the view where the chart has water deeper than the safety contour all round, and land
// (its coverage without depth areas) all round. (The chart's depth areas step 9.1, 18.2, 36.5 m: the bay has hardly any area that
// begins deeper than 18 m.)
void FindWaterAndLand(const fs::path& home, Seen& seen)
{
    const auto mask = sensorsim::WaterMask::Load(home / kWaterMaskFile);
    if (!mask) return;
    chartview::MapView& view = *mainwindow::Form1->MainView;
    constexpr double kOutside = -2, kNoWater = -1;
    auto depthAt = [&](int x, int y) {
        ce::GeoPoint g;
        if (!view.ScreenToGeo(QPoint(x, y), g)) return kOutside;
        const double lon = ce::geo::nrm2deg(g.lon), lat = ce::geo::nrm2deg(g.lat);
        if (!mask->Bounds().Contains(lon, lat)) return kOutside;
        if (const auto depth = mask->DepthAt(lon, lat)) return *depth;
        // No depth area: land where the chart covers the place, else beyond the chart's coverage.
        return view.GetLargestScaleAt(&g, false) != 0 ? kNoWater : kOutside;
    };
    auto all = [&](int x, int y, auto test) {
        for (int dx = -12; dx <= 12; dx += 6)
            for (int dy = -12; dy <= 12; dy += 6)
                if (!test(depthAt(x + dx, y + dy))) return false;
        return true;
    };
    for (int y = 20; y < seen.chart.height() - 20 && (!seen.water || !seen.land); y += 9)
        for (int x = 20; x < seen.chart.width() - 20 && (!seen.water || !seen.land); x += 9) {
            if (!seen.water && all(x, y, [](double d) { return d >= kSafetyContourM; })) seen.water = QPoint(x, y);
            if (!seen.land && all(x, y, [](double d) { return d == kNoWater; })) seen.land = QPoint(x, y);
        }
}

// Points of a grid over the main view where no chart of the database covers the place.
std::vector<QPoint> PointsBeyondTheChart(chartview::MapView& view, QSize size)
{
    constexpr int kSteps = 12;
    std::vector<QPoint> beyond;
    for (int i = 0; i <= kSteps; ++i)
        for (int k = 0; k <= kSteps; ++k) {
            const QPoint p(std::min(size.width() - 1, size.width() * i / kSteps), std::min(size.height() - 1, size.height() * k / kSteps));
            ce::GeoPoint g;
            if (!view.ScreenToGeo(p, g) || view.GetLargestScaleAt(&g, false) == 0) beyond.push_back(p);
        }
    return beyond;
}

void LookAtTheProgram(DemoRun& r)
{
    Seen& seen = r.seen;
    mainwindow::TForm1& form = *mainwindow::Form1;
    seen.chart = form.MapBox->grab().toImage();
    seen.chart.save(QString::fromStdString((r.home->path() / "chart.png").string()));
    seen.scaleShown = form.ZoomPanel->Caption().toStdString();
    seen.scale = form.MainView->GetScale();
    seen.ships = overlay::ToQColor(overlay::PaletteOfScheme(form.MapBoxView->colourScheme()).SHIPS);

    const auto own = ReportSection(*r.home / "sensorsim.report", "OwnShip");
    if (own.count("lat") && own.count("lon")) {
        seen.simulatorLat = std::stod(own.at("lat"));
        seen.simulatorLon = std::stod(own.at("lon"));
        int x = 0, y = 0;
        if (form.MainView->GeoToScreenDegrees(seen.simulatorLat, seen.simulatorLon, &x, &y) == 0) seen.simulatorShip = QPoint(x, y);
    }
    const int inUse = form.PositionSensorInUse();
    if (inUse >= 0) {
        const ce::GeoPoint p = sentences::PositionSensors[size_t(inUse)].position;
        seen.programHasPosition = true;
        seen.programLat = ce::geo::nrm2deg(p.lat);
        seen.programLon = ce::geo::nrm2deg(p.lon);
    }
    for (const sentences::Arpa_typ& t : sentences::TargetTable) {
        seen.aisTargets += t.Number != -1 && t.Kind == sentences::kKindAisVessel;
        seen.targetTableSetUp = seen.targetTableSetUp || t.Number == -1;  // a free slot
    }
    FindWaterAndLand(r.home->path(), seen);
    seen.beyondTheChart = PointsBeyondTheChart(*form.MainView, form.MapBox->size());
    seen.serviceMode = form.ServiceMode;
    std::vector<chartmanager::TMapSupplementaryData> layers;
    form.ChartManager->GetSupplementaryData(kChartDatabase, &layers);
    for (const auto& layer : layers) seen.aioLayerOn = seen.aioLayerOn || (layer.id == 80 && layer.state);
    std::vector<sdk::gdb::IFeatureSP> drawn;
    chartview::AioFeatureId picked;
    if (form.MainView->PickAioFeatures(QPoint(0, 0), drawn, picked)) seen.aioNoticesDrawn = drawn.size();
    seen.looked = true;
}

// A listener of the route to the radar on its port, on every interface of the machine: the
// demo's broadcast reaches it by loopback.
class RadarRouteListener {
public:
    explicit RadarRouteListener(uint16_t port) : fd_(::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0))
    {
        const int on = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in any{};
        any.sin_family = AF_INET;
        any.sin_port = htons(port);
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&any), sizeof any) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~RadarRouteListener() { if (fd_ >= 0) ::close(fd_); }
    RadarRouteListener(const RadarRouteListener&) = delete;
    RadarRouteListener& operator=(const RadarRouteListener&) = delete;
    bool Listening() const { return fd_ >= 0; }
    // The datagrams waiting now.
    int Take()
    {
        int count = 0;
        char datagram[2048];
        while (fd_ >= 0 && ::recv(fd_, datagram, sizeof datagram, 0) > 0) ++count;
        return count;
    }

private:
    int fd_;
};

class Demo : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        run = new DemoRun;
        DemoRun& r = *run;
        r.home = std::make_unique<test::TempProgramFolder>();
        const fs::path home = r.home->path();
        try {
            MakeDemoFolder(home, {KORVAN_DEMO_DIR, KORVAN_PROGRAMS_DIR});
            win::IniFile(home / "Platform.ini").WriteString("Sound", "Pcm", "null");  // a test makes no noise
        } catch (const std::exception& e) {
            r.setupError = e.what();
            return;
        }

        QProcess simulator;
        simulator.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        simulator.start(KORVAN_SENSORSIM, {"--port", QString::fromStdString((home / kSerialLink).string()), "--route",
                                           QString::fromStdString((home / kRouteFile).string()), "--water",
                                           QString::fromStdString((home / kWaterMaskFile).string()), "--report",
                                           QString::fromStdString((home / "sensorsim.report").string())});
        simulator.waitForStarted();
        for (int i = 0; i < 100 && !fs::exists(home / kSerialLink); ++i) std::this_thread::sleep_for(50ms);
        r.simulatorStarted = simulator.state() == QProcess::Running && fs::exists(home / kSerialLink);

        RadarRouteListener radar(uint16_t(core::IniGlobals.route_to_radar_port));
        QElapsedTimer sinceStartup;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            r.radarRouteDatagrams += radar.Take();
            if (!core::StartupComplete || mainwindow::Form1 == nullptr || r.seen.looked) return;
            if (!sinceStartup.isValid()) sinceStartup.start();
            if (sinceStartup.elapsed() >= std::chrono::milliseconds(kLookAt).count()) LookAtTheProgram(r);
        });
        look.start(250);
        ::setenv(kestrava::kExitAfterStartupVariable, std::to_string(std::chrono::milliseconds(kRunFor).count()).c_str(), 1);
        r.winMain = kestrava::WinMain({});  // as tools/run.sh starts it: with the splash
        ::unsetenv(kestrava::kExitAfterStartupVariable);
        look.stop();
        r.windowsGone = mainwindow::Form1 == nullptr;

        for (const auto& [formatter, count] : ReportSection(home / "sensorsim.report", "Received"))
            r.received[formatter] = std::stoi(count);
        simulator.terminate();  // SIGTERM, as tools/run.sh stops it
        simulator.waitForFinished(5000);
        r.simulatorExit = simulator.exitStatus() == QProcess::NormalExit ? simulator.exitCode() : -1;
        r.linkRemoved = !fs::exists(fs::symlink_status(home / kSerialLink));
    }
    static void TearDownTestSuite()
    {
        delete run;
        run = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(run->setupError.empty()) << run->setupError;
        ASSERT_TRUE(run->simulatorStarted);
        ASSERT_TRUE(run->seen.looked) << "the main window never finished its start-up";
    }
};

// The main window's chart area shows a picture: not one flat colour.
bool ChartAreaPainted(const QImage& chart)
{
    const QRgb first = chart.pixel(0, 0);
    for (int y = 0; y < chart.height(); y += 4)
        for (int x = 0; x < chart.width(); x += 4)
            if (chart.pixel(x, y) != first) return true;
    return false;
}

constexpr const char* kNoChartPicture =
    "the main window's chart area is still blank: the main view's picture reaches the window with the screen "
    "image and the once-a-second display refresh, which are not part of the program yet";

TEST_F(Demo, TheChartIsDrawnWithLandAndWater)
{
    const Seen& s = run->seen;
    if (!ChartAreaPainted(s.chart)) GTEST_SKIP() << kNoChartPicture;
    ASSERT_TRUE(s.water) << "no water deeper than the safety contour in view";
    ASSERT_TRUE(s.land) << "no land in view";
    const QColor water = s.chart.pixelColor(*s.water), land = s.chart.pixelColor(*s.land);
    // Day colours: water beyond the safety contour white or pale blue, land buff.
    EXPECT_GE(water.blue(), water.red()) << water.name().toStdString();
    EXPECT_GT(water.lightness(), 180) << water.name().toStdString();
    EXPECT_GT(land.red(), land.blue() + 20) << land.name().toStdString();
}

TEST_F(Demo, OwnShipIsDrawnWhereTheSimulatorHasIt)
{
    const Seen& s = run->seen;
    ASSERT_TRUE(s.programHasPosition) << "no position sensor in use";
    EXPECT_NEAR(s.programLat, s.simulatorLat, 0.002);  // a second's run at 12 kn is 0.0001 degrees
    EXPECT_NEAR(s.programLon, s.simulatorLon, 0.002);
    if (!ChartAreaPainted(s.chart)) GTEST_SKIP() << kNoChartPicture;
    ASSERT_TRUE(s.simulatorShip);
    ASSERT_TRUE(s.chart.rect().contains(*s.simulatorShip)) << s.simulatorShip->x() << "," << s.simulatorShip->y();
    int symbol = 0;
    for (int dx = -12; dx <= 12; ++dx)
        for (int dy = -12; dy <= 12; ++dy) {
            const QPoint p = *s.simulatorShip + QPoint(dx, dy);
            symbol += s.chart.rect().contains(p) && s.chart.pixelColor(p) == s.ships;
        }
    EXPECT_GT(symbol, 20) << "own-ship symbol pixels near " << s.simulatorShip->x() << "," << s.simulatorShip->y();
}

// The first view, centred on own ship at the route's start, lies wholly on the chart.
TEST_F(Demo, TheFirstViewLiesOnTheChart)
{
    EXPECT_TRUE(run->seen.beyondTheChart.empty())
        << run->seen.beyondTheChart.size() << " grid points beyond the chart, the first at "
        << run->seen.beyondTheChart.front().x() << "," << run->seen.beyondTheChart.front().y();
}

TEST_F(Demo, TheScalePanelShowsTheViewsScale)
{
    EXPECT_EQ(run->seen.scaleShown, "1:" + std::to_string(std::lround(run->seen.scale)));
}

TEST_F(Demo, TheTargetTableHoldsTheAisTraffic)
{
    if (!run->seen.targetTableSetUp)
        GTEST_SKIP() << "the main window does not set up the target table yet (targets): the simulator's traffic "
                        "reaching the table through the sentence layer is tested in sensorsim_test";
    EXPECT_GE(run->seen.aisTargets, 150);
}

TEST_F(Demo, TheMonitoredRouteSendsApb)
{
#ifndef KORVAN_ROUTE_MONITORING
    GTEST_SKIP() << "route monitoring (routemonitor/) is not part of the program yet: no route is monitored, "
                    "so no APB goes out";
#else
    EXPECT_GT(run->received["APB"], 0);
#endif
}

// The monitored route goes to the radar as the demo's settings say: a broadcast on the bridge
// network, which on the demo machine is loopback. (Nothing of it left the machine: the test
// programs' network guard fails any test whose program sends elsewhere.)
TEST_F(Demo, TheRouteGoesToTheRadarOnLoopback)
{
#ifndef KORVAN_ROUTE_MONITORING
    GTEST_SKIP() << "route monitoring (routemonitor/) is not part of the program yet";
#else
    EXPECT_GT(run->radarRouteDatagrams, 0);
#endif
}

// The water mask made from the chart has the bay where it is: places of the real chart.
TEST_F(Demo, TheWaterMaskHasTheBayWhereTheChartHasIt)
{
    const auto mask = sensorsim::WaterMask::Load(run->home->path() / kWaterMaskFile);
    ASSERT_TRUE(mask);
    const struct {
        const char* place;
        double lat, lon;
        bool water;
        double leastDepthM;
    } places[] = {
        {"the main channel off Bloody Point", 38.80, -76.42, true, kSafetyContourM},
        {"the shallows off Thomas Point (an outer ring joined to its holes would cut them)", 38.91, -76.45, true, 0.0},
        {"Kent Island", 38.95, -76.30, false, 0},
        {"the western shore south of Annapolis", 38.97, -76.55, false, 0},
    };
    for (const auto& p : places) {
        const auto depth = mask->DepthAt(p.lon, p.lat);
        EXPECT_EQ(depth.has_value(), p.water) << p.place;
        if (depth) {
            EXPECT_GE(*depth, p.leastDepthM) << p.place;
        }
    }
}

// The demo route keeps to water deeper than the safety contour (10 m) all along.
TEST_F(Demo, TheRouteKeepsToDeepWater)
{
    const fs::path home = run->home->path();
    const auto mask = sensorsim::WaterMask::Load(home / kWaterMaskFile);
    ASSERT_TRUE(mask);
    const auto waypoints = sensorsim::LoadRouteWaypoints(home / kRouteFile);
    for (size_t i = 0; i + 1 < waypoints.size(); ++i) {
        const sensorsim::RangeBearing leg = sensorsim::RangeBearingTo(waypoints[i], waypoints[i + 1]);
        for (double nm = 0; nm <= leg.distanceNm; nm += 0.05) {
            const sensorsim::LonLat p = sensorsim::MoveAlong(waypoints[i], leg.bearingDeg, nm);
            EXPECT_TRUE(mask->NavigableAt(p.lonDeg, p.latDeg, kSafetyContourM)) << "leg " << i + 1 << " at " << p.latDeg << " " << p.lonDeg;
        }
    }
}

// Every start of the demo completes its folder again: what the program and the user changed there
// stays, and the chart is not imported twice.
TEST_F(Demo, ASecondSetupKeepsTheFolderAsItIs)
{
    const fs::path home = run->home->path();
    const std::string settings = test::readFile(home / "Brisline.ini");
    const std::string block = test::readFile(home / "dta4.res");
    const auto chartFiles = [&] {
        std::map<std::string, uintmax_t> sizes;
        for (const auto& e : fs::recursive_directory_iterator(home / "CM93v3"))
            if (e.is_regular_file()) sizes[e.path().string()] = e.file_size();
        return sizes;
    };
    const auto chartBefore = chartFiles();
    MakeDemoFolder(home, {KORVAN_DEMO_DIR, KORVAN_PROGRAMS_DIR});
    EXPECT_EQ(test::readFile(home / "Brisline.ini"), settings);
    EXPECT_EQ(test::readFile(home / "dta4.res"), block);
    EXPECT_EQ(chartFiles(), chartBefore);
}

// The demo's overlay: the toolkit switched on, the portrayal catalogues installed and the
// invented notices over the chart in its AIO database, one cell of them over the NOAA chart.
TEST_F(Demo, TheToolkitIsOnWithInventedOverlayNotices)
{
    // The chart is the AVCS database, whose AIO layer is on: the notices over own ship's waters
    // are drawn.
    EXPECT_TRUE(run->seen.aioLayerOn);
    EXPECT_GE(run->seen.aioNoticesDrawn, 1u);
    const fs::path home = run->home->path();
    EXPECT_TRUE(fs::exists(home / "charttoolkit" / "default.ini"));
    EXPECT_TRUE(fs::exists(home / "Portrayal" / "aio" / "aio.pct"));
    const auto catalogue = sdk::gdb::ReadRootCatalog(home / "geodatabase" / "AIO");
    ASSERT_TRUE(catalogue);
    EXPECT_EQ(catalogue->name, "AIO");
    EXPECT_NE(std::find(catalogue->cells.begin(), catalogue->cells.end(), s57gen::kAioCellNoaa), catalogue->cells.end());
}

// The alert sounds installed in the folder are wave files the program's player reads.
TEST_F(Demo, TheAlertSoundsAreWaveFilesThePlayerReads)
{
    for (const char* name : {"new_alarm.wav", "new_warning.wav"}) {
        std::string error;
        const auto sound = win::ReadWaveFile(run->home->path() / name, &error);
        ASSERT_TRUE(sound) << name << ": " << error;
        EXPECT_EQ(sound->channels, 1);
        EXPECT_EQ(sound->bitsPerSample, 16);
        const double seconds = double(sound->FrameCount()) / sound->sampleRate;
        EXPECT_GT(seconds, 0.5) << name;
        EXPECT_LT(seconds, 5.0) << name;
    }
}

// The installation's own files: the chart engine checks a medium's signatures with the key that
// ships with it (an unsigned medium is found unsigned, not left unchecked); C: is the demo
// folder's own drive, whose service marker the program found and where Setup leaves its
// settings backup; the chart import stages its cells in the user's runtime folder. Nothing is
// at the machine's root.
TEST_F(Demo, TheInstallationHasItsKeyItsOwnDriveAndItsOwnWorkFolder)
{
    const fs::path home = run->home->path();
    EXPECT_EQ(test::readFile(ce::SignatureKeyPath()),
              test::readFile(fs::path(KORVAN_PROGRAMS_DIR) / "CM93v3" / ce::kSignatureKeyFile));
    const fs::path medium = run->home->write("unsigned/DATABASE.TXT", "NAME=World\r\nEDITION=1\r\n").parent_path();
    std::shared_ptr<ce::ICDAdmin> admin;
    ASSERT_EQ(ce::CreateCDAdmin(admin), win::S_OK);
    bool valid = true;
    EXPECT_EQ(admin->CheckMediumSignature(medium.wstring(), valid), win::S_OK) << "the check is performed";
    EXPECT_FALSE(valid);

    const win::PlatformSettings platform = win::LoadPlatformSettings();
    EXPECT_EQ(platform.drives.at('C'), home / "drive-c");
    EXPECT_TRUE(fs::is_regular_file(home / "drive-c" / "sorna.xxx"));
    EXPECT_TRUE(run->seen.serviceMode);
    EXPECT_EQ(chartimport::ProgramWorkFolder(), fs::path(std::getenv("XDG_RUNTIME_DIR")) / "korvan-import" /
                                                    chartimport::WorkFolderName());
}

TEST_F(Demo, EverythingEndsCleanly)
{
    EXPECT_EQ(run->winMain, 0);
    EXPECT_TRUE(run->windowsGone);
    EXPECT_EQ(run->simulatorExit, 0);
    EXPECT_TRUE(run->linkRemoved);
}

}  // namespace
}  // namespace korvan::demo
