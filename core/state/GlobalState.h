#pragma once
// The program-wide tables and values that the core builds at start, with their capacities and
// start values. Everything else starts at zero or empty. Main thread only, unless a table says
// otherwise. The routes are in RouteRecord.h, the settings in core/settings.

#include <array>
#include <cstdint>
#include <string>

#include "core/settings/SettingsBlock.h"
#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::core {

// A point on the screen, pixels.
struct ScreenPoint {
    int32_t x = 0;
    int32_t y = 0;
};

constexpr int kViewOutlinePoints = 5;
constexpr int kLopPoints = 12;
constexpr int kObjectPoints = 500;
constexpr int kNoticeTexts = 65;
constexpr int kNetworkChannels = 6;
constexpr int kSensorTimeoutSlots = 24;

// Closed outline of a chart view's area, as the chart view engine reports it.
extern std::array<ScreenPoint, kViewOutlinePoints> ViewOutlinePoints;
// End points of up to 12 lines of position of the maritime calculator.
extern std::array<ScreenPoint, kLopPoints> LopStartPoints;
extern std::array<ScreenPoint, kLopPoints> LopEndPoints;
// Screen points of a mariner object or route being drawn or edited, and of the object
// store's drawing.
extern std::array<ScreenPoint, kObjectPoints> ObjectEditPoints;
extern std::array<ScreenPoint, kObjectPoints> ObjectDrawPoints;

// The main chart view's rectangle and the one picked with two clicks; both start as the
// whole world.
extern ce::GeoRect ChartViewArea;
extern ce::GeoRect SelectedArea;

// Operator message texts "1".."65" of the language file's [Notice] section (index 0 = "1").
extern std::array<std::string, kNoticeTexts> NoticeTexts;

// Receive text of one network sentence input, and how much of it was taken.
struct NetworkChannelText {
    std::string text;
    int32_t readPosition = 0;
};
extern std::array<NetworkChannelText, kNetworkChannels> NetworkChannelTexts;

// Sensor time-outs in seconds, one per sensor slot index 0..23: -1 not supervised, a
// positive value the time left.
extern std::array<int32_t, kSensorTimeoutSlots> SensorTimeouts;

// IEC 61162-450 queue index of each sensor slot; -1: not fed by the 450 receiver.
extern std::array<int32_t, kSensorSlots> SensorIecQueueIndex;

// The position source in use as primary: 0 position 1, 1 position 2, 2 dead reckoning. The
// main window's start-up sets it from ship_pos_swap; the sensor inputs window reads and sets it.
extern int32_t PrimaryPositionSource;
constexpr int32_t kPrimarySourceDeadReckoning = 2;

// The alarm relay output is on; a route is being monitored. While either holds the side
// panel of the main window cannot be hidden.
extern bool AlarmRelayOn;
extern bool RouteMonitoringActive;

// A route snapshot exists that the route undo has not restored yet: found by the main
// window's settings stage, set when a snapshot is taken, cleared when it is restored.
extern bool RouteUndoAvailable;
// The full name of "paths.txt" in the program folder's Temp folder, built by the main
// window's settings stage.
extern std::string PathsFileName;

}  // namespace korvan::core
