#include "sentences/decoder/SentenceHandlers.h"

#include <array>

#include "sentences/decoder/SentenceCodes.h"
#include "sentences/targets/TargetSentences.h"

namespace korvan::sentences {

namespace {

std::array<SentenceHandler, kSentenceCodeCount>& Table() {
    static std::array<SentenceHandler, kSentenceCodeCount> table{};
    // The own-ship, radar and AIS families are always there; registering them goes through
    // this table too.
    static bool registered = false;
    if (!registered) {
        registered = true;
        RegisterOwnShipSentenceHandlers();
        RegisterTargetSentenceHandlers();
    }
    return table;
}

}  // namespace

SentenceHandler RegisterSentenceHandler(int code, SentenceHandler handler) {
    if (code < 0 || code >= kSentenceCodeCount) return nullptr;
    auto& table = Table();
    const SentenceHandler old = table[code];
    table[code] = handler;
    return old;
}

SentenceHandler SentenceHandlerOf(int code) {
    if (code < 0 || code >= kSentenceCodeCount) return nullptr;
    return Table()[code];
}

}  // namespace korvan::sentences
