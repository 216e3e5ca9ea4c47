#pragma once
// Daylight and twilight events of the sun for one position over a span of days, from the chart
// engine's astro calculator: for each day from the one before the start day to `days` after
// it, the rises and sets through the upper limb, civil and nautical limits become events that
// begin a state. Times are days relative to the start of the update (negative before it).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ce::tide {
class AstroCalculator;
}

namespace korvan::tides {

enum TTAstroKind : int32_t {
    kDaylight = 1,          // the upper limb has risen
    kNauticalTwilight = 2,  // between -6 and -12 degrees
    kCivilTwilight = 3,     // between the upper limb's limit and -6 degrees
    kNight = 4,             // below -12 degrees
};

struct TTAstroEvent {
    double Time = 0.0;  // days from TTAstro::Start
    int32_t Kind = kDaylight;
    friend bool operator<(const TTAstroEvent& a, const TTAstroEvent& b) { return a.Time < b.Time; }
};

class TTAstro {
public:
    TTAstro();
    ~TTAstro();
    TTAstro(const TTAstro&) = delete;
    TTAstro& operator=(const TTAstro&) = delete;

    // Creates the calculator and sets its time bases to GMT.
    bool Init();
    bool SetPosition(double latitude, double longitude);
    // Rebuilds Events for the day before the start day up to `days` after it (9 days for 7).
    // `stationTimeZone` has no effect: every time is UTC.
    bool UpdateAstro(double start, double days, double stationTimeZone);
    // Forgets the position and the events; Start and LastError stay.
    void Clear();

    bool Initialised = false;
    double Latitude = 0.0, Longitude = 0.0;
    double FirstDay = 0.0;  // noon of the day before the start day
    double Start = 0.0;
    double Days = 0.0;
    std::string LastError;
    std::unique_ptr<ce::tide::AstroCalculator> Calculator;
    std::vector<TTAstroEvent> Events;  // in time order after an update
};

}  // namespace korvan::tides
