/*
 * Turns reports from the managers, chart views and radar overlay into atomic flags and values for
 * later pickup. The meaning of an event number depends on which callback receives it.
 * InitialisationDone ties the views together: the main view's first finished drawing sets it if it
 * is still unset, and while it is false the other two views' reports are dropped. The radar path
 * leaves a status code, which RadarOverlayText turns into label text, fetching the stored error
 * text for status 98.
 */
#include "core/helpers/ManagerCallbacks.h"

#include <mutex>

#include "core/CoreNeeds.h"
#include "core/helpers/AlertDisplay.h"
#include "core/helpers/Formatting.h"
#include "core/helpers/ManagerLinks.h"
#include "core/startup/StartupState.h"

namespace korvan::core {

std::atomic<bool> AlertUpdatePending{false};
std::atomic<bool> MainViewImageReady{false};
std::atomic<bool> MainViewOverlayPending{false};
std::atomic<bool> OverviewViewReady{false};
std::atomic<bool> ThirdViewReady{false};
std::atomic<bool> ChartSetListPending{false};
std::atomic<int32_t> ChartRedrawWatch{-1};
std::atomic<bool> DangerCheckPending{false};
std::atomic<int32_t> DangerCheckValue{0};
std::atomic<void*> DangerCheckView{nullptr};
std::atomic<int32_t> RadarOverlayStatus{-1};
std::atomic<bool> RadarOverlayLost{false};
std::array<ce::GeoPoint, 5> DangerCheckArea{};

namespace {

// A std::string cannot be read while another thread assigns it, so the writer and the reader of
// the error text both take this lock.
std::mutex g_radarTextLock;
std::string g_radarErrorText;

// Callback events.
constexpr int32_t kEventAlertsChanged = 0;
constexpr int32_t kEventDrawingDone = 1;      // chart views; also the chart manager's status text
constexpr int32_t kEventDatabasesChanged = 4; // chart manager; overview view: danger check done
constexpr int32_t kEventChartChanged = 5;
constexpr int32_t kEventChartSetChanged = 6;
constexpr int32_t kValueBatch = 1;            // the alert manager is inside a batch

struct RadarEvent {
    int32_t event;
    int32_t status;
};
// Event 5, for example, gives status 98; an event without a row leaves RadarOverlayStatus as it
// was.
constexpr RadarEvent kRadarEvents[] = {{0, 0}, {1, 99}, {5, 98}, {6, 97}, {7, 96}, {8, 95}};

}  // namespace

int32_t OnAlertsChanged(int32_t event, int32_t value, void*, int32_t, const std::string&) {
    if (event != kEventAlertsChanged) return 0;
    if (value == kValueBatch) {
        AlertUpdatePending = true;
    } else {
        // Cleared before the update runs, so a batch report that arrives meanwhile sets the flag
        // again and is not lost.
        AlertUpdatePending = false;
        UpdateAlertDisplay();
    }
    return 0;
}

int32_t OnMapManagerEvent(int32_t event, int32_t, void*, int32_t, const std::string& text) {
    if (event == 1) {
        if (WindowsForCore* windows = WindowsFor("OnMapManagerEvent")) windows->SetStartupStatus(text);
    }
    else if (event == kEventDatabasesChanged) ChartSetListPending = true;
    return 0;
}

int32_t OnMainViewEvent(int32_t event, int32_t value, void*, int32_t, const std::string&) {
    if (event == kEventDrawingDone) {
        if (value == 1) {
            if (InitialisationDone) {
                MainViewImageReady = true;
                if (MainWindowForCore* main = MainWindowFor(__func__)) main->MainViewDrawn();
            } else {
                // The first finished drawing only opens the gate: MainViewImageReady stays as it
                // is and the main window is not told.
                InitialisationDone = true;
            }
        } else {
            MainViewOverlayPending = true;
        }
    } else if (event == kEventChartChanged) {
        if (MainWindowForCore* main = MainWindowFor(__func__)) main->SetChartChanged();
    } else if (event == kEventChartSetChanged) {
        ChartSetListPending = true;
    }
    // Reached for every event, even one without a branch above, so any report from the main view
    // stops the redraw count.
    ChartRedrawWatch = -1;
    return 0;
}

int32_t OnOverviewViewEvent(int32_t event, int32_t value, void* view, int32_t, const std::string&) {
    if (!InitialisationDone) return 0;
    if (event == kEventDrawingDone) {
        OverviewViewReady = true;
    } else if (event == kEventDatabasesChanged) {
        DangerCheckValue = value;
        DangerCheckView = view;
        // Set last, so that a reader who sees the flag finds the value and view already stored.
        DangerCheckPending = true;
    }
    return 0;
}

int32_t OnThirdViewEvent(int32_t event, int32_t, void*, int32_t, const std::string&) {
    if (event == kEventDrawingDone && InitialisationDone) ThirdViewReady = true;
    return 0;
}

int32_t OnRadarOverlayEvent(int32_t event, int32_t value, void*, int32_t value2, const std::string&) {
    const ChartViewsForCore* views = ChartViewsFor(__func__);
    if (!views || !views->RadarOverlayManagerExists()) return 0;
    for (const RadarEvent& e : kRadarEvents) {
        if (e.event != event) continue;
        if (event == 1) RadarOverlayLost = true;
        if (event == 5) {
            std::lock_guard lock(g_radarTextLock);
            // Stored before status 98 is published below; value 2 and value2 17 give "stage 2
            // error 17".
            g_radarErrorText = FormatText("Radar overlay error: stage %ld error %ld", long(value), long(value2));
        }
        RadarOverlayStatus = e.status;
    }
    return 0;
}

std::string RadarOverlayErrorText() {
    std::lock_guard lock(g_radarTextLock);
    return g_radarErrorText;
}

RadarStatusText RadarOverlayText(int32_t status) {
    switch (status) {
        case 99: return {"Radar overlay lost connection to radar", 10};
        case 98: return {RadarOverlayErrorText(), 10};
        case 97: return {"Radar overlay could not connect", 10};
        case 96: return {"Radar overlay connecting", 60};
        case 95: return {"Radar is in Stand-by", 10};
        // Codes 0 and -1 both end here with the same empty result, so a caller must tell "hide"
        // from "nothing to show" by the code itself.
        default: return {};
    }
}

}  // namespace korvan::core
