/*
 * Puts radar echoes into the chart picture and feeds the simulated radar. The radar link opens its
 * module once, when it is constructed. The overlay class takes the radar manager's requests and
 * carries switching and redrawing to the main thread. On each repaint with the overlay on, the
 * chart-image layer gives the manager its origin and view frame, has the echoes painted, refreshes
 * the simulated scene and then lets the wrapped layer draw on top.
 */
#include "mainwindow/links/targets/ForRadarOverlay.h"

#include <QCoreApplication>
#include <QImage>
#include <QThread>

#include <algorithm>

#include "chartmanager/MapManager.h"
#include "chartview/MapView.h"
#include "core/helpers/ManagerCallbacks.h"
#include "mainwindow/links/overlay/ForOverlay.h"
#include "mainwindow/TForm1.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/Database.h"
#include "platform/win/PlatformIni.h"
#include "platform/win/Trace.h"
#include "sentences/targets/ArpaRecord.h"
#include "targets/radar/RadarManager3.h"
#include "targets/radar/ViewFrame.h"
#include "tools/chartarea/ChartArea.h"
#include "tools/radarsim/ChartSweepSource.h"
#include "tools/radarsim/LandGrid.h"

namespace korvan::mainwindow {
namespace {

constexpr int kRadarHighToken = 33;  // RADHI
constexpr int kRadarLowToken = 34;   // RADLO
// A degree of latitude is 60 NM, so a cell is 0.02 NM high, about 37 m.
constexpr int kLandCellsPerDegree = 3000;
constexpr uint16_t kSimulatedRangeCode = 9;  // 6 NM

bool HoldsLand(const QImage& grid)
{
    for (int y = 0; y < grid.height(); ++y) {
        // Rows are fetched one by one because QImage pads each to a multiple of four bytes: a row
        // 5 cells wide takes 8. The grid must hold one byte per cell.
        const uchar* row = grid.constScanLine(y);
        if (std::any_of(row, row + grid.width(), [](uchar cell) { return cell > 127; })) return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<radarsim::LandGrid> LandAroundOwnShip(const std::vector<std::shared_ptr<ce::Database>>& databases,
                                                      const ce::GeoPoint& ownShip)
{
    const double lon = ce::geo::nrm2deg(ownShip.lon), lat = ce::geo::nrm2deg(ownShip.lat);
    for (const std::shared_ptr<ce::Database>& db : databases) {
        if (!db) continue;
        const chartarea::DegreeArea area = chartarea::CoveredArea(chartarea::ChartDataSets(db));
        // This cheap test on the covered area comes before the costly building of a grid.
        if (lon < area.west || lon > area.east || lat < area.south || lat > area.north) continue;
        try {
            auto land = std::make_unique<radarsim::LandGrid>(radarsim::LandGrid::FromChart(db, kLandCellsPerDegree));
            // A database that covers own ship but holds no land is passed over, as is one that
            // throws. If the first has no land, the second fails and the third has land, the
            // third's grid is returned.
            if (HoldsLand(land->image())) return land;
        } catch (const std::exception& e) {
            win::LogError("RadarLinkOfWindow", "no land of " + db->name() + " for the simulated radar: " + e.what());
        }
    }
    return nullptr;
}

void RadarOverlayOfWindow::ShowRadarOverlay(bool on)
{
    // From another thread the call returns before the switch is made. The queued call uses this
    // object, which must still exist when it runs.
    if (QThread::currentThread() == form_.thread()) OnMainThread(on);
    else QMetaObject::invokeMethod(&form_, [this, on] { OnMainThread(on); }, Qt::QueuedConnection);
}

void RadarOverlayOfWindow::OnMainThread(bool on)
{
    if (!form_.MainView) return;
    // The switch alone: the manager's RedrawChart that follows redraws the chart, also when the
    // overlay was already as asked.
    form_.MainView->BeginUpdate();
    // Without a manager the overlay is switched off even when on was asked for.
    form_.MainView->SetRadarOverlay(form_.RadarManager.get(), on && form_.RadarManager);
    form_.MainView->EndUpdate(true);
    if (on && form_.RadarManager) form_.RadarManager->UpdateColours();
}

void RadarOverlayOfWindow::RedrawChart()
{
    const auto redraw = [this] {
        if (!form_.MainView) return;
        // The empty update pair is what triggers the redraw; nothing is changed between the two
        // calls.
        form_.MainView->BeginUpdate();
        form_.MainView->EndUpdate();
    };
    if (QThread::currentThread() == form_.thread()) redraw();
    else QMetaObject::invokeMethod(&form_, redraw, Qt::QueuedConnection);
}

std::optional<targets::EchoRgb> RadarOverlayOfWindow::RadarColour(bool high) const
{
    std::vector<uint8_t> table;
    if (!form_.MainView || !form_.MainView->GetColorTable(-1, table)) return std::nullopt;
    // The table holds three bytes per colour, so the high colour starts at 33 * 3 = 99 and needs
    // at least 102 bytes. Bytes 0x12, 0x34, 0x56 are packed as 0x123456.
    const size_t i = size_t(high ? kRadarHighToken : kRadarLowToken) * 3;
    if (table.size() < i + 3) return std::nullopt;
    return uint32_t(table[i]) << 16 | uint32_t(table[i + 1]) << 8 | table[i + 2];
}

int32_t RadarOverlayOfWindow::ColourScheme() const { return form_.MainView ? form_.MainView->colourScheme() : 0; }

// The draw thread's news goes to the 100-ms tick as a new chart picture would.
void RadarOverlayOfWindow::EchoesRendered(bool drawn, bool)
{
    // The flag is only ever set here, so a call with nothing drawn does not cancel a picture
    // already waiting.
    if (drawn) core::MainViewImageReady = true;
}

targets::RadarManager3* RadarDlgOfWindow::RadarManager() const { return form_.RadarManager.get(); }
bool RadarDlgOfWindow::ServiceMode() const { return form_.ServiceMode; }
int RadarDlgOfWindow::MainWindowHeight() const { return form_.height(); }

RadarLinkOfWindow::RadarLinkOfWindow()
{
    const std::string setting = win::LoadPlatformSettings().Outside("radar", "off");
    // The comparison is exact: "Sim" takes the branch without a simulated radar.
    simulated_ = setting == "sim" || setting == "SIM";
    if (!simulated_) {
        win::LogError("RadarManager3", "no radar on this system ([Outside] radar = " + setting + "): no radar echoes are drawn");
        module_ = radar::OpenRadarModule(setting, nullptr);
        return;
    }
    module_ = radar::OpenRadarModule("sim", nullptr);
}

// Defined here because the header only forward-declares the land and sweep types, which unique_ptr
// must know in full to delete. Members go in reverse order: the module, which was given a raw
// pointer to the source, then the source, which was built on the land, then the land. Keep their
// declaration order.
RadarLinkOfWindow::~RadarLinkOfWindow() = default;

void RadarLinkOfWindow::UpdateSimulatedScene(TForm1& form)
{
    if (!simulated_ || !form.MainView) return;
    const overlay::OwnShipForOverlay own = MainWindowForOverlay(form).OwnShip();
    if (!own.positionValid) return;
    // land_ also serves as the mark that this setup is done, so the land stays that found round
    // the first valid position.
    if (!land_) {
        // The land of the charts the view shows round own ship: the first database there that
        // holds land (the data set drawn at own ship may be an overlay base's, a piracy area's).
        std::vector<std::shared_ptr<ce::Database>> databases;
        if (form.ChartManager)
            for (const std::string& name : form.MainView->DatabaseNames())
                databases.push_back(form.ChartManager->GetBaseInterfaces(name));
        land_ = LandAroundOwnShip(databases, own.position);
        if (!land_) {
            win::LogError("RadarLinkOfWindow", "no chart with land round own ship: the simulated radar sees the targets only");
            // The empty grid keeps the search and its log line from being repeated at every
            // repaint.
            land_ = std::make_unique<radarsim::LandGrid>();
        }
        source_ = std::make_unique<radarsim::ChartSweepSource>(*land_, kSimulatedRangeCode);
        module_->SetSweepSource(source_.get());
    }
    // The scene is built afresh each time, so a target that has left the table disappears from it.
    // An entry with Number -1 is skipped.
    radarsim::RadarScene scene{own.position, own.heading, {}};
    for (const sentences::Arpa_typ& t : sentences::TargetTable)
        if (t.Number >= 0 && t.Status != 'X' && t.Status != 'L') scene.targets.push_back(t.Pos);
    source_->SetScene(std::move(scene));
}

void ChartImageWithRadar::PaintChartLayer(QPainter& chartImage, bool panning)
{
    if (form_.RadarManager && form_.MainView && form_.MainView->radarOverlayOn()) {
        const overlay::OwnShipForOverlay own = MainWindowForOverlay(form_).OwnShip();
        const std::optional<ce::GeoPoint> ownShip = own.positionValid ? std::optional(own.position) : std::nullopt;
        // The echoes start at own ship's antenna.
        form_.RadarManager->SetRadarOrigin(ownShip.value_or(ce::GeoPoint{0, 0}));
        const targets::RadarViewFrame frame = targets::FrameOfView(*form_.MainView, ownShip);
        form_.RadarManager->SetViewFrame(frame);
        // While panning no echoes are painted, but the manager still gets the current frame.
        if (!panning) form_.RadarManager->PaintEchoes(chartImage, frame.sceneKey);
        if (form_.RadarLink_) form_.RadarLink_->UpdateSimulatedScene(form_);
        if (form_.RadarDlg && form_.RadarDlg->isVisible()) form_.RadarDlg->ShowRenderTime(form_.RadarManager->renderDuration());
    }
    // Runs with the overlay off too, and comes last so that the layer's drawing lies over the
    // echoes.
    chartLayer_.PaintChartLayer(chartImage, panning);
}

}  // namespace korvan::mainwindow
