#pragma once
// The conditions of the on-screen indications that follow the chart display and the settings:
// which charts are on screen in which presentation, the date-dependent display range, the update
// review, the target vectors, the program's ECS mode and the monitor's brightness against its
// calibration. Main thread only.

#include <cstdint>
#include <optional>

#include "chartmanager/Noticemanager.h"

namespace korvan::chartmanager {

// What the chart status pass reads of the program after a change of the main chart view.
struct ChartConditionInputs {
    bool encShown = false;          // an ENC is displayed at the chart position
    bool nonEncShown = false;       // a non-ENC chart is displayed there
    bool int1Presentation = false;  // the paper-chart symbols are selected
    int32_t dateDepItem = 0;        // "date_dep_index" of the active configuration
    double dateDepStart = 0;        // "date_dep_date_start", days since 30 December 1899
    double dateDepStop = 0;         // "date_dep_date_stop"
    double today = 0;               // the current date, same day numbers, time part cut off
    int32_t updateReviewItem = 0;   // "upd_rev_index"
    bool relativeVectors = false;   // "targets_show_relcrs"
    bool ecsMode = false;           // "ecs_mode"
};

// Sets NonEcdisPresentation, NonEncData, NotRealTime, UpdateReview, UpdateReviewCustom,
// RelativeVectors and EcsMode of the record from the inputs.
void KeepChartConditions(const ChartConditionInputs& in, SrnNoticeStates& record);

// The date-dependent display shows a fixed range (the route or the custom range) without today.
bool DisplayNotRealTime(int32_t dateDepItem, double start, double stop, double today);

// Sets UncalibratedBrighter and UncalibratedDarker from the brightness the monitor reports and
// the calibrated brightness of the current colour scheme (none: both clear).
void KeepMonitorConditions(int32_t reported, std::optional<int32_t> calibrated, SrnNoticeStates& record);

}  // namespace korvan::chartmanager
