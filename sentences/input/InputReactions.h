#pragma once
// The sentence layer's own reactions of the input readers that other parts of the layer
// install when they start: the heading and the collected AIS sentences go to the TCP clients
// once the conning output is registered (RegisterConningOutput), the monitor ports' bytes to
// the monitor protocol once its receiver is installed (InstallMonitorReceiver). Before that,
// the readers drop them. Main thread only.

#include <functional>

namespace korvan::sentences {

struct InputReactions {
    std::function<void()> headingUpdated;             // decoder result flag 4
    std::function<void()> forwardCollectedSentences;  // decoder result flag 0x10
    std::function<void(int portIndex, bool fromForwarding, const char* bytes, int count)> receiveMonitorData;
};

InputReactions& ReadersInputReactions();

}  // namespace korvan::sentences
