#include "sentences/output/OutputLinks.h"

#include <atomic>

namespace korvan::sentences {
namespace {

OutputLinks defaultLinks;
std::atomic<OutputLinks*> registered{nullptr};

}  // namespace

OutputLinks& GlobalOutputLinks() {
    OutputLinks* links = registered.load();
    return links ? *links : defaultLinks;
}

void SetOutputLinks(OutputLinks* links) { registered = links; }

}  // namespace korvan::sentences
