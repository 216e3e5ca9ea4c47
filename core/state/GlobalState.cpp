/*
 * Gives the program-wide tables their single definitions and start values; other code reads and
 * writes them directly, with no access function or lock in between.
 */
#include "core/state/GlobalState.h"

namespace korvan::core {

std::array<ScreenPoint, kViewOutlinePoints> ViewOutlinePoints{};
std::array<ScreenPoint, kLopPoints> LopStartPoints{};
std::array<ScreenPoint, kLopPoints> LopEndPoints{};
std::array<ScreenPoint, kObjectPoints> ObjectEditPoints{};
std::array<ScreenPoint, kObjectPoints> ObjectDrawPoints{};

ce::GeoRect ChartViewArea = ce::kWorldRect;
ce::GeoRect SelectedArea = ce::kWorldRect;

std::array<std::string, kNoticeTexts> NoticeTexts{};
std::array<NetworkChannelText, kNetworkChannels> NetworkChannelTexts{};
std::array<int32_t, kSensorTimeoutSlots> SensorTimeouts{};
bool AlarmRelayOn = false;
bool RouteMonitoringActive = false;
bool RouteUndoAvailable = false;
std::string PathsFileName;

namespace {
std::array<int32_t, kSensorSlots> AllNotFed()
{
    std::array<int32_t, kSensorSlots> a;
    // An empty initialiser would leave 0, which reads as queue index 0 and not as "not fed", so
    // every slot is filled explicitly.
    a.fill(-1);
    return a;
}
}  // namespace

std::array<int32_t, kSensorSlots> SensorIecQueueIndex = AllNotFed();

int32_t PrimaryPositionSource = 0;

}  // namespace korvan::core
