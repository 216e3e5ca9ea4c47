#include "tools/sensorsim/AivdmSentences.h"

#include "sentences/NmeaChecksum.h"

namespace korvan::sensorsim {

std::vector<std::string> AivdmFramer::Frame(const SixBitWriter& message, char radioChannel)
{
    int fillBits = 0;
    const std::string payload = message.Armoured(fillBits);
    const int parts = static_cast<int>((payload.size() + kMaxPayloadChars - 1) / kMaxPayloadChars);
    std::string sequence;
    if (parts > 1) {
        sequence = std::to_string(nextSequence_);
        nextSequence_ = (nextSequence_ + 1) % 10;
    }
    std::vector<std::string> out;
    for (int part = 1; part <= parts; ++part) {
        const std::string chunk = payload.substr(size_t(part - 1) * kMaxPayloadChars, kMaxPayloadChars);
        const int fill = part == parts ? fillBits : 0;
        out.push_back(sentences::WithNmeaChecksum("!AIVDM," + std::to_string(parts) + "," + std::to_string(part) + "," +
                                                  sequence + "," + radioChannel + "," + chunk + "," +
                                                  std::to_string(fill)));
    }
    return out;
}

}  // namespace korvan::sensorsim
