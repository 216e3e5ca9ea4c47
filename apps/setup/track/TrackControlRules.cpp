/*
 * Supplies the spin field table, the waypoint warning choices and the turn radius rule of the
 * track control settings. The table ties a control name and its range to a byte in the shared
 * settings block, so whoever writes through a row changes the setting that other users of the
 * block read. The two functions below it keep no state and work from their argument alone.
 */
#include "apps/setup/track/TrackControlRules.h"

#include <cmath>

#include "core/settings/SettingsBlock.h"

namespace korvan::setup {

namespace {

core::SettingsBlock_typ& B = core::SettingsBlock;

}  // namespace

const std::vector<TrackSpinRow>& TrackSpinRows()
{
    // Built on the first call and shared by later ones; the fields are single bytes, so a maximum
    // must stay at or below 255.
    static const std::vector<TrackSpinRow> rows = {
        {"seCrsDelta", "max course deviation", &B.tc_crs_delta, 5, 45, 5},
        {"seSpeedMin", "min. speed", &B.tc_speed_min, 2, 12, 5},
        {"seSpdStd", "speed kn", &B.tc_spd_std, 5, 60, 10},
        {"seIndexStd", "lane x 0.01 NM", &B.tc_index_std, 5, 100, 10},
        {"seTurnStd", "turn radius x 0.1 NM", &B.tc_turn_std, 1, 10, 10},
        {"seRadiusMin", "min. allowed turn radius x 0.01 NM", &B.tc_radius_min, 1, 100, 10},
        {"seMaxWol", "max. allowed WOL distance x 0.01 NM", &B.tc_max_wol, 10, 100, 10},
        {"seHDTdifference", "Alarm limit difference primary and secondary heading", &B.tc_heading_diff, 1, 30, 10},
        {"sePosDifference", "Alarm limit difference primary and secondary position x 0.01 NM", &B.tc_position_diff, 1,
         100, 10},
    };
    return rows;
}

std::vector<std::string_view> WaypointWarningItems(int autopilotType)
{
    if (autopilotType == 0 || autopilotType == 1)
        return {" Warning 1 min.  Alarm 30 sec.", " Warning 2 min,  Alarm 30 sec.", " Warning 3 min.  Alarm 40 sec.",
                " Warning 4 min.  Alarm 50 sec.", " Warning 5 min.  Alarm 60 sec."};
    // Any type other than 0 and 1 ends here. This list has no fifth entry, so position 4 exists
    // only in the list above.
    return {" Warning 3 min. before WOL", " Warning 4 min. before WOL", " Warning 5 min. before WOL",
            " Warning 6 min. before WOL"};
}

int TurnRadiusLowerLimit(int minimumRadiusHundredths)
{
    // Adding 0.9 before cutting off the fraction rounds up, as the input is whole hundredths: 15
    // gives 2.4 and so 2, while 20 gives 2.9 and stays 2.
    return static_cast<int>(std::trunc(minimumRadiusHundredths * 0.1 + 0.9));
}

}  // namespace korvan::setup
