#pragma once
// The weather manager: the program's one link to the weather component. It owns the component's
// objects, knows whether and what weather data is loaded, keeps the layer settings table, the
// alarm conditions, the forecast time and period and the drawing properties the main view hands
// to the weather layer, and loads forecast and cyclone files.
//
// Operations answer HRESULTs: E_ABORT while the manager is not initialised or no weather file is
// loaded, E_INVALIDARG for a missing argument or a value out of range, E_UNEXPECTED after an
// exception; no exception leaves them. Everything runs on the main thread, except the forecast
// load (on its load thread, with Loading set) and the drawing properties the view asks for on
// its drawing thread; the manager's state is guarded for those.

#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "chartview/PropertyTable.h"
#include "core/route/RouteWeatherPoint.h"
#include "outside/chartengine/geo/GeoTypes.h"
#include "outside/chartengine/view/Query.h"
#include "outside/chartengine/weather/ConditionsInterpreter.h"
#include "outside/chartengine/weather/WeatherLayer.h"
#include "platform/win/IniFile.h"
#include "weather/TWAlarmCondition.h"
#include "weather/TWGraphParam.h"
#include "weather/TWParam.h"
#include "weather/TWValue.h"
#include "weather/WeatherManagerNeeds.h"
#include "weather/cWeatherObjects.h"

namespace korvan::weather {

using win::HRESULT;
class TGribLoadThread;

// "No time": the smallest positive normal double.
inline constexpr double kNoTime = 2.2250738585072014e-308;

class WeatherManager2 {
public:
    // The layer settings at their defaults; the alarm conditions read from Weather.ini.
    WeatherManager2();
    // Writes [Weather Params] and [Alarm Conditions] back, then releases the component.
    ~WeatherManager2();
    WeatherManager2(const WeatherManager2&) = delete;
    WeatherManager2& operator=(const WeatherManager2&) = delete;

    // Makes the weather layer, its property face and the conditions interpreter, opens the
    // layer's presentation through the view's chart manager (writing the calibrated palettes and
    // applying the colour scheme again), and reads [Weather Params]. S_OK, or the first failing
    // step's code (the layer and its properties are then released); E_UNEXPECTED after an
    // exception. Without a view, or a view without a chart manager, the presentation steps are
    // left out.
    HRESULT Init(WeatherView* view);

    bool IsInitialized() const;
    bool IsLoading() const;
    bool IsDataLoaded() const;
    bool IsOverlayShown() const;
    // Whether the last cyclone load found no cyclone in effect; clears the mark.
    bool TakeNoCyclonesFlag();
    // The operator's switch; the view is redrawn when it changes.
    void ShowOverlay();
    void HideOverlay();
    // The weather layer's presentation topic. E_FAIL without an out place, while not
    // initialised or without the layer.
    HRESULT GetLayerId(win::Guid* out);
    // The main view's centre; false without a ready view.
    bool GetMapCenter(ce::GeoPoint* out) const;
    // Own ship's position in the main view; false without a ready view or a valid position.
    bool GetVesselPosition(ce::GeoPoint* out) const;
    void ClearLoadErrors();
    void GetCycloneLoadError(std::string* out) const;
    void GetWeatherLoadError(std::string* out) const;

    // ---- Value texts ----
    HRESULT FillValue(int32_t attribute, const win::Variant& value, TWValue* record);

    // ---- Layer settings ----
    int32_t GetActive(int32_t weatherClass) const;
    HRESULT SetActive(int32_t weatherClass, int32_t active);
    HRESULT GetMetrics(int32_t weatherClass, int32_t* bits) const;
    HRESULT SetMetrics(int32_t weatherClass, int32_t bits);
    HRESULT GetPointSymbol(int32_t weatherClass, int32_t* mode) const;
    HRESULT SetPointSymbol(int32_t weatherClass, int32_t mode);
    HRESULT GetUnits(int32_t weatherClass, int32_t* unit) const;
    HRESULT SetUnits(int32_t weatherClass, int32_t unit);
    bool GetWindInKnots() const;
    void SetWindInKnots(bool on);
    HRESULT GetParam(TWParam* record);
    HRESULT SetParam(const TWParam* record);
    HRESULT GetParamList(std::vector<TWParam>* list);
    HRESULT SetParamList(const std::vector<TWParam>* list, bool redraw);
    HRESULT SaveParamSettings();
    HRESULT LoadParamSettings();

    // ---- Alarm conditions ----
    TWAlarmCondition& GetAlarmCondition() { return AlarmCondition; }
    std::string GetAlarmExpression() const;
    void UpdateAlarmExpression(bool redraw);

