#pragma once
// The PC clock as the sentence layer reads and sets it, in the mode Platform.ini [Clock] gives:
// - System: the machine's clock itself; setting it needs the right to set the system time
//   (CAP_SYS_TIME), and a refused setting is logged and answered false.
// - Offset (the default, for development and test machines): the machine's clock is left
//   alone; the time set is kept as an offset from it that every later read of this clock adds.

#include <chrono>
#include <ctime>

#include "platform/win/PlatformIni.h"
#include "sentences/SentenceLayerNeeds.h"

namespace korvan::sentences {

// Seconds since 1970 of a UTC calendar time, in whole seconds.
std::time_t UtcSeconds(const UtcClockTime& time);

class SystemUtcClock final : public ClockForSentences {
public:
    explicit SystemUtcClock(win::ClockMode mode) : mode_(mode) {}

    UtcClockTime ReadUtcClock() const override;
    bool SetUtcClock(const UtcClockTime& time) override;

private:
    win::ClockMode mode_;
    std::chrono::seconds offset_{0};  // Offset mode: the set time less the machine's
};

}  // namespace korvan::sentences
