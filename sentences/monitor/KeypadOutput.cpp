/*
 * Passes a command text to the keypad driver as a zero-terminated copy, holding a mutex so that
 * calls from different threads do not overlap.
 */
#include "sentences/monitor/KeypadOutput.h"

#include <mutex>
#include <string>

#include "core/startup/DriverLibraries.h"

namespace korvan::sentences {

namespace {
std::mutex KeypadLock;
}

void KeypadPutString(std::string_view text)
{
    const auto put = core::DriverEntries.Get<core::KeypadPut>("_QELDPutString");
    if (put == nullptr) return;
    const std::string command(text);
    std::lock_guard lock(KeypadLock);
    put(command.c_str());
}

}  // namespace korvan::sentences
