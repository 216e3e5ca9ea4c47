#pragma once
// The clock of the alert manager: local date-times in days (days since 1899-12-30, fraction =
// time of day) with the time-zone setting applied, and the milliseconds of the system time.
// Tests inject their own.

#include <cstdint>

namespace korvan::alerts {

class AlertClock {
public:
    virtual ~AlertClock() = default;
    // Local time plus the time_zone setting (steps of 10 minutes), days.
    virtual double NowWithOffset() const = 0;
    // Milliseconds part of the current system time, 0..999.
    virtual int32_t SystemTimeMilliseconds() const = 0;
};

// The program's clock: the machine's local time and the settings block's time_zone.
class SystemAlertClock final : public AlertClock {
public:
    double NowWithOffset() const override;
    int32_t SystemTimeMilliseconds() const override;
};

}  // namespace korvan::alerts
