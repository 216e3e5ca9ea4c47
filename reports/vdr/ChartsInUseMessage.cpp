/*
 * Writes the charts in use as numbered key=value lines and packs that text into a binary block.
 * ChartsInUseText makes the lines, ChartsInUseTime picks the clock, and ChartsInUseBlock puts a
 * fixed header with the active flag and that time before the text and a zero byte after it. The
 * functions share no state; the helpers append to the string they are given.
 */
#include "reports/vdr/ChartsInUseMessage.h"

#include <algorithm>
#include <charconv>

#include "platform/win/BusMessages.h"
#include "platform/win/Com.h"

namespace korvan::reports {
namespace {

constexpr std::string_view kIdentifierLines = "identifier=VDRI\r\nidentifier.version=1.0\r\n";
constexpr std::string_view kNoChartSuffix = ".000";

// Appends "yyyymmdd" of a date value; nothing for a value outside the years 100..9999.
void AppendDate(std::string& text, double date)
{
    const auto parts = win::DecodeOleDate(date);
    if (!parts) return;
    // Only the last digit of each quotient is kept: 2026 gives 2, 20, 202 and 2026, hence 2, 0, 2,
    // 6.
    const auto digit = [](int value) { return static_cast<char>('0' + value % 10); };
    const char date8[8] = {digit(parts->year / 1000), digit(parts->year / 100), digit(parts->year / 10), digit(parts->year),
                           digit(parts->month / 10), digit(parts->month),     digit(parts->day / 10),    digit(parts->day)};
    text.append(date8, sizeof date8);
}

void AppendNumber(std::string& text, long long value)
{
    char buffer[24];
    // to_chars writes no terminating zero, so the end pointer sets the length. A 64-bit value
    // needs at most 20 characters, so the buffer is large enough.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    text.append(buffer, end);
}

// Appends the name with every ".000" left out.
void AppendWithoutChartSuffix(std::string& text, std::string_view name)
{
    // The search goes on in what follows each match, so AB.000CD.000 becomes ABCD.
    for (std::size_t at = name.find(kNoChartSuffix); at != std::string_view::npos; at = name.find(kNoChartSuffix)) {
        text.append(name.substr(0, at));
        name.remove_prefix(at + kNoChartSuffix.size());
    }
    text.append(name);
}

void AppendKey(std::string& text, int n)
{
    text.append("chart.chart");
    AppendNumber(text, n);
}

std::uint8_t YearByte(int year)
{
    // A year below 256 is stored as it is, with negatives as 0. Others count from 2000 within a
    // byte: 2026 is 26, 1999 is 0.
    if (year < 256) return static_cast<std::uint8_t>(std::max(year, 0));
    return static_cast<std::uint8_t>(std::clamp(year - 2000, 0, 255));
}

}  // namespace

std::string ChartsInUseText(std::span<const ChartInUse> charts)
{
    std::string text(kIdentifierLines);
    text.reserve(kIdentifierLines.size() + charts.size() * 112);
    int n = 0;
    for (const ChartInUse& chart : charts) {
        ++n;
        AppendKey(text, n);
        text += '=';
        AppendWithoutChartSuffix(text, chart.cellName);
        text += "\r\n";
        AppendKey(text, n);
        text += ".edition=";
        // Without an edition number the line keeps its key and stays empty after the equals sign.
        if (chart.editionNo != 0) {
            AppendNumber(text, chart.editionNo);
            text += '/';
            AppendDate(text, chart.editionDate);
        }
        text += "\r\n";
        AppendKey(text, n);
        text += ".update=";
        AppendNumber(text, chart.updateNo);
        text += '/';
        // A chart without updates shows 0/ and the date of its edition.
        AppendDate(text, chart.updateNo != 0 ? chart.updateDate : chart.editionDate);
        text += "\r\n";
    }
    return text;
}

UtcDateTime ChartsInUseTime(const UtcDateTime& sensor, const UtcDateTime& pcClock)
{
    // The sensor's time is taken whole or not at all; one zero in its date hands over to the PC
    // clock.
    if (sensor.year != 0 && sensor.month != 0 && sensor.day != 0) return sensor;
    return pcClock;
}

std::string ChartsInUseBlock(std::string_view text, bool active, const UtcDateTime& time, int pcMilliseconds)
{
    // Filled with zeros first, so header bytes not set below are 0.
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
    // The hundredths come from the PC clock even when the other fields are the sensor's.
    put(8, win::ChartsInUseHundredths(pcMilliseconds));
    block += text;
    block += '\0';
    return block;
}

}  // namespace korvan::reports
