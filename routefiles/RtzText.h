#pragma once
// printf-style formatting of the manager's messages.

#include <string>

namespace korvan::routefiles {

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace korvan::routefiles
