#pragma once
// The weather graph control: the time series of the forecast (pressure, temperature, wind,
// current, rain, waves, dew point, clouds, water level, the alarm zone) drawn one band under the
// other against a common time axis, the forecast's current time as a vertical line. The window
// that owns it chooses the series shown, their look, the days on the axis, the data provider and
// the display units; moving the mouse over it reports the time under the cursor.
//
// Graph properties (set_GraphProperty): 0 day count (1-15), 10 time-axis step (labels every
// 3 x step hours), 16 grid colour (ARGB), 21 day label format and
// 28 cursor time format (strftime-like: %a %d %m %y %H %M), 29 true while the current time is
// being changed (no repaint until it goes false). Others are kept and not used; the background
// (19) is always the button face of the colour scheme in force, so that the graph follows it.
// Series properties (set_TimeSeriesProperty): 0 shown (bool), 1 number format of the value
// (text, read), 4 line width, 15 top of the value scale; others kept.

#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "outside/chartengine/weathergraph/TimeSeriesProviders.h"
#include "outside/chartengine/weathergraph/UnitConvertor.h"
#include "platform/win/Com.h"

namespace ce::weather {

// "Not over a time": the largest double.
inline constexpr double kNoCursorTime = 1.7976931348623157e308;

class IWeatherGraph {
public:
    inline static constexpr const char* kInterfaceId = "{B2358511-8B14-44BC-BECB-3D39967F923A}";
    virtual ~IWeatherGraph() = default;
    virtual void SetFont(const QFont& font) = 0;
    virtual HRESULT set_TimeSeriesEnabled(int32_t weatherClass, int32_t attribute, bool enabled) = 0;
    virtual HRESULT set_GraphProperty(int32_t property, const Variant& value) = 0;
    virtual HRESULT set_TimeSeriesProperty(int32_t weatherClass, int32_t attribute, int32_t property, const Variant& value) = 0;
    virtual HRESULT get_TimeSeriesProperty(int32_t weatherClass, int32_t attribute, int32_t property, Variant& out) = 0;
    // The series' value (display unit) at the cursor's time; E_FAIL off the graph or without value.
    virtual HRESULT get_ValueUnderCursor(int32_t weatherClass, int32_t attribute, double& out) = 0;
    virtual HRESULT DrawLegend(int32_t weatherClass, int32_t attribute, const QRect& rect, QPainter& canvas) = 0;
    virtual HRESULT set_DataProvider(std::shared_ptr<TimeSeriesProvider> provider) = 0;
    virtual std::shared_ptr<UnitConvertor> get_UnitConvertor() = 0;
    virtual HRESULT set_UnitConvertor(std::shared_ptr<UnitConvertor> convertor) = 0;
    virtual void SetCurrentTime(double time) = 0;
    virtual void Repaint() = 0;
};

class TCMapWeatherGraph final : public QWidget, public IWeatherGraph {
public:
    explicit TCMapWeatherGraph(QWidget* parent = nullptr);

    void SetFont(const QFont& font) override;
    HRESULT set_TimeSeriesEnabled(int32_t weatherClass, int32_t attribute, bool enabled) override;
    HRESULT set_GraphProperty(int32_t property, const Variant& value) override;
    HRESULT set_TimeSeriesProperty(int32_t weatherClass, int32_t attribute, int32_t property, const Variant& value) override;
    HRESULT get_TimeSeriesProperty(int32_t weatherClass, int32_t attribute, int32_t property, Variant& out) override;
    HRESULT get_ValueUnderCursor(int32_t weatherClass, int32_t attribute, double& out) override;
    HRESULT DrawLegend(int32_t weatherClass, int32_t attribute, const QRect& rect, QPainter& canvas) override;
    HRESULT set_DataProvider(std::shared_ptr<TimeSeriesProvider> provider) override;
    std::shared_ptr<UnitConvertor> get_UnitConvertor() override { return units_; }
    HRESULT set_UnitConvertor(std::shared_ptr<UnitConvertor> convertor) override;
    void SetCurrentTime(double time) override;
    void Repaint() override;

    // The graph's face of the control, as the control's interface query answers it.
    IWeatherGraph* Interface() { return this; }
    double CurrentTime() const { return currentTime_; }
    std::optional<double> CursorTime() const { return cursorTime_; }
    int32_t GraphProperty(int32_t property) const;
    bool SeriesShown(int32_t weatherClass, int32_t attribute) const;
    const TimeSeriesProvider* DataProvider() const { return provider_.get(); }
    // The period on the time axis (OLE dates); none without series.
    std::optional<std::pair<double, double>> AxisPeriod() const;
    // The cursor put at a time (kNoCursorTime: off the graph), as a mouse move over the graph does.
    void MoveCursorTo(double time);

    std::function<void(double time)> OnMouseAction;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct Series {
        bool enabled = false;
        std::map<int32_t, Variant> properties;
        std::vector<GraphPoint> points;  // from the provider, base unit
    };
    void Reload();
    Series* Find(int32_t weatherClass, int32_t attribute);
    QRect PlotRect() const;
    double TimeAtX(int x) const;

    std::map<SeriesKey, Series> series_;
    std::vector<SeriesKey> order_;
    std::map<int32_t, Variant> properties_;
    std::shared_ptr<TimeSeriesProvider> provider_;
    std::shared_ptr<UnitConvertor> units_;
    double currentTime_ = 0;
    std::optional<double> cursorTime_;
    bool timeChanging_ = false;
};

// The points' value at a time, linear between neighbours; none outside them or without a value.
std::optional<double> SeriesValueAt(const std::vector<GraphPoint>& points, double time);

}  // namespace ce::weather
