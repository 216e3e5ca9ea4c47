#include "sentences/output/OutputLinks.h"

#include <atomic>

namespace korvan::sentences {
namespace {

NoProgramForOutput noProgram;
std::atomic<OutputLinks*> connected{nullptr};

}  // namespace

OutputLinks& ConnectedOutputLinks() {
    OutputLinks* links = connected.load();
    return links ? *links : noProgram;
}

void ConnectOutputLinks(OutputLinks* links) { connected = links; }

bool OutputLinksConnected() { return connected.load() != nullptr; }

}  // namespace korvan::sentences
