// Which grid rows a complete sentence lights: by its kind, the fields it must carry, and the
// slots whose input, queue and sentence kind it matches.

#include <cstdio>
#include <cstring>

#include "apps/setup/live/SerialTestReader.h"
#include "apps/setup/live/TestInputState.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/GlobalState.h"

namespace korvan::setup {

namespace {

const core::SettingsBlock_typ& B = core::SettingsBlock;

// Kind codes of the test reader's own table (positions from 1; 86-91 proprietary).
enum TestKind : int {
    kGGA = 1, kGLL = 2, kVTG = 3, kRMC = 4, kTTM = 5, kHDT = 6, kGNS = 7, kDPT = 8, kDBT = 9,
    kRSD = 11, kOSD = 12, kVHW = 13, kTHS = 14, kMWV = 15, kWPL = 17, kRTE = 18, kVBW = 19,
    kVDM = 22, kVDO = 23, kTTD = 27,
    kPBRV = 86, kPANZS = 88, kPESSD = 89, kAGHTD = 90, kPZRVC = 91,
};

// Looks at first characters only; a field sscanf never reached is still an empty text and fails
// here.
bool Hemisphere(const char* ns, const char* ew)
{
    return (ns[0] == 'N' || ns[0] == 'S') && (ew[0] == 'E' || ew[0] == 'W');
}

// The same 0 to 360 window is applied to angles, position minutes and speeds, so it is a
// plausibility bound and not a check of the unit.
bool InRange(float a, float b) { return !IsBadAngle(a) && !IsBadAngle(b); }

uint8_t KindOf(Slot s) { return B.sensor_id[static_cast<std::size_t>(SlotIndex(s))]; }
uint8_t PortOf(Slot s) { return B.sensor_port[static_cast<std::size_t>(SlotIndex(s))]; }
int QueueOf(Slot s) { return core::SensorIecQueueIndex[static_cast<std::size_t>(SlotIndex(s))]; }

}  // namespace

bool SerialTestReader::Matches(Slot slot, int input, int queue) const
{
    // Slot ports count from 1 and inputs from 0, so a slot on COM 3 matches input 2. The
    // subtraction is done in int: port 0 becomes -1, which equals no input. The queue is compared
    // for serial inputs too, so callers must pass the index a slot without a queue holds.
    return PortOf(slot) - 1 == input && queue == QueueOf(slot);
}

void SerialTestReader::Light(Slot slot, int input, int queue)
{
    // Sets the full count instead of adding to it, so every further valid sentence restarts the
    // lit time. RowOfSlot must give 1 to 25 for the slots passed in.
    if (Matches(slot, input, queue)) LampCount[static_cast<std::size_t>(RowOfSlot(slot) - 1)] = kLampLit;
}

// Adds the slot's configured kind to the test in Light: a position slot set to GLL stays dark when
// GGA arrives on its port. The kinds are alternatives, and the first hit ends the search.
void SerialTestReader::LightIf(Slot slot, int input, int queue, std::initializer_list<uint8_t> kinds)
{
    for (const uint8_t k : kinds)
        if (KindOf(slot) == k) {
            Light(slot, input, queue);
            return;
        }
}

void SerialTestReader::LightPzrvc(int input, int queue)
{
    const auto onSfElsewhere = [&](Slot s) { return PortOf(s) == kSfPort && QueueOf(s) != queue; };
    // On the 450 input, one slot expecting this data on another queue vetoes the whole sentence.
    // With water speed on queue 2 and depth on queue 3, both of the NMEA 2000 kind, a sentence
    // from queue 3 lights neither, although depth matches. Other inputs and a negative queue skip
    // this test.
    if (input == kSfInput && queue >= 0) {
        const bool waterElsewhere = KindOf(Slot::WaterSpeed) == kind::WaterNmea2000 && onSfElsewhere(Slot::WaterSpeed);
        const bool depth2000 = KindOf(Slot::Depth) == kind::DepthNmea2000;
        const bool depthElsewhere = depth2000 && onSfElsewhere(Slot::Depth);
        // Wind has no kind test of its own; it counts only while depth is set to its NMEA 2000
        // kind on the SF port.
        const bool windElsewhere = depth2000 && PortOf(Slot::Depth) == kSfPort && onSfElsewhere(Slot::RelWind);
        if (waterElsewhere || depthElsewhere || windElsewhere) return;
    }
    LightIf(Slot::WaterSpeed, input, queue, {kind::WaterNmea2000});
    // The match of depth is also the gate for wind. Light then tests wind's own port and queue, so
    // wind set to another input stays dark.
    if (KindOf(Slot::Depth) == kind::DepthNmea2000 && Matches(Slot::Depth, input, queue)) {
        Light(Slot::Depth, input, queue);
        Light(Slot::RelWind, input, queue);
    }
}

// Expects the normalised sentence and its kind code to be set. Each case skips the six-character
// address with %*6s and judges n, the number of fields converted; suppressed %* fields are not
// counted. Because empty fields arrive as 0, later fields keep their place.
void SerialTestReader::DecodeSentence(int input, int queue, InputState& in)
{
    const char* s = in.sentence.c_str();
    // Each %1s writes one character and a closing zero, hence size 2; word and name leave the same
    // room after %160s and %32s.
    char ns[2] = {}, ew[2] = {}, status[2] = {}, mode[2] = {}, unit[2] = {};
    char word[161] = {}, name[33] = {};
    int hh = 0, mm = 0, day = 0, month = 0, year = 0, number = 0;
    long latDeg = 0, lonDeg = 0;
    float sec = 0, latMin = 0, lonMin = 0, speed = 0, course = 0, heading = 0, bearing = 0, distance = 0;
    float other[6] = {};

    switch (in.kindCode) {
    case kGGA:
    case kGNS: {
        const uint8_t code = in.kindCode == kGGA ? kind::GGA : kind::GNS;
        // Spares the parsing when neither position slot wants this sentence. LightIf repeats the
        // test per slot, so only the matching one is lit.
        const bool wanted = (KindOf(Slot::Position1) == code && Matches(Slot::Position1, input, queue)) ||
                            (KindOf(Slot::Position2) == code && Matches(Slot::Position2, input, queue));
        if (!wanted) return;
        // Widths split the packed fields: 123519 gives 12, 35 and 19, 4807.038 gives 48 and 7.038,
        // and 01131.000 gives 11 and 31. An empty position, read as zeros, has no minutes to split
        // off, so the reads slide on and ns receives a 0 that Hemisphere refuses.
        const int n = std::sscanf(s, "%*6s%2d%2d%f%2ld%f%1s%3ld%f%1s%160s%d", &hh, &mm, &sec, &latDeg, &latMin, ns,
                                  &lonDeg, &lonMin, ew, word, &number);
        // Nine conversions reach the east/west letter. Only both minutes being 0 refuses the fix;
        // GLL and RMC already refuse when one of them is.
        if (n < 9 || !Hemisphere(ns, ew) || (latMin == 0 && lonMin == 0) || !InRange(latMin, lonMin)) return;
        LightIf(Slot::Position1, input, queue, {code});
        LightIf(Slot::Position2, input, queue, {code});
        return;
    }
    case kGLL: {
        const int n = std::sscanf(s, "%*6s%2ld%f%1s%3ld%f%1s%2d%2d%f%1s%1s", &latDeg, &latMin, ns, &lonDeg, &lonMin, ew,
                                  &hh, &mm, &sec, status, mode);
        // The mode letter is the eleventh conversion, so the sentence must carry it, and only A or
        // D is accepted.
        if (n < 11 || !Hemisphere(ns, ew) || latMin == 0 || lonMin == 0 || (mode[0] != 'A' && mode[0] != 'D') ||
            !InRange(latMin, lonMin))
            return;
        LightIf(Slot::Position1, input, queue, {kind::GLL});
        LightIf(Slot::Position2, input, queue, {kind::GLL});
        return;
    }
    case kRMC: {
        const int n = std::sscanf(s, "%*6s%2d%2d%f%1s%2ld%f%1s%3ld%f%1s%f%f%2d%2d%2d", &hh, &mm, &sec, status, &latDeg,
                                  &latMin, ns, &lonDeg, &lonMin, ew, &speed, &course, &day, &month, &year);
        // Ten conversions are enough for the position, twelve add speed and course. A course of
        // 400 therefore still lights the position rows and leaves the course rows dark.
        if (n < 10 || status[0] != 'A' || !Hemisphere(ns, ew) || latMin == 0 || lonMin == 0) return;
        if (InRange(latMin, lonMin)) {
            LightIf(Slot::Position1, input, queue, {kind::PositionRMC});
            // Only the second slot also takes RMC for its NMEA 2000 kind; the same holds for
            // CogSog2 below and for Heading2 under HDT.
            LightIf(Slot::Position2, input, queue, {kind::PositionRMC, kind::PositionNmea2000});
        }
        if (n >= 12 && InRange(speed, course)) {
            LightIf(Slot::CogSog1, input, queue, {kind::CourseRMC});
            LightIf(Slot::CogSog2, input, queue, {kind::CourseRMC, kind::CourseNmea2000});
        }
        return;
    }
    case kVTG: {
        // The unit letters are dropped uncounted, so 84.4 T 77.8 M 22.4 gives n = 3.
        const int n = std::sscanf(s, "%*6s%f%*1s%f%*1s%f", &course, &other[0], &speed);
        if (n < 3 || !InRange(course, speed)) return;
        LightIf(Slot::CogSog1, input, queue, {kind::VTG});
        LightIf(Slot::CogSog2, input, queue, {kind::VTG});
        return;
    }
    case kOSD: {
        const int n = std::sscanf(s, "%*6s %f %1s  %f %1s %f  %160s %*f %*f %1s", &heading, status, &course, mode,
                                  &speed, word, unit);
        if (n < 3 || !InRange(heading, course)) return;
        LightIf(Slot::CogSog1, input, queue, {kind::CourseOSD});
        LightIf(Slot::CogSog2, input, queue, {kind::CourseOSD});
        LightIf(Slot::Heading1, input, queue, {kind::HeadingOSD});
        LightIf(Slot::Heading2, input, queue, {kind::HeadingOSD});
        LightIf(Slot::WaterSpeed, input, queue, {kind::WaterOSD});
        return;
    }
    case kHDT: {
        const int n = std::sscanf(s, "%*6s%f%1s", &heading, unit);
        if (n < 2 || IsBadAngle(heading) || unit[0] != 'T') return;
        LightIf(Slot::Heading1, input, queue, {kind::HDT});
        LightIf(Slot::Heading2, input, queue, {kind::HDT, kind::HeadingNmea2000});
        return;
    }
    case kVHW: {
        const int n = std::sscanf(s, "%*6s%f%*1s%*f%*1s%f%1s", &heading, &speed, unit);
        if (n < 1 || IsBadAngle(heading)) return;
        LightIf(Slot::Heading1, input, queue, {kind::HeadingVHW});
        LightIf(Slot::Heading2, input, queue, {kind::HeadingVHW});
        LightIf(Slot::WaterSpeed, input, queue, {kind::WaterVHW});
        return;
    }
    case kTHS:
        LightIf(Slot::Heading1, input, queue, {kind::THS});
        LightIf(Slot::Heading2, input, queue, {kind::THS});
        return;
    // The packed content is not examined, so arrival alone counts, and each slot's kind decides
    // whether it is lit. The AIS slot takes it whatever its kind.
    case kVDO:
        LightIf(Slot::Position1, input, queue, {kind::PositionVDO});
        LightIf(Slot::Position2, input, queue, {kind::PositionVDO});
        LightIf(Slot::CogSog1, input, queue, {kind::CourseVDO});
        LightIf(Slot::CogSog2, input, queue, {kind::CourseVDO});
        LightIf(Slot::Heading1, input, queue, {kind::HeadingVDO});
        LightIf(Slot::Heading2, input, queue, {kind::HeadingVDO});
        Light(Slot::Ais, input, queue);
        return;
    case kVDM: Light(Slot::Ais, input, queue); return;
    case kVBW: {
        const int n = std::sscanf(s, "%*6s   %f      %f      %1s  %f      %f      %1s  %f     %1s  %f      %1s",
                                  &other[0], &other[1], status, &other[2], &other[3], mode, &other[4], unit,
                                  &other[5], word);
        // The two water speeds and their status suffice; the later fields may be absent.
        if (n < 3 || status[0] != 'A') return;
        LightIf(Slot::WaterSpeed, input, queue, {kind::VBW});
        return;
    }
    case kTTM: {
        const int n = std::sscanf(s, "%*6s%2d    %f     %f     %1s %f     %f     %160s  %f     %f     %1s %32s          %1s",
                                  &number, &distance, &bearing, mode, &speed, &course, word, &other[0], &other[1], unit,
                                  name, status);
        // Q is treated like T, so a target still being acquired counts, as does a lost one (L). An
        // empty name arrives as 0 and still fills its conversion, which lets n reach 12.
        const char state = status[0] == 'Q' ? 'T' : status[0];
        if (n < 12 || distance == 0 || number >= 100 || unit[0] != 'N' || (state != 'T' && state != 'L') ||
            !InRange(bearing, course))
            return;
        LightIf(Slot::RadarTargets1, input, queue, {kind::TTM});
        LightIf(Slot::RadarTargets2, input, queue, {kind::TTM});
        return;
    }
    case kTTD:
        LightIf(Slot::RadarTargets1, input, queue, {kind::TTD});
        LightIf(Slot::RadarTargets2, input, queue, {kind::TTD});
        return;
    // Cursor slots are matched by port and queue alone, without comparing their kind.
    case kRSD:
        Light(Slot::RadarCursor1, input, queue);
        Light(Slot::RadarCursor2, input, queue);
        return;
    case kDPT: LightIf(Slot::Depth, input, queue, {kind::DPT}); return;
    case kDBT: LightIf(Slot::Depth, input, queue, {kind::DBT}); return;
    case kMWV: Light(Slot::RelWind, input, queue); return;
    case kWPL:
    case kRTE: Light(Slot::Route, input, queue); return;
    case kPBRV: LightIf(Slot::VoyageData, input, queue, {kind::Brunvoll}); return;
    // The kind set for track control selects the proprietary sentence that counts: a slot set to
    // NP5500 is not lit by PESSD on the same port.
    case kPANZS: LightIf(Slot::TrackControl, input, queue, {kind::NP2025, kind::NP5500}); return;
    case kPESSD: LightIf(Slot::TrackControl, input, queue, {kind::SEM200, kind::FAP3000}); return;
    case kAGHTD: LightIf(Slot::TrackControl, input, queue, {kind::AP80}); return;
    case kPZRVC: LightPzrvc(input, queue); return;
    default: return;  // MTW, ROT, ALR, ABK, DTM, RSA, BRG, $PRHO and unknown kinds light nothing
    }
}

}  // namespace korvan::setup
