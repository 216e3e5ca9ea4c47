#pragma once
// The chart status indications after a change of the main chart view: the hint texts of the
// eight scale-band buttons, the chart status code the painters and display settings read, and
// the two chart cautions (non-ENC chart shown; INT1 presentation in use).

#include <array>
#include <cstdint>
#include <string>

namespace korvan::mainwindow::loop {

constexpr int kScaleBands = 8;  // Global, World, Overview, Crossing, Coastal, Approach, Harbour, Plan
constexpr int32_t kNoEncScale = 20000000;

// One band as the scale buttons found it.
struct ScaleBandSlot {
    bool available = false;
    bool enc = false;       // served by an ENC
    int32_t scale = 0;      // compilation scale denominator
};

struct BandHints {
    std::array<std::string, kScaleBands> texts;  // hint of each band button and its twin
    bool largerScaleEnc = false;                 // an ENC band above the current band
    int32_t bestEncScale = kNoEncScale;          // scale of the largest-scale ENC band
    bool anyBand = false;
};

BandHints BuildBandHints(const std::array<ScaleBandSlot, kScaleBands>& bands, int currentBand);

// Chart status codes.
enum class ChartStatusCode : int32_t {
    ChartsAvailable = 0,
    NonEncShown = 1,
    Int1Presentation = 2,
    LargerScaleEnc = 3,
    Replay = 4,  // set by the chart-image layer while a recorded voyage is replayed
    NoBand = 5,
    SceneState = 7,
};

struct ChartStatusInputs {
    bool nonEncShown = false;
    bool int1Presentation = false;  // an ENC shown in the INT1 presentation
    bool sceneState = false;        // the main view's last scene drew with state 1
    bool largerScaleEnc = false;
    bool anyBand = false;
};

ChartStatusCode ChartStatusCodeOf(const ChartStatusInputs& in);

// Raises or rectifies the two chart cautions for the code (when the alert manager exists).
void ApplyChartCautions(ChartStatusCode code);

}  // namespace korvan::mainwindow::loop
