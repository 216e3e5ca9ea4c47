/*
 * Keeps the program's output links in one atomic pointer, without owning them, so that output
 * threads can look them up while another thread connects or removes them.
 */
#include "sentences/output/OutputLinks.h"

#include <atomic>

#include "core/MissingNeed.h"

namespace korvan::sentences {
namespace {

std::atomic<OutputLinks*> connected{nullptr};

}  // namespace

OutputLinks* OutputLinksFor(std::string_view user) {
    return core::Checked(connected.load(), user, "the output links", "the sentence layer");
}

void ConnectOutputLinks(OutputLinks* links) { connected = links; }

bool OutputLinksConnected() { return connected.load() != nullptr; }

}  // namespace korvan::sentences
