#pragma once
// This machine's tide prediction server: the operations of TideServer answered from a station
// file of harmonic constants (TideDatabase). Not an authority for navigation: the application
// texts say so, as the licence of the station data does.
//
// Station numbers are the record numbers of the file. The kinds: a harmonic tide station is a
// "Standard port", one predicted by offsets a "Secondary port (non-harmonic)"; streams are
// "Stream (harmonic)" or "Stream (non-harmonic)". Details of a single station carry the levels
// of the prediction time's year (highest and lowest astronomical tide among them); details of
// several stations carry the mean level of harmonic stations only, since a year of predictions
// for each would take seconds.

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "outside/tideserver/StationLevels.h"
#include "outside/tideserver/TideDatabase.h"
#include "outside/tideserver/TideServer.h"

namespace korvan::tideserver {

// The chart scale denominators below which stations are shown.
inline constexpr int32_t kHarmonicStationDisplayScale = 1000000;
inline constexpr int32_t kOffsetStationDisplayScale = 500000;
// More samples than this in one prediction request are refused (E_INVALIDARG): two years at
// one minute, or twenty stations for a year at 5 minutes.
inline constexpr size_t kMaxPredictionSamples = 2'100'000;

class LocalTideServer final : public TideServer {
public:
    using Clock = std::function<double()>;  // the present as an automation date (UTC)

    LocalTideServer(std::shared_ptr<const TideDatabase> database, std::shared_ptr<LevelCache> levels,
                    Clock now = {});

    HRESULT FindStations(std::string_view searchText, int32_t kind, int32_t reserved, std::string& stations) override;
    HRESULT FindStationsInArea(double north, double south, double east, double west, int32_t kind, int32_t reserved,
                               std::string& stations) override;
    HRESULT GetStationDetails(std::string_view stations, std::string& details) override;
    HRESULT GetPredictions(std::string_view stations, double start, double end, int32_t intervalMinutes,
                           std::string& predictions) override;
    HRESULT GetAppInfo1(std::string& text) override;
    HRESULT GetAppInfo2(std::string& text) override;
    HRESULT GetAppInfo3(std::string& text) override;
    HRESULT GetAppInfo4(std::string& text) override;
    HRESULT GetAppInfoDate(double& date) override;
    HRESULT DaysToFullMoon(int16_t& days) override;
    HRESULT SetPredictionTime(double date) override;
    HRESULT SetStartMode(int32_t mode) override;

private:
    double PredictionTime() const;
    // Station time offset (UTC - station time, hours) at the prediction time.
    double TimeZoneHours(const std::string& zoneName);
    std::string StationList(const std::function<bool(const StationRecord&)>& wanted, int32_t kind) const;
    // The known stations of a station list text; none when it is no station list.
    std::optional<std::vector<const StationRecord*>> Stations(std::string_view list) const;

    std::shared_ptr<const TideDatabase> database_;
    std::shared_ptr<LevelCache> levels_;
    Clock now_;
    std::optional<double> predictionTime_;
    std::map<std::string, double> zoneHours_;  // of the zones of one details call
};

// The kind's text of a station in the documents.
std::string_view StationTypeText(const StationRecord& station);

}  // namespace korvan::tideserver
