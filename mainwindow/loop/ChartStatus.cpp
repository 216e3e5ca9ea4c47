/*
 * Turns the state of the scale bands into hint texts, one status code and the matching alerts. The
 * flags that BuildBandHints collects have their counterparts in ChartStatusInputs, from which
 * ChartStatusCodeOf picks a single code. ApplyChartCautions then brings both cautions into line
 * with that code.
 */
#include "mainwindow/loop/ChartStatus.h"

#include "alerts/AlarmManager.h"

namespace korvan::mainwindow::loop {

namespace {
constexpr int kFirstSuppressibleBand = 4;  // Coastal: from here a non-ENC band can give way to an ENC
constexpr int32_t kNonEncCautionKey = 2026;
constexpr int32_t kInt1CautionKey = 2027;
}  // namespace

BandHints BuildBandHints(const std::array<ScaleBandSlot, kScaleBands>& bands, int currentBand)
{
    BandHints hints;
    for (int k = 0; k < kScaleBands; ++k) {
        const ScaleBandSlot& band = bands[static_cast<size_t>(k)];
        std::string& text = hints.texts[static_cast<size_t>(k)];
        if (!band.available) {
            text = "---";
            continue;
        }
        hints.anyBand = true;
        if (band.enc) {
            text = "ENC 1:" + std::to_string(band.scale);
            // Each ENC band overwrites this, so the highest one decides: with ENCs in bands 3 and
            // 5 and current band 4, it is false first and true at the end.
            hints.largerScaleEnc = currentBand < k;
            hints.bestEncScale = band.scale;
            continue;
        }
        text = "Non-ENC 1:" + std::to_string(band.scale);
        if (k >= kFirstSuppressibleBand) {
            const ScaleBandSlot& previous = bands[static_cast<size_t>(k - 1)];
            // After an ENC of 1:50000, a non-ENC band of 1:25000 gets the suffix and one of
            // 1:24999 does not.
            if (previous.enc && band.scale >= previous.scale / 2) text += " supressed by ENC!";
        }
    }
    return hints;
}

ChartStatusCode ChartStatusCodeOf(const ChartStatusInputs& in)
{
    // The order is the priority: a non-ENC chart hides the INT1 state, so its caution is rectified
    // too.
    if (in.nonEncShown) return ChartStatusCode::NonEncShown;
    if (in.int1Presentation) return ChartStatusCode::Int1Presentation;
    if (in.sceneState) return ChartStatusCode::SceneState;
    if (in.largerScaleEnc) return ChartStatusCode::LargerScaleEnc;
    if (in.anyBand) return ChartStatusCode::ChartsAvailable;
    return ChartStatusCode::NoBand;
}

void ApplyChartCautions(ChartStatusCode code)
{
    alerts::AlarmManager* manager = alerts::TheAlarmManager;
    if (manager == nullptr) return;
    if (code == ChartStatusCode::NonEncShown)
        manager->RaiseAlert(kNonEncCautionKey, tagALARM_TYPES::AT_REFER_TO_PAPER_CHARTS, "");
    else
        manager->RectifyAlert(kNonEncCautionKey, tagALARM_TYPES::AT_REFER_TO_PAPER_CHARTS);
    if (code == ChartStatusCode::Int1Presentation)
        manager->RaiseAlert(kInt1CautionKey, tagALARM_TYPES::AT_REFER_TO_PAPER_CHARTS_OR_S52,
                            "Refer to paper charts or S52 presentation");
    else
        manager->RectifyAlert(kInt1CautionKey, tagALARM_TYPES::AT_REFER_TO_PAPER_CHARTS_OR_S52);
}

}  // namespace korvan::mainwindow::loop
