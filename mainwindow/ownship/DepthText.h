#pragma once
// The depth text of the own-ship panel: "---" while the depth is not valid, whole metres from
// 100 m, tenths below.

#include <array>
#include <string_view>

namespace korvan::mainwindow::loop {

using DepthTextBuffer = std::array<char, 24>;

// Writes the text into `buffer` and returns a view of it (no allocation).
std::string_view FormatDepthText(DepthTextBuffer& buffer, float depthMetres, bool valid);

}  // namespace korvan::mainwindow::loop
