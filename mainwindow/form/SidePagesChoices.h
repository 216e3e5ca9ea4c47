#pragma once
// What the side pages' lists stand for: the value behind each item of the AIS page's ranges
// and past-track list, the safety page's anti-grounding time and width lists, and the own
// ship page's vector times. An index outside a list gives its first value.

#include <cstdint>
#include <string>
#include <vector>

namespace korvan::mainwindow::form {

// cmbAisRange and cmbClassBRange: nautical miles.
double SleepingRangeNm(int index);
// cmbAisActive: nautical miles; 9999 for "no limit".
double ActivationRangeNm(int index);
// cmbAisLost: nautical miles.
double LostRangeNm(int index);

// cmbAisTrack: minutes of past track and the thinning (0: a point a minute).
struct PastTrack {
    int32_t minutes = 0;
    int32_t thinning = 0;
};
PastTrack PastTrackFor(int index);

// cbFwd: the anti-grounding look-ahead in seconds and the overview's scale step for it.
struct LookAhead {
    int32_t seconds = 1;
    int32_t overviewStep = 3;
};
LookAhead LookAheadFor(int index);

// cbSector: the anti-grounding check's half width in nautical miles.
double CheckWidthNm(int index);

// cbBoatVector: the own-ship vector's time in minutes.
int32_t VectorMinutes(int index);

// edTimeZone's text for a time zone in 10-minute steps: "+02:10" for 13, " -00:30" for -3,
// " -01:10" for -7.
std::string TimeZoneText(int32_t steps);

// edWheelover's text for a wheel-over distance in hundredths of a nautical mile: "------"
// when it is off (negative), else "%.2f NM".
std::string WheeloverText(int32_t hundredthsNm);

// The texts of the data page's functions (the language file's, or these).
struct DataFunctionTexts {
    std::string toFile = "to file", fromFile = "from file", toFirstStation = "to 1", toSecondStation = "to 2",
                remove = "Delete";
};

// The data page's functions (rgDataData): "to file", "from file", the second station's entry
// when its address has at least 10 characters ("to " and its name when the name sorts after a
// single space, else "to 1"), the third station's only together with the second's ("to 2"
// without a name), then "Delete".
std::vector<std::string> DataFunctionItems(const std::string& secondAddress, const std::string& secondName,
                                           const std::string& thirdAddress, const std::string& thirdName,
                                           const DataFunctionTexts& texts = {});
// A station address of [NmeaPort] tcp_adr_<n> is used when it has at least 10 characters.
bool StationAddressUsable(const std::string& address);

// The transfer function of an entry of a list of `count` entries: 0 copy out to a file, 1 copy
// in from a file, 2 transfer to another station, 3 delete.
int32_t DataFunctionOf(int entry, int count);

}  // namespace korvan::mainwindow::form
