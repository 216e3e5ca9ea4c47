#include "reports/vdr/ChartsInUseMessage.h"

#include <algorithm>
#include <cstdio>

#include "platform/win/BusMessages.h"
#include "platform/win/Com.h"

namespace korvan::reports {
namespace {

constexpr std::string_view kIdentifierLines = "identifier=VDRI\r\nidentifier.version=1.0\r\n";
constexpr std::string_view kNoChartSuffix = ".000";

// "yyyymmdd" of a date value; empty for a value outside the years 100..9999.
std::string DateText(double date)
{
    const auto parts = win::DecodeOleDate(date);
    if (!parts) return {};
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02d", parts->year, parts->month, parts->day);
    return buffer;
}

std::string WithoutChartSuffix(std::string name)
{
    for (std::size_t at = name.find(kNoChartSuffix); at != std::string::npos; at = name.find(kNoChartSuffix, at))
        name.erase(at, kNoChartSuffix.size());
    return name;
}

std::uint8_t YearByte(int year)
{
    if (year < 256) return static_cast<std::uint8_t>(std::max(year, 0));
    return static_cast<std::uint8_t>(std::clamp(year - 2000, 0, 255));
}

}  // namespace

std::string ChartsInUseText(std::span<const ChartInUse> charts)
{
    std::string text(kIdentifierLines);
    text.reserve(kIdentifierLines.size() + charts.size() * 96);
    int n = 0;
    for (const ChartInUse& chart : charts) {
        const std::string key = "chart.chart" + std::to_string(++n);
        const std::string editionDate = DateText(chart.editionDate);
        text += key + "=" + WithoutChartSuffix(chart.cellName) + "\r\n";
        text += key + ".edition=";
        if (chart.editionNo != 0) text += std::to_string(chart.editionNo) + "/" + editionDate;
        text += "\r\n";
        text += key + ".update=";
        if (chart.updateNo != 0) text += std::to_string(chart.updateNo) + "/" + DateText(chart.updateDate);
        else text += "0/" + editionDate;
        text += "\r\n";
    }
    return text;
}

UtcDateTime ChartsInUseTime(const UtcDateTime& sensor, const UtcDateTime& pcClock)
{
    if (sensor.year != 0 && sensor.month != 0 && sensor.day != 0) return sensor;
    return pcClock;
}

std::string ChartsInUseBlock(std::string_view text, bool active, const UtcDateTime& time, int pcMilliseconds)
{
    std::string block(kChartsInUseHeaderBytes, '\0');
    block.reserve(kChartsInUseHeaderBytes + text.size() + 1);
    const auto put = [&](std::size_t at, int value) { block[at] = static_cast<char>(static_cast<std::uint8_t>(value)); };
    put(0, kChartsInUseHeaderBytes);
    put(1, active ? 1 : 0);
    put(2, YearByte(time.year));
    put(3, time.month);
    put(4, time.day);
    put(5, time.hour);
    put(6, time.minute);
    put(7, time.second);
    put(8, win::ChartsInUseHundredths(pcMilliseconds));
    block += text;
    block += '\0';
    return block;
}

}  // namespace korvan::reports
