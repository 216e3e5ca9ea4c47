#pragma once
// Diagnostic traces: "<Class::Method> text" lines on standard error, written only while
// tracing is on (KORVAN_TRACE=1 in the environment, or SetTraceEnabled). One function for the
// whole system; thread-safe.

#include <string_view>

namespace korvan::win {

void SetTraceEnabled(bool on);
bool TraceEnabled();

// Trace("MapManager::Init", "Starting") writes "<MapManager::Init> Starting".
void Trace(std::string_view where, std::string_view text);

// Errors the operator or a maintainer must be able to find later are always written, whether
// tracing is on or not: "<where> text" on standard error.
void LogError(std::string_view where, std::string_view text);

}  // namespace korvan::win