    // ---- Drawing properties and point information ----
    HRESULT UpdateDrawProperties();
    const chartview::PropertyTable* GetDrawProperties() const { return &DrawPropertyList; }
    HRESULT CountDrawProperties(int32_t* count);
    void ClearDrawProperties();
    // The drawing properties rebuilt and copied in one step, for a drawing on another thread.
    ce::LayerProperties DrawPropertiesForQuery();
    HRESULT GetLayerClass(int32_t layer, int32_t* weatherClass);
    HRESULT GetPointInfo(const ce::GeoPoint* position, std::vector<TWValue>* list);
    // The verdict of the alarm conditions at every point of a route, at the point's time, into
    // its AlarmResult: E_ABORT without loaded data, S_OK and nothing changed for no points or
    // without a conditions interpreter; a rejected analysis changes no point.
    HRESULT AnalyzeRoute(std::vector<core::TWRoutePoint>* points);
    // The values of the graph rows' series at a position and the current forecast time into
    // Value1-Value3, and the alarm verdict into Value1 of an alarm zone row the layer does not
    // answer: E_ABORT while not initialised, without loaded data, layers or series; E_INVALIDARG
    // without a position or rows; the failing code of the layer or the interpreter.
    HRESULT GetGraphValues(const ce::GeoPoint* position, std::vector<TWGraphParam>* rows);
    // A value of a class from the layer's base unit into the class's display unit; unchanged
    // for a class without a base unit. E_ABORT without loaded data, E_INVALIDARG for class 0 or
    // no value.
    HRESULT ToDisplayUnit(int32_t weatherClass, double* value);
    // Every attribute of the loaded classes (cyclones excepted) along the route points at their
    // times, in the layer's base units; directions relative to the point's course when asked.
    // E_ABORT while not initialised, without layers or attributes; E_INVALIDARG for a missing
    // argument or no points.
    HRESULT GetRouteTimeSeries(const std::vector<core::TWRoutePoint>* points, std::vector<TWAttribute>* attributes,
                               std::vector<std::vector<s_TimeSeriesPoint>>* series, bool relative);

    // ---- Forecast time and component interfaces ----
    HRESULT GetCurrentTime(double* dateTime);
    HRESULT GetStartTime(double* dateTime);
    HRESULT GetEndTime(double* dateTime);
    double GetRawCurrentTime() const;
    HRESULT SetCurrentTime(const double* dateTime, bool redraw);
    HRESULT SetTimeOffset(double offsetDays, bool redraw);
    std::shared_ptr<ce::weather::WeatherData> GetDataInterface() const;
    std::shared_ptr<ce::weather::WeatherGeoDatabase> GetLayerInterface() const;

    // ---- File loading ----
    HRESULT LoadWeatherFile(const std::string& fileName);
    HRESULT LoadCycloneFile(const std::string& fileName);
    // The forecast and the cyclone file shown; empty while none is.
    std::string GetWeatherFileName() const;
    std::string GetCycloneFileName() const;
    // Set and cleared by the load thread.
    void SetLoading(bool on) { Loading = on; }
    // Keeps a load thread until it has ended (or the manager goes); drops those that ended.
    void AdoptLoadThread(std::unique_ptr<TGribLoadThread> thread);

private:
    HRESULT LoadFile(const std::string& fileName, bool cyclones);
    // Step 2 of SetTimeOffset: the forecast period from the layers' times, the current time kept
    // inside it; the code of the last layer query.
    HRESULT RecomputePeriod();
    // A time of the manager (read under its lock) as a date-time.
    HRESULT TimeAsDateTime(const double& time, double* out) const;
    // A field of a class's record into `out` (0 for a class outside the table).
    HRESULT ReadRecord(int32_t weatherClass, int32_t WeatherObject::*field, int32_t* out) const;
    void RefreshIfShown(bool redraw);
    bool Loaded() const { return Initialized && DataLoaded; }
    void PassPointSymbol(int32_t weatherClass, int32_t mode);
    void PassUnits(int32_t weatherClass, int32_t unit);
    HRESULT ApplyParam(const TWParam& record);
    void ReadParams(const win::IniFile& ini, long count, std::set<std::string>& faults);

    mutable std::recursive_mutex lock_;

    std::shared_ptr<ce::weather::WeatherGeoDatabase> Layer;
    std::shared_ptr<ce::weather::WeatherProperties> Properties;
    std::shared_ptr<ce::weather::ConditionsInterpreter> Interpreter;
    cWeatherObjects Objects;
    bool Initialized = false;
    bool DataLoaded = false;
    bool OverlayShown = false;
    bool NoCyclones = false;
    bool WindInKnots = false;
    std::atomic<bool> Loading = false;
    int32_t LayerCount = 0;
    std::string AlarmExpression;
    std::string WeatherLoadError;
    std::string CycloneLoadError;
    TWAlarmCondition AlarmCondition;
    std::string WeatherFileName;
    std::string CycloneFileName;
    double CurrentTime = kNoTime;
    double StartTime = 0, EndTime = 0;
    double TimeOffset = 0;
    chartview::PropertyTable DrawPropertyList;
    WeatherView* View = nullptr;
    std::mutex threadsLock_;
    std::vector<std::unique_ptr<TGribLoadThread>> loadThreads_;
};

// The single weather manager; null until the main window makes it.
extern WeatherManager2* WeatherManagerInstance;

}  // namespace korvan::weather
