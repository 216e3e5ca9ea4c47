#pragma once
// The PC clock as the sentence layer reads and sets it: the system clock's UTC time; setting
// is traced only, since moving the machine's clock is the operating system's business.

#include "sentences/SentenceLayerNeeds.h"

namespace korvan::sentences {

class SystemUtcClock final : public ClockForSentences {
public:
    UtcClockTime ReadUtcClock() const override;
    void SetUtcClock(const UtcClockTime& time) override;
};

}  // namespace korvan::sentences
