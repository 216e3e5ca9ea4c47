#pragma once
// The chart engine's codes of piracy data: the data-set kind that holds it, its object classes
// (the incident and the general note) and the attributes they carry.

#include <cstdint>

namespace ce {

inline constexpr int32_t kDataSetKindPiracy = 229;
inline constexpr int32_t kClassPiracyIncident = 58600;
inline constexpr int32_t kClassPiracyNote = 58601;

enum PiracyAttribute : int32_t {
    kPiracyAttrDescription = 102,  // the incident report; the note's text ("|" between its lines)
    kPiracyAttrDate = 86,          // the day (OLE date)
    kPiracyAttrDateTime = 169,     // the day and time (OLE date), when known
    kPiracyAttrType = 58603,       // 1..8 (the low 16 bits)
    kPiracyAttrVesselName = 58600,
    kPiracyAttrVesselType = 58601,
    kPiracyAttrFlagState = 111,
    kPiracyAttrReference = 58602,  // where more is found
};

}  // namespace ce
