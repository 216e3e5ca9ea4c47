/*
 * Writes labelled lines to standard error: traces only while a shared atomic flag is on, errors
 * regardless of it. The flag takes its first value from the environment, and SetTraceEnabled
 * replaces it.
 */
#include "platform/win/Trace.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace korvan::win {
namespace {

bool TraceFromEnvironment() {
    const char* value = std::getenv("KORVAN_TRACE");
    // Unset, empty and "0" mean off; other values, even "no", switch tracing on.
    return value != nullptr && *value != '\0' && std::string_view(value) != "0";
}

std::atomic<bool>& TraceFlag() {
    // Initialised on first use, so a later change of the environment variable has no effect.
    static std::atomic<bool> flag{TraceFromEnvironment()};
    return flag;
}

// One line per call, written whole, so lines of different threads never interleave.
void WriteLine(std::string_view where, std::string_view text) {
    static std::mutex mutex;
    std::string line;
    line.reserve(where.size() + text.size() + 4);
    line += '<';
    line += where;
    line += "> ";
    line += text;
    line += '\n';
    // The line is already assembled, so the lock covers only the write and the flush.
    std::lock_guard lock(mutex);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

}  // namespace

void SetTraceEnabled(bool on) { TraceFlag().store(on); }

bool TraceEnabled() { return TraceFlag().load(); }

void Trace(std::string_view where, std::string_view text) {
    if (TraceEnabled()) WriteLine(where, text);
}

void LogError(std::string_view where, std::string_view text) { WriteLine(where, text); }

}  // namespace korvan::win
