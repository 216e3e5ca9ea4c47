/*
 * Gathers the legend's cells, the operator's activity and the time into one block on the calling
 * thread and hands it to sends_, provided FindSenderWindow has found a window.
 */
#include "reports/vdr/VDRDataCollector.h"

#include <ctime>
#include <exception>

#include "platform/win/Trace.h"

namespace korvan::reports {
namespace {

struct PcUtcClock {
    UtcDateTime time;
    int milliseconds = 0;
};

PcUtcClock ReadPcUtcClock()
{
    // One reading serves both parts, so the milliseconds belong to the second beside them.
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // The remainder is negative for a clock set before 1970; -250 then becomes 750 below.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return {{utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec},
            static_cast<int>(ms < 0 ? ms + 1000 : ms)};
}

}  // namespace

VDRDataCollector::VDRDataCollector(const ProgramForVdrData& program) : program_(program) { FindSenderWindow(); }

void VDRDataCollector::FindSenderWindow() { sender_ = win::FindWindow(kScreenSenderClass, kScreenSenderTitle); }

void VDRDataCollector::SendChartsInUse()
{
    const win::HWND mainWindow = program_.MainWindowHandle();
    if (sender_ == 0 || mainWindow == 0 || !program_.LegendExists()) return;
    try {
        program_.ListChartsInUse(charts_);
        const PcUtcClock clock = ReadPcUtcClock();
        // The sensor's time may be taken here, yet the milliseconds passed on are the PC clock's
        // in either case.
        const UtcDateTime time = ChartsInUseTime(program_.SensorUtcDateTime(), clock.time);
        message_ = ChartsInUseBlock(ChartsInUseText(charts_), program_.OperatorActive(), time, clock.milliseconds);
        sends_.Hand(sender_, mainWindow, message_);
    } catch (const std::exception& e) {
        win::Trace("VDRDataCollector::SendChartsInUse", e.what());
    }
}

}  // namespace korvan::reports
