#pragma once
// The subscription: which weather products the ship may download, each with its validity, the
// area it covers, its weather parameters, forecast periods and time steps. It is read from
// "Subscription\Subscription.xml" of the weather folder.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace korvan::weatherdownload {

// One weather parameter of a product (also a parameter of a stored forecast's info).
struct WeatherSub_Object {
    std::string Name;
    std::string Description;
    double Weight = 0;        // size weight per area and time step
    double HeaderWeight = 0;  // fixed size part
    int32_t id = 0;

    friend bool operator==(const WeatherSub_Object&, const WeatherSub_Object&) = default;
};

struct WeatherSub_Product {
    std::string Name;         // the forecast model, as the data centre names its files
    std::string Description;
    double Valid = 1.0;       // end of the subscription, days since 1899-12-30, whole seconds
    int32_t id = 0;
    std::string CoverageName;
    double Area = 0;          // square degrees
    std::string GUID;
    double North = 0, South = 0, West = 0, East = 0;  // degrees
    double width = 0, height = 0;                     // from engine version 405 on
    int32_t history_days = 0;                         // from engine version 405 on
    std::map<int32_t, WeatherSub_Object> Objects;     // by parameter id
    std::vector<int32_t> TimeSteps;                   // hours, in document order
    std::vector<int32_t> Periods;                     // days, in document order
};

struct WeatherSub {
    std::map<int32_t, WeatherSub_Product> Products;  // by product id
    std::vector<int32_t> ProductIds;                 // listing order
    bool Loaded = false;

    // Replaces the record with the subscription document in the file. A missing file changes
    // nothing; an unreadable one leaves the products as they were; a text that is no
    // subscription leaves none. Products with an impossible Valid or without a Coverage are
    // left out. True when the document was read.
    bool LoadFromFile(const std::filesystem::path& file);
};

// The fixed listing order of the products the program knows; the others follow by id.
inline constexpr int32_t kProductListingOrder[] = {9, 1, 5, 12, 7, 8, 11, 13, 14, 6, 10};

}  // namespace korvan::weatherdownload
