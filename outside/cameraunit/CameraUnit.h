#pragma once
// The camera unit of the control-unit driver: the entries the program calls by name, with the
// driver's C signatures, and a simulated unit behind them.
//
//   _TNN3GetStat     int32_t ()                   status: 0 off, bit 0 view data ready, bit 1
//                                                 on, bit 2 tracking an object (7); above 16 an
//                                                 error, whose code _TNN3GetError gives
//   _TNN3GetError    int32_t ()
//   _TNN3PutCmd      void (int32_t)               1 camera control on, 2 off
//   _TNN3GetFOVPT    const char* ()               "<field of view> <pan> <tilt>" in degrees, or
//                                                 null while the unit has no view; the text
//                                                 stays valid until the next call
//   _TNN3PutTP       void (const char*)           the target: "%04X%04X%04XT" of distance,
//                                                 bearing and own heading, each x 100
//   _TNN3PutCurOBJ   void (const char*, const char*)  the chosen object's name and description
//   _TNN3SetResetPan void (int32_t)               1: the pan goes back to ahead
//
// The simulated unit is switched on and off by its command and reports its view while on, the
// pan following the last target's bearing relative to the heading; it tracks an object (7) or
// reports an error when a test sets its status, as a real unit does when its operator locks it
// on an object or it fails. It keeps what it was sent for tests to read. Main thread only, as
// the driver's callers.

#include <cstdint>
#include <optional>
#include <string>

namespace korvan::cameraunit {

using GetStatus = int32_t (*)();
using GetError = int32_t (*)();
using PutCommand = void (*)(int32_t);
using GetView = const char* (*)();
using PutTarget = void (*)(const char*);
using PutObject = void (*)(const char*, const char*);
using ResetPan = void (*)(int32_t);

inline constexpr int32_t kCommandOn = 1;
inline constexpr int32_t kCommandOff = 2;
inline constexpr int32_t kStatusOff = 0;
inline constexpr int32_t kStatusOn = 3;        // on, view data ready
inline constexpr int32_t kStatusTracking = 7;  // on, view data ready, tracking an object
inline constexpr int32_t kFirstErrorStatus = 17;

// What the simulated unit was sent and what it reports; tests read and set it.
struct SimulatedCamera {
    int32_t status = kStatusOff;
    int32_t errorCode = 0;
    float fieldOfViewDeg = 30.0f;
    float panDeg = 0.0f;
    float tiltDeg = 0.0f;
    std::string lastTarget;                  // the last _TNN3PutTP text
    std::string objectName, objectDescription;
    int panResets = 0;
    int commands = 0;                        // every _TNN3PutCmd
};
SimulatedCamera& Simulated();

// The entries of the simulated unit by their driver names; nullptr for another name.
void* SimulatedEntry(const std::string& name);

// The entry names the driver offers for its camera unit, in the order the program loads them.
inline constexpr const char* kEntryNames[] = {"_TNN3GetStat", "_TNN3GetError", "_TNN3PutCmd", "_TNN3GetFOVPT",
                                              "_TNN3PutTP",   "_TNN3PutCurOBJ", "_TNN3SetResetPan"};

// Whether Platform.ini's [Outside] camera names the simulated unit ("sim"); anything else
// (the default "off") leaves the camera to the control-unit driver library alone.
bool SimulatedCameraWanted();

}  // namespace korvan::cameraunit
