#pragma once
// What the program asks the data centre for and what the download control reports about it:
// a data request with its products, a subscription request, and their documents. Status
// fields (-1 or empty for none) are filled when a status document is read into a record, and
// travel out again with the record. Date-times count days since 1899-12-30; -1.0 is unset.
//
// Documents come in two generations, by the chart engine's version: below 405 a "Subscription"
// element and a "DCAM_Requests" document with numeric times; from 405 on both are
// "DataCenter_Requests" documents (written under the root name "DCAM_Requests") with times as
// "yyyy-mm-ddThh:nn:ssZ" texts. Writing fills an empty Id (a GUID in braces, upper case) and an
// unset SendTime, which then stay in the record.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace korvan::weatherdownload {

struct WeatherRequestProduct {
    int32_t Period = -1;    // days
    int32_t TimeStep = -1;  // hours
    int32_t Id = -1;        // the subscribed product; 10 is the cyclone product
    double North = 0.0, South = 0.0, West = 0.0, East = 0.0;  // degrees, north and east positive
    std::vector<int32_t> Objects;                             // requested parameters, in order

    friend bool operator==(const WeatherRequestProduct&, const WeatherRequestProduct&) = default;
};

struct WeatherRequest {
    WeatherRequest();

    int32_t Percentage = -1;  // below 100 the request is still in progress
    int32_t RequestID = -1;   // the data centre's number
    std::string Error;
    int32_t State = -1;
    double SendTime = -1.0;
    double StartDate = -1.0;
    double ScheduledTime = -1.0;
    double HistoricalDate = -1.0;
    std::string Format;  // "grib" below engine version 500, "cm93v3" from 500 on
    std::string Id;
    std::vector<WeatherRequestProduct> Products;
    bool Loaded = false;

    void Clear();

    bool SaveToText(std::string& text);
    // Generation 2 replaces the root's name in `text` itself.
    bool LoadFromText(std::string& text);
    bool WriteGeneration1(std::string& text);
    bool WriteGeneration2(std::string& text);
    // Generation 1 appends the document's products to those held; generation 2 clears first.
    bool ReadGeneration1(const std::string& text);
    bool ReadGeneration2(std::string& text);

    bool SaveToFile(const std::filesystem::path& file);
    bool LoadFromFile(const std::filesystem::path& file);
};

struct WeatherSubRequest {
    int32_t State = -1;
    int32_t Percentage = -1;
    std::string Error;
    double SendTime = -1.0;
    double StartDate = -1.0;
    double ScheduledTime = -1.0;
    std::string Id;
    bool Loaded = false;

    // The empty state the manager puts it in before each subscription request.
    void Reset() { *this = WeatherSubRequest{}; }

    bool SaveToText(std::string& text);
    bool LoadFromText(std::string& text);
    bool WriteGeneration1(std::string& text);
    bool WriteGeneration2(std::string& text);
    bool ReadGeneration1(const std::string& text);
    bool ReadGeneration2(std::string& text);

    bool SaveToFile(const std::filesystem::path& file);
    bool LoadFromFile(const std::filesystem::path& file);
};

// The administrative block a request document may carry; the program never fills or writes one.
struct WeatherRequestAdmin {
    std::string SystemId, OSName, OSVersion, SWName, SWVersion, Protocol;
    int32_t AttachmentMaxSize = 0;
    std::string CreatedDate;
};

// A generation 2 time text: characters 1-4 the year, 6-7 the month, 9-10 the day, 12-13 the
// hour, 15-16 the minute, 18-19 the second; -1.0 when shorter than 19 characters or not a valid
// date and time. A part that is not a number takes 1899, 12, 31, 23, 59 or 58.
double ParseRequestDateTime(std::string_view text);

// The product format of the engine version in force.
std::string RequestFormat();

}  // namespace korvan::weatherdownload
