/*
 * Stands between the settings code and its owners: a step's std::exception ends in the log, and a
 * message goes to the connected windows or, without them, to the log.
 */
#include "core/settings/ProgramForSettings.h"

#include <exception>

#include "core/CoreNeeds.h"
#include "platform/win/Trace.h"

namespace korvan::core {

void RunSettingsStep(std::string_view where, const std::string& name, const std::function<void()>& step)
{
    // An empty std::function would throw when called, so it counts as nothing to do.
    if (!step) return;
    try {
        step();
    } catch (const std::exception& e) {
        win::LogError(where, name + ": " + e.what());
    }
}

void ShowOperatorMessage(const OperatorMessage& message)
{
    if (WindowsForCore* windows = WindowsFor("ShowOperatorMessage")) windows->ShowOperatorMessage(message);
    else win::LogError("ShowOperatorMessage", message.caption + ": " + message.text);
}

}  // namespace korvan::core
