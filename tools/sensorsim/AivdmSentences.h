#pragma once
// Frames an armoured AIS payload as "!AIVDM" sentences of IEC 61162-1: one sentence when it
// fits, else parts of at most kMaxPayloadChars characters with a sequential message
// identifier (0..9, one per multi-part message); the fill bits go with the last part.

#include <string>
#include <vector>

#include "tools/sensorsim/SixBitWriter.h"

namespace korvan::sensorsim {

class AivdmFramer {
public:
    static constexpr int kMaxPayloadChars = 60;  // keeps a sentence within 82 characters

    // The sentences of one message on radio channel 'A' or 'B', each with checksum and CR LF.
    std::vector<std::string> Frame(const SixBitWriter& message, char radioChannel);

private:
    int nextSequence_ = 0;
};

}  // namespace korvan::sensorsim
