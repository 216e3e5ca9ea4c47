#pragma once
// The chart loader's name and version, which its windows and the About box show.

namespace korvan::chartloading {

inline constexpr const char* kProgramName = "Sorna Chart Loader";
inline constexpr const char* kVersion = "2.8.3.5";
// The caption of the chart loader's message boxes.
inline constexpr const char* kBoxCaption = "Sorna Chart Loader";

}  // namespace korvan::chartloading
