/*
 * Turns list positions on the side pages into values, and values into the texts of their fields.
 * Each lookup reads a constant table through At, so a table must keep the order and length of its
 * combo's items in SidePages.cpp. DataFunctionItems and DataFunctionOf form a pair: the first
 * builds the data page's list, the second reads an entry's function back from its position,
 * relying on "Delete" being last.
 */
#include "mainwindow/form/SidePagesChoices.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace korvan::mainwindow::form {

namespace {

constexpr double kMetresPerNm = 1852.0;
constexpr std::array kSleepingNm{1.0, 3.0, 6.0, 12.0, 20.0, 30.0, 40.0, 50.0};
constexpr std::array kActivationNm{0.0, 1.0, 2.0, 3.0, 6.0, 10.0, 15.0, 20.0, 9999.0};
constexpr std::array kLostNm{1.0, 2.0, 3.0, 5.0, 10.0, 15.0};
// The time covered is minutes x (thinning + 1). Item 10, "4 h.  (2m)", is {120, 1}: 120 x 2 = 240
// minutes. The last, {120, 11}, gives 120 x 12 = 1440 minutes, which is 24 hours.
constexpr std::array kPastTracks{PastTrack{0, 0},   PastTrack{3, 0},   PastTrack{6, 0},   PastTrack{12, 0},
                                 PastTrack{20, 0},  PastTrack{30, 0},  PastTrack{45, 0},  PastTrack{60, 0},
                                 PastTrack{90, 0},  PastTrack{120, 0}, PastTrack{120, 1}, PastTrack{120, 2},
                                 PastTrack{120, 5}, PastTrack{120, 11}};
constexpr std::array kLookAheads{LookAhead{1, 3},    LookAhead{10, 3},   LookAhead{20, 4},   LookAhead{30, 5},
                                 LookAhead{60, 6},   LookAhead{120, 6},  LookAhead{180, 7},  LookAhead{240, 8},
                                 LookAhead{300, 8},  LookAhead{360, 9},  LookAhead{600, 10}, LookAhead{900, 11},
                                 LookAhead{1200, 12}, LookAhead{1800, 12}, LookAhead{3600, 12}};
// The first seven widths are given in metres and converted: 100 m is 100 / 1852, about 0.054 NM.
constexpr std::array kWidthsNm{1 / kMetresPerNm,  5 / kMetresPerNm,   10 / kMetresPerNm, 20 / kMetresPerNm,
                               50 / kMetresPerNm, 100 / kMetresPerNm, 150 / kMetresPerNm, 0.1,
                               0.2,               0.3,                0.5,               1.0};
constexpr std::array kVectorMinutes{1, 2, 3, 4, 5, 6, 10, 12, 15, 18, 20, 24, 30, 60};

template <class Table>
auto At(const Table& table, int index)
{
    // The sign is tested before the cast, since -1, a combo's index with nothing chosen, would
    // become a huge size_t. For the activation range the fallback is 0.0, the "off" item.
    return index >= 0 && size_t(index) < table.size() ? table[size_t(index)] : table[0];
}

}  // namespace

double SleepingRangeNm(int index) { return At(kSleepingNm, index); }
double ActivationRangeNm(int index) { return At(kActivationNm, index); }
double LostRangeNm(int index) { return At(kLostNm, index); }
PastTrack PastTrackFor(int index) { return At(kPastTracks, index); }
LookAhead LookAheadFor(int index) { return At(kLookAheads, index); }
double CheckWidthNm(int index) { return At(kWidthsNm, index); }
int32_t VectorMinutes(int index) { return At(kVectorMinutes, index); }

std::string TimeZoneText(int32_t steps)
{
    char text[16];
    // Division and remainder both round towards zero, so -7 splits into -1 hour and -1 step, and
    // abs makes that "10" minutes. From -1 to -5 the hour is 0 and has no sign to print, hence the
    // separate branch with a written minus.
    const int tens = std::abs(steps % 6);
    if (steps >= 0)
        std::snprintf(text, sizeof text, "+%02d:%d0", steps / 6, tens);
    else if (steps >= -5)
        std::snprintf(text, sizeof text, " -%02d:%d0", 0, tens);
    else
        std::snprintf(text, sizeof text, " %03d:%d0", steps / 6, tens);
    return text;
}

std::string WheeloverText(int32_t hundredthsNm)
{
    // Zero is still a distance and reads "0.00 NM"; 25 reads "0.25 NM".
    if (hundredthsNm < 0) return "------";
    char text[24];
    std::snprintf(text, sizeof text, "%.2f NM", hundredthsNm * 0.01);
    return text;
}

std::vector<std::string> DataFunctionItems(const std::string& secondAddress, const std::string& secondName,
                                           const std::string& thirdAddress, const std::string& thirdName,
                                           const DataFunctionTexts& texts)
{
    // A string comparison: an empty name and a single blank both count as no name.
    const auto named = [](const std::string& name) { return name > " "; };
    std::vector<std::string> items = {texts.toFile, texts.fromFile};
    if (StationAddressUsable(secondAddress)) {
        items.push_back(named(secondName) ? "to " + secondName : texts.toFirstStation);
        if (StationAddressUsable(thirdAddress)) items.push_back(named(thirdName) ? "to " + thirdName : texts.toSecondStation);
    }
    items.push_back(texts.remove);
    return items;
}

bool StationAddressUsable(const std::string& address)
{
    constexpr std::size_t kMinStationAddress = 10;
    return address.size() >= kMinStationAddress;
}

int32_t DataFunctionOf(int entry, int count)
{
    constexpr int32_t kToFile = 0, kFromFile = 1, kToStation = 2, kDelete = 3;
    if (entry <= 0) return kToFile;
    if (entry == 1) return kFromFile;
    // With 5 entries, 2 and 3 are stations and 4 is delete; with 3 entries, 2 is already delete.
    // Both stations give the same function, so the caller must tell them apart by the entry
    // itself.
    return entry >= count - 1 ? kDelete : kToStation;
}

}  // namespace korvan::mainwindow::form
