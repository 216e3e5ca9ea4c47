#pragma once
// The chart loading mode, chosen once before any window: Navtor loading when the settings ask
// for it ([Setup] use_navtor_sdk of Brisline.ini) and the chart toolkit is installed, else the
// chart engine's (C-Map) loading. Asking for Navtor loading without the toolkit says so in a
// box and falls back.

namespace korvan::chartloader {

enum class ChartLoadingMode { CMap, Navtor };

// Finds the component versions first; an unreadable settings file leaves C-Map loading.
ChartLoadingMode SelectChartLoadingMode();

}  // namespace korvan::chartloader
