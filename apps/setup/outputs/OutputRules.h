#pragma once
// The rules of the "Output" tab on the settings in memory: which serial ports are free for
// sentence output, what showing the tab does to their masks and rates, and which choices of
// the VDR, INS, BNWAS and autopilot position output ports are refused.

#include <array>
#include <optional>
#include <string>

#include "apps/setup/settings/SetupTables.h"

namespace korvan::setup {

// The bits of a port's output mask.
enum class OutputSentence : int { APB = 1, RMB = 2, RMC = 4, WplRte = 8 };
inline constexpr std::array<OutputSentence, 4> kOutputLists = {OutputSentence::APB, OutputSentence::RMB,
                                                               OutputSentence::RMC, OutputSentence::WplRte};

// Index 0 is COM 1: whether each serial port is free for output (no equipment input, no role).
using FreePorts = std::array<bool, kComPorts>;
FreePorts FreeOutputPorts();

// Showing the tab: the masks of ports not free are cleared, and every free port that no grid
// row uses gets the rate 4800. Returns the free ports, which the lists' items show.
FreePorts ApplyOutputEnabling();

// A refused role choice: the box's text and caption.
struct RoleRefusal {
    std::string text;
    std::string caption;
};

enum class OutputRole { Vdr, Ins, Bnwas, AutopilotPosition };

// Choosing `item` (0 "----", 1-12 COM n) for a role whose stored port is `storedPort`, with
// `free` as the tab last showed it. The digital BNWAS line also needs a port that nothing used
// at the last load or save (the block's port active flags); the BNWAS mode is Values'.
std::optional<RoleRefusal> RoleChoiceRefusal(OutputRole role, int item, int storedPort, const FreePorts& free);

}  // namespace korvan::setup
