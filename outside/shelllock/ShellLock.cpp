#include "outside/shelllock/ShellLock.h"

#include <mutex>
#include <string>

#include "platform/win/Trace.h"

namespace korvan::shelllock {

namespace {

std::mutex recordLock;
std::vector<ShellLockCall>& Recorded()
{
    static std::vector<ShellLockCall> calls;
    return calls;
}

int32_t Record(int32_t ordinal, std::vector<int32_t> arguments, int32_t result)
{
    std::string text = std::to_string(ordinal);
    for (const int32_t a : arguments) text += " " + std::to_string(a);
    win::Trace("ShellLock", text);
    const std::lock_guard<std::mutex> hold(recordLock);
    Recorded().push_back({ordinal, std::move(arguments)});
    return result;
}

}  // namespace

int32_t ShellLockFeature(int32_t feature, int32_t on) { return Record(26, {feature, on}, 1); }

int32_t ShellLockKey(int32_t window, int32_t key, int32_t modifiers, int32_t on)
{
    return Record(23, {window, key, modifiers, on}, 1);
}

int32_t ShellCanLockCtrlAltDel() { return Record(8, {}, 0); }

int32_t ShellReleaseAll() { return Record(20, {}, 1); }

std::vector<ShellLockCall> RecordedShellLockCalls()
{
    const std::lock_guard<std::mutex> hold(recordLock);
    return Recorded();
}

}  // namespace korvan::shelllock
