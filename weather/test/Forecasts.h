#pragma once
// Forecast and cyclone files for the weather manager's tests: fields of a 2-degree grid from 60N
// 0E to 0N 30E made with ecCodes, at chosen hours from 2007-03-23 12:00 UTC.

#include <filesystem>
#include <string>
#include <vector>

#include "outside/chartengine/weather/test/GribFixtures.h"

namespace korvan::weather::test {

struct Field {
    const char* shortName;
    double value;  // the same at every point
    long hours = 0;
};

inline bool writeForecast(const std::filesystem::path& file, const std::vector<Field>& fields)
{
    std::vector<ce::weather::test::GribMessage> messages;
    for (const Field& f : fields)
        messages.push_back({"regular_ll_sfc_grib2", {}, {{"shortName", f.shortName}},
                            {{"bitsPerValue", 24}, {"forecastTime", f.hours}}, {}, [v = f.value](double, double) { return v; }});
    return ce::weather::test::writeGrib(file, messages);
}

// The sample's reference time.
inline double forecastBase() { return *win::EncodeOleDate({2007, 3, 23, 12, 0, 0, 0}); }

// A cyclone at 40N 10E with its points at the given hours after the forecast's reference time.
inline std::string cycloneXml(std::vector<int> hours)
{
    std::string xml = "<Cyclones><Cyclone name=\"ALPHA\" wmoHeader=\"WTNT31 KNHC\" category=\"3\">";
    for (int h : hours) {
        const auto parts = *win::DecodeOleDate(forecastBase() + h / 24.0);
        char time[32];
        std::snprintf(time, sizeof time, "%04d-%02d-%02dT%02d:%02d:00Z", parts.year, parts.month, parts.day, parts.hour, parts.minute);
        xml += std::string("<Point kind=\"forecast\" time=\"") + time +
               "\" lat=\"40\" lon=\"10\" course=\"315\" speed=\"5\" maxWind=\"50\" maxGust=\"60\"/>";
    }
    return xml + "</Cyclone></Cyclones>";
}

}  // namespace korvan::weather::test
