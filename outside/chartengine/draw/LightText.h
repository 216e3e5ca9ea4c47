#pragma once
// The attributes of a light (S-57 LIGHTS) as the chart reads them, and its description in the
// chart's abbreviated notation ("Fl(2)WR 10s12m9M").

#include <cstdint>
#include <string>

#include "outside/chartengine/store/DataSet.h"

namespace ce {

inline constexpr double kLightUnknown = 9999.0;     // unknown period, range, height, sector
inline constexpr int32_t kLightUnknownCode = 9999;  // unknown colour, character, group number
inline constexpr int32_t kLightFloodCharacter = 301;

// Flags of a light (16 bits).
enum LightFlag : uint32_t {
    kLightDirectional = 0x1,
    kLightAero = 0x2,
    kLightFogDetector = 0x4,
    kLightWhite = 0x8,
    kLightRed = 0x10,
    kLightGreen = 0x20,
    kLightBlue = 0x40,
    kLightYellow = 0x80,
    kLightAmber = 0x100,
    kLightViolet = 0x200,
    kLightOrange = 0x400,
    kLightOccasional = 0x800,
    kLightTemporary = 0x1000,
    kLightPrivate = 0x2000,
    kLightExtinguished = 0x4000,
    kLightUnwatched = 0x8000,
};

// S-57 attribute codes of a light.
inline constexpr int32_t kAttrCatlit = 37;
inline constexpr int32_t kAttrHeight = 95;
inline constexpr int32_t kAttrLitchr = 107;
inline constexpr int32_t kAttrObjnam = 116;
inline constexpr int32_t kAttrSiggrp = 141;
inline constexpr int32_t kAttrSigper = 142;
inline constexpr int32_t kAttrStatus = 149;
inline constexpr int32_t kAttrValnmr = 178;

struct LightAttributes {
    double sector1 = kLightUnknown, sector2 = kLightUnknown;  // degrees
    double period = kLightUnknown;                            // seconds
    double range = kLightUnknown;                             // nautical miles
    double height = kLightUnknown;                            // metres
    int32_t colourCode = kLightUnknownCode;  // the S-57 colour; 5 for a mixed, amber or violet light
    int32_t character = kLightUnknownCode;   // LITCHR, or 301 for a flood light
    int32_t groupNumber = kLightUnknownCode; // from SIGGRP: "(2)" 2, "(A)" 165, "(U)" 185, other texts 195
    std::string group;                       // SIGGRP as written
    uint32_t flags = 0;                      // LightFlag
};

// Reads the attributes of a light object; values that cannot be read stay unknown.
LightAttributes lightAttributesOf(const ChartObject& light);

// The description: direction prefixes, character with its group, colours, period, height,
// range and status ("Dir Fl(2)WR 10s12m9M(temp)"). Values of 9999 are left out.
std::string lightDescription(int32_t character, const std::string& group, double period, double height,
                             double range, uint32_t flags);

}  // namespace ce
