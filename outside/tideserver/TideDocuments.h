#pragma once
// The XML texts the server answers with and reads: station lists ("TideStations"), station
// details ("Stations") and predictions ("Predictions"). Each element stands on a line of its
// own; texts are escaped; times "YYYY-MM-DDTHH:MM:SS" in UTC; numbers with a decimal point
// whatever the locale.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "outside/tideserver/StationLevels.h"
#include "outside/tideserver/StationPredictor.h"

namespace korvan::tideserver {

// The station number texts of a "TideStations" document, in order. False when the text is not
// such a document.
bool ReadStationList(std::string_view text, std::vector<std::string>& numbers);

class DocumentWriter {
public:
    explicit DocumentWriter(std::string_view root);
    // The document, its root closed.
    std::string Finish();

    void StationNumber(int32_t number);

    // One "Station" of the details.
    struct Details {
        const StationRecord* station = nullptr;
        std::string_view type;             // the station kind's text
        double timeZoneHours = 0.0;        // UTC - station time
        double daysToSpringTide = 0.0;
        int32_t minimumDisplayScale = 0;
        const StationLevels* levels = nullptr;  // tide stations with a year of levels
    };
    void StationDetails(const Details& details);

    // One "Station" of the predictions.
    void TidePrediction(int32_t number, double start, double stepDays, const std::vector<double>& levels,
                        const std::vector<TideEvent>& events);
    // Rates are |rate| along the flood or the ebb direction.
    void StreamPrediction(const StationRecord& station, double start, double stepDays, const std::vector<double>& rates,
                          const std::vector<StreamEvent>& maxima, const std::vector<SlackWater>& slacks);

private:
    void Open(std::string_view name);
    void Close(std::string_view name);
    void Text(std::string_view name, std::string_view text);
    void Number(std::string_view name, double value, int decimals);
    void Time(std::string_view name, double oleDate);
    void Rate(std::string_view element, const StationRecord& station, double time, double rate);

    std::string root_;
    std::string out_;
};

}  // namespace korvan::tideserver
