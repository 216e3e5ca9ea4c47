/*
 * Stands in for the driver's camera unit by keeping all of its state in one process-wide object
 * that both the entry functions and outside callers reach through Simulated(). SimulatedEntry
 * hands out the functions by driver name, and what one call writes a later one reports: a target
 * sets the pan, which the next view text then shows. Nothing resets this state between uses.
 */
#include "outside/cameraunit/CameraUnit.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/win/PlatformIni.h"

namespace korvan::cameraunit {

namespace {

// The target text's three fields: distance, bearing and heading, each x 100 in hexadecimal.
std::optional<float> TargetBearingDeg(const char* text)
{
    unsigned distance = 0, bearing = 0, heading = 0;
    char end = 0;
    // The length test rejects short fields and trailing text, which sscanf alone would let
    // through.
    if (text == nullptr || std::strlen(text) != 13 || std::sscanf(text, "%4X%4X%4X%c", &distance, &bearing, &heading, &end) != 4 ||
        end != 'T')
        return std::nullopt;
    // Bearing 2328 (90.00) with heading 4650 (180.00) gives -90, which the next line turns into
    // 270; fmod keeps the sign of its dividend.
    float relative = std::fmod(float(bearing) / 100.0f - float(heading) / 100.0f, 360.0f);
    if (relative < 0.0f) relative += 360.0f;
    return relative;
}

extern "C" int32_t SimGetStat() { return Simulated().status; }
extern "C" int32_t SimGetError() { return Simulated().errorCode; }
extern "C" void SimPutCmd(int32_t command)
{
    SimulatedCamera& camera = Simulated();
    ++camera.commands;
    // Only a unit that is off reacts, so a repeated on command does not drop tracking (7) back to
    // 3. An error status survives both commands, though the call is still counted.
    if (command == kCommandOn && camera.status == kStatusOff) camera.status = kStatusOn;
    if (command == kCommandOff && camera.status < kFirstErrorStatus) camera.status = kStatusOff;
}
extern "C" const char* SimGetFovPt()
{
    static char text[64];
    const SimulatedCamera& camera = Simulated();
    // The error test is needed besides bit 0, because an odd error status such as 17 has that bit
    // set too.
    if ((camera.status & 1) == 0 || camera.status >= kFirstErrorStatus) return nullptr;
    std::snprintf(text, sizeof text, "%.2f %.2f %.2f", double(camera.fieldOfViewDeg), double(camera.panDeg),
                  double(camera.tiltDeg));
    return text;
}
extern "C" void SimPutTp(const char* target)
{
    SimulatedCamera& camera = Simulated();
    camera.lastTarget = target != nullptr ? target : "";
    // Malformed text is still recorded in lastTarget but leaves the pan as it was.
    if (const std::optional<float> relative = TargetBearingDeg(target)) camera.panDeg = *relative;
}
extern "C" void SimPutCurObj(const char* name, const char* description)
{
    SimulatedCamera& camera = Simulated();
    camera.objectName = name != nullptr ? name : "";
    camera.objectDescription = description != nullptr ? description : "";
}
extern "C" void SimSetResetPan(int32_t reset)
{
    SimulatedCamera& camera = Simulated();
    if (reset != 1) return;
    ++camera.panResets;
    camera.panDeg = 0.0f;
}

}  // namespace

SimulatedCamera& Simulated()
{
    static SimulatedCamera camera;
    return camera;
}

// The caller must cast the pointer back to the exact signature of that entry, since void* carries
// no type to check.
void* SimulatedEntry(const std::string& name)
{
    if (name == "_TNN3GetStat") return reinterpret_cast<void*>(&SimGetStat);
    if (name == "_TNN3GetError") return reinterpret_cast<void*>(&SimGetError);
    if (name == "_TNN3PutCmd") return reinterpret_cast<void*>(&SimPutCmd);
    if (name == "_TNN3GetFOVPT") return reinterpret_cast<void*>(&SimGetFovPt);
    if (name == "_TNN3PutTP") return reinterpret_cast<void*>(&SimPutTp);
    if (name == "_TNN3PutCurOBJ") return reinterpret_cast<void*>(&SimPutCurObj);
    if (name == "_TNN3SetResetPan") return reinterpret_cast<void*>(&SimSetResetPan);
    return nullptr;
}

bool SimulatedCameraWanted() { return win::LoadPlatformSettings().Outside("camera", "off") == "sim"; }

}  // namespace korvan::cameraunit
