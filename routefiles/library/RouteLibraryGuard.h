#pragma once
// Runs one route library operation and turns an escaping exception into a log line
// ("<operation> exception: <message>" or "<operation> unknown exception") and false.

#include <exception>
#include <string>
#include <string_view>

#include "routefiles/library/MultiRouteLibrary.h"

namespace korvan::routefiles {

template <class Operation>
bool GuardedLibraryCall(const MultiRouteLibrary& library, std::string_view name, Operation&& operation)
{
    try {
        return operation();
    } catch (const std::exception& e) {
        library.Log(std::string(name) + " exception: " + e.what());
    } catch (...) {
        library.Log(std::string(name) + " unknown exception");
    }
    return false;
}

}  // namespace korvan::routefiles
