#include "mainwindow/ownship/DepthText.h"

#include <cstdio>

namespace korvan::mainwindow::loop {

std::string_view FormatDepthText(DepthTextBuffer& buffer, float depthMetres, bool valid)
{
    if (!valid) return "---";
    const int n = std::snprintf(buffer.data(), buffer.size(), depthMetres >= 100.0f ? "%.0f" : "%.1f",
                                static_cast<double>(depthMetres));
    return std::string_view(buffer.data(), n > 0 ? static_cast<size_t>(n) : 0);
}

}  // namespace korvan::mainwindow::loop
