// The routing window's waypoint table of the selected route: arrival, predicted performance and
// forecast weather per waypoint, values over the alarm limits marked.

#include <QFont>
#include <QFontMetrics>
#include <QString>

#include <exception>
#include <vector>

#include "platform/vcl/StringGrid.h"
#include "weatherrouting/DateTimeText.h"
#include "weatherrouting/RouteLegs.h"
#include "weatherrouting/SWRoutingManager.h"
#include "weatherrouting/TextEdits.h"

namespace korvan::weatherrouting {

using namespace routingformats::SWRouting;

namespace {

constexpr uint32_t kMarked = 1;
constexpr int kPadding = 8, kEtaPadding = 18;

// Turned swings the direction by half a circle before it is set against the course. The swell and
// wind wave columns use it; wind and current are taken as given.
enum class Direction { None, AsGiven, Turned };
enum class Limit { None, Wind, Waves };

struct PerformanceColumn {
    const char* header;
    double Performance::*value;
    bool timesLeg;  // the rate times the leg's duration: the amount on the leg
};

// The array order is the column order. A rate fills two columns, once multiplied by the leg's
// duration and once as it stands; speed, propeller revolutions and energy are shown unmultiplied.
constexpr PerformanceColumn kPerformanceColumns[] = {
    {"Speed (kn)", &Performance::Speed, false},
    {"Prop. (rpm)", &Performance::PropellerRPM, false},
    {"MDO (t)", &Performance::DORate, true},
    {"MDO (t/24hr)", &Performance::DORate, false},
    {"HFO (t)", &Performance::FORate, true},
    {"HFO (t/24hr)", &Performance::FORate, false},
    {"Gas (t)", &Performance::GasRate, true},
    {"Gas (t/24hr)", &Performance::GasRate, false},
    {"Boil-off (t)", &Performance::NBogRate, true},
    {"Boil-off (t/24hr)", &Performance::NBogRate, false},
    {"Energy (MWh)", &Performance::EnergyConsumption, false},
};

// One row ties a column to its value and to the flag that says whether the value is present.
// Direction columns leave the format empty because RelativeText formats them.
struct WeatherColumn {
    const char* header;
    double Weather::*value;
    int32_t Weather::*flag;
    const char* format;
    Direction direction;
    Limit limit;
};

constexpr WeatherColumn kWeatherColumns[] = {
    {"Wind speed (kn)", &Weather::WindSpeed, &Weather::HasWindSpeed, "%.1f", Direction::None, Limit::Wind},
    {"Wind dir (R)", &Weather::WindDir, &Weather::HasWindDir, "", Direction::AsGiven, Limit::None},
    {"Total waves (m)", &Weather::TotalSignWaveHeight, &Weather::HasTotalSignWaveHeight, "%.1f", Direction::None,
     Limit::Waves},
    {"Pressure (hPa)", &Weather::AirPressure, &Weather::HasAirPressure, "%.0f", Direction::None, Limit::None},
    {"Swell waves (m)", &Weather::SwellHeight, &Weather::HasSwellHeight, "%.1f", Direction::None, Limit::None},
    {"Swell dir (R)", &Weather::SwellDir, &Weather::HasSwellDir, "", Direction::Turned, Limit::None},
    {"Swell per (s)", &Weather::SwellMeanPeriod, &Weather::HasSwellMeanPeriod, "%.1f", Direction::None, Limit::None},
    {"Current (kn)", &Weather::OceanCurrentSpeed, &Weather::HasOceanCurrentSpeed, "%.1f", Direction::None, Limit::None},
    {"Current dir (R)", &Weather::OceanCurrentDir, &Weather::HasOceanCurrentDir, "", Direction::AsGiven, Limit::None},
    {"Rain/snow (mm/h)", &Weather::Precipitation, &Weather::HasPrecipitation, "%.1f", Direction::None, Limit::None},
    {"Sea temp (°C)", &Weather::SeaSurfaceTemperature, &Weather::HasSeaSurfaceTemperature, "%.1f", Direction::None,
     Limit::None},
    {"Wind waves (m)", &Weather::WindWaveHeight, &Weather::HasWindWaveHeight, "%.1f", Direction::None, Limit::None},
    {"Wind wave dir (R)", &Weather::WindWaveDir, &Weather::HasWindWaveDir, "", Direction::Turned, Limit::None},
    {"Wind wave per (s)", &Weather::WindWaveMeanPeriod, &Weather::HasWindWaveMeanPeriod, "%.1f", Direction::None,
     Limit::None},
};

// A direction against the leg's course, as the mode shows it.
std::string RelativeText(double direction, double course, int mode)
{
    // Both angles are expected within 0 to 360, so one added turn is enough. Direction 350 on
    // course 10 gives 340, shown as 340°, as -20° in the signed mode and as 20° P in the
    // starboard/port mode.
    double relative = direction - course;
    if (relative < 0) relative += 360;
    switch (mode) {
    case kSigned180: return FormatText("%.0f°", relative > 180 ? relative - 360 : relative);
    case kStarboardPort:
        return relative <= 180 ? FormatText("%3.0f° S", relative) : FormatText("%3.0f° P", 360 - relative);
    default: return FormatText("%.0f°", relative);
    }
}

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

void SWRoutingManager::FillWaypointTable(vcl::StringGrid* grid) const
{
    if (!grid || !HasRouteData(0)) return;
    const EvaluatedRoute* route = RouteOf(selectedResponse);
    const int count = WaypointCount(route);
    if (count == 0 || !route->WaypointAt(0)) return;
    try {
        // The marks in the header row are only ever set at the end, so those of an earlier filling
        // are cleared here, while the old columns still exist.
        for (int col = 0; col < grid->ColCount(); ++col) grid->SetObjects(col, 0, 0);
        grid->SetRowCount(count + 1);
        // Back to the two fixed columns; addColumn then appends one for each value found at the
        // first waypoint.
        grid->SetColCount(2);
        QFont font("Haettenschweiler");
        font.setPointSize(15);
        grid->setFont(font);
        // Widths are measured with the font just given to the grid; with another font they would
        // not fit the cells.
        const QFontMetrics metrics(font);
        auto width = [&](const std::string& text) { return metrics.horizontalAdvance(Text(text)); };

        const PerformanceWaypoint& first = *route->WaypointAt(0);
        auto addColumn = [&](const char* header, int padding, const std::string& measured) {
            const int col = grid->ColCount();
            grid->SetColCount(col + 1);
            grid->SetCells(col, 0, Text(header));
            grid->SetColWidths(col, width(measured) + padding);
            return col;
        };
        grid->SetCells(0, 0, "WP");
        grid->SetColWidths(0, width("456") + kPadding);
        grid->SetCells(1, 0, "ETA");
        // Only the first waypoint's time is measured; the later rows have to fit into the same
        // width.
        grid->SetColWidths(1, width(DayMonthShortTime(TimeOf(first))) + kEtaPadding);

        std::vector<std::pair<int, const PerformanceColumn*>> performance;
        if (const Performance* p = first.GetLegPerformance()) {
            for (const PerformanceColumn& column : kPerformanceColumns) {
                // The first waypoint decides on the columns: a fuel whose rate is 0 there gets
                // none, even if a later leg uses it.
                if (p->*column.value == 0) continue;
                // The index must be taken before addColumn, which raises the column count.
                performance.emplace_back(grid->ColCount(), &column);
                addColumn(column.header, kPadding, column.header);
            }
        }
        std::vector<std::pair<int, const WeatherColumn*>> weather;
        // Remembered so that the header cells can be marked after the rows. They stay -1 when the
        // column is absent, and then no row can set the matching flag either.
        int windColumn = -1, waveColumn = -1;
        if (const Weather* w = first.GetLegWeather()) {
            for (const WeatherColumn& column : kWeatherColumns) {
                if (w->*column.flag == 0) continue;
                if (column.limit == Limit::Wind) windColumn = grid->ColCount();
                if (column.limit == Limit::Waves) waveColumn = grid->ColCount();
                weather.emplace_back(grid->ColCount(), &column);
                addColumn(column.header, kPadding, column.header);
            }
        }
        bool windMarked = false, wavesMarked = false;
        // Declared outside the loop so that they carry over from row to row. With a single
        // waypoint both stay 0: amounts per leg then show 0.0 and directions are relative to
        // north.
        double course = 0, legDays = 0;
        for (int i = 0; i < count; ++i) {
            const int row = i + 1;
            // Marks are cleared before the null test, so a skipped waypoint's row keeps none from
            // an earlier filling.
            for (int col = 0; col < grid->ColCount(); ++col) grid->SetObjects(col, row, 0);
            const PerformanceWaypoint* w = route->WaypointAt(i);
            if (!w) continue;
            grid->SetCells(0, row, QString::number(row));
            grid->SetCells(1, row, Text(DayMonthShortTime(TimeOf(*w))));
            // The last waypoint keeps the course and duration of the leg before it.
            if (i + 1 < count && route->WaypointAt(i + 1)) {
                const PerformanceWaypoint& next = *route->WaypointAt(i + 1);
                course = CourseDegrees(LegOfType(*w, next));
                legDays = TimeOf(next) - TimeOf(*w);
            }
            const Performance* p = w->GetLegPerformance();
            for (const auto& [col, column] : performance) {
                // Rates are per 24 hours and legDays is in days, so the product is the amount used
                // on the leg: 24 t/24hr over a leg of 6 hours is 24 * 0.25 = 6.0 t.
                const double value = p ? p->*column->value * (column->timesLeg ? legDays : 1) : 0;
                grid->SetCells(col, row, p ? Text(FormatText("%.1f", value)) : QString());
            }
            const Weather* weatherHere = w->GetLegWeather();
            for (const auto& [col, column] : weather) {
                // The cell is emptied explicitly, because the grid may still hold text from an
                // earlier filling.
                if (!weatherHere || weatherHere->*column->flag != 1) {
                    grid->SetCells(col, row, QString());
                    continue;
                }
                double value = weatherHere->*column->value;
                std::string text;
                if (column->direction == Direction::None) {
                    text = FormatText(column->format, value);
                } else {
                    // Keeps the turned angle within the range RelativeText expects: 270 would
                    // become 450 and is taken to 90 instead, while 90 becomes 270.
                    if (column->direction == Direction::Turned) value = value + 180 > 360 ? value - 180 : value + 180;
                    text = RelativeText(value, course, relativeDirectionMode);
                }
                grid->SetCells(col, row, Text(text));
                // The unrounded value is compared, not the text. With a limit set to 40 kn, stored
                // as 39.99, a wind of 39.97 kn is printed as 40.0 but not marked, while 39.995 kn
                // is.
                const bool over = (column->limit == Limit::Wind && value > windLimit) ||
                                  (column->limit == Limit::Waves && value > waveLimit);
                if (!over) continue;
                grid->SetObjects(col, row, kMarked);
                (column->limit == Limit::Wind ? windMarked : wavesMarked) = true;
            }
        }
        // The header is marked once any row was over the limit, so the column stands out even when
        // the row concerned is scrolled out of view.
        if (windMarked) grid->SetObjects(windColumn, 0, kMarked);
        if (wavesMarked) grid->SetObjects(waveColumn, 0, kMarked);
    } catch (const std::exception&) {
        // The rows filled so far stay.
    }
}

}  // namespace korvan::weatherrouting
