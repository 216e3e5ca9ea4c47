/*
 * Holds the curved EBL's settings, decides whose values may change them, and turns chart clicks
 * into drags of the line's handles. The mode governs nearly all of it: it selects which inputs
 * SetParameters accepts and which handles can be hit. The geometry is left to the line member,
 * which has to be computed before a handle can be taken. A drag is a flag that one click sets and
 * the next one clears.
 */
#include "overlay/navtools/CEBLManager.h"

#include <stdexcept>
#include <string>

#include "platform/win/IniFile.h"

namespace korvan::overlay {

void CEBLManager::LoadSettings(const win::IniFile& ini, std::string_view section)
{
    if (section.empty()) return;
    // Each read passes the current value as its default, so a missing key changes nothing.
    show = ini.ReadBool(section, "show_cebl", show);
    const int stored = ini.ReadInteger(section, "cebl_mode", int(mode));
    // A stored number outside 0 to 2 is ignored and the present mode stays; cast unchecked, it
    // would match none of the modes tested elsewhere.
    if (stored >= int(CeblMode::Off) && stored <= int(CeblMode::Manual)) mode = CeblMode(stored);
    straightToleranceDeg = ini.ReadFloat(section, "straight_tolerance", straightToleranceDeg);
    courseDeg = ini.ReadFloat(section, "cebl_crs", courseDeg);
    turnNm = ini.ReadFloat(section, "cebl_turn", turnNm);
    distanceNm = ini.ReadFloat(section, "cebl_dist", distanceNm);
    useActive = ini.ReadBool(section, "cebl_use_active", useActive);
    useHeading = ini.ReadBool(section, "cebl_use_heading", useHeading);
}

void CEBLManager::SaveSettings(win::IniFile& ini, std::string_view section) const
{
    if (section.empty()) return;
    // All eight writes are tried before a result is looked at. A throw therefore reports the first
    // failure, while the other keys may already have been written.
    const win::WriteResult results[] = {
        ini.WriteBool(section, "show_cebl", show),
        ini.WriteInteger(section, "cebl_mode", int(mode)),
        ini.WriteFloat(section, "straight_tolerance", straightToleranceDeg),
        ini.WriteFloat(section, "cebl_crs", courseDeg),
        ini.WriteFloat(section, "cebl_turn", turnNm),
        ini.WriteFloat(section, "cebl_dist", distanceNm),
        ini.WriteBool(section, "cebl_use_active", useActive),
        ini.WriteBool(section, "cebl_use_heading", useHeading),
    };
    for (const win::WriteResult& r : results)
        if (!r) throw std::runtime_error("curved EBL settings not written: " + r.error);
}

void CEBLManager::SetParameters(double course, double turn, double distance, bool fromAutopilot)
{
    const bool autopilotMode = mode == CeblMode::Autopilot;
    if (fromAutopilot && !autopilotMode) return;
    if (course == courseDeg && turn == turnNm && distance == distanceNm) return;
    distanceNm = distance;
    // Here the sender is either the autopilot in its own mode or the operator. In autopilot mode
    // an operator's course 90 and distance 8 change the distance alone; in the other modes all
    // three are taken.
    if (fromAutopilot || !autopilotMode) {
        courseDeg = course;
        turnNm = turn;
    }
}

bool CEBLManager::HitTestCurve(const ce::GeoPoint& at, double pixelsPerNm) const
{
    return mode == CeblMode::Manual && line.NearFinalLeg(at, pixelsPerNm);
}

bool CEBLManager::HitTestEndPoint(const ce::GeoPoint& at, double pixelsPerNm) const
{
    // Open in autopilot mode too, unlike the final leg, because the distance remains the
    // operator's there.
    return mode != CeblMode::Off && line.NearEndPoint(at, pixelsPerNm);
}

double CEBLManager::DragCourse(const ce::GeoPoint& at) const { return line.CourseThrough(at); }

double CEBLManager::DragDistance(const ce::GeoPoint& at) const { return line.LengthTo(at); }

bool CEBLManager::HandlesOnChart() const { return show && mode != CeblMode::Off && line.Computed(); }

bool CEBLManager::ChartClick(const ce::GeoPoint& at, double pixelsPerNm)
{
    if (!show || mode == CeblMode::Off) return false;
    // Comes before the hit tests, so a click anywhere on the chart ends the drag and can't start
    // another at the same time.
    if (courseDragActive || distanceDragActive) {
        courseDragActive = distanceDragActive = false;
        return true;
    }
    // The end point lies on the final leg: it is tested first. Without a computed line nothing
    // is hit.
    if (HitTestEndPoint(at, pixelsPerNm))
        distanceDragActive = true;
    else if (HitTestCurve(at, pixelsPerNm))
        courseDragActive = true;
    // Both flags were clear before the tests, so true means that this click has just started a
    // drag.
    return distanceDragActive || courseDragActive;
}

}  // namespace korvan::overlay
