#include "sentences/decoder/SentenceHandlers.h"

#include <array>

#include "sentences/decoder/SentenceCodes.h"
#include "sentences/autopilotinput/AutopilotInput.h"
#include "sentences/equipment/EquipmentSentences.h"
#include "sentences/navtex/NavtexSentences.h"
#include "sentences/routes/RouteInputSentences.h"
#include "sentences/targets/TargetSentences.h"

namespace korvan::sentences {

namespace {

std::array<SentenceHandler, kSentenceCodeCount>& Table() {
    static std::array<SentenceHandler, kSentenceCodeCount> table{};
    // The sentence families of this layer are always there; registering them goes through
    // this table too. The alert sentences (registered by the alert manager) and the INS family,
    // which wraps the alert manager's HBT handler, are registered by their owner at start-up.
    static bool registered = false;
    if (!registered) {
        registered = true;
        RegisterOwnShipSentenceHandlers();
        RegisterTargetSentenceHandlers();
        RegisterNavtexSentenceHandlers();
        RegisterRouteSentenceHandlers();
        RegisterEquipmentSentenceHandlers();
        RegisterAutopilotInputHandlers();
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
