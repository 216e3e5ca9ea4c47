/*
 * Gathers candidate root folders from the platform settings, then probes each for two marker
 * files, either of which sets its own flag when found in at least one root.
 */
#include "mainwindow/ServiceMarkers.h"

#include "platform/win/PlatformIni.h"

namespace korvan::mainwindow {

namespace {
constexpr const char* kServiceMarker = "sorna.xxx";
constexpr const char* kTestingMarker = "sorna.yyy";
}  // namespace

std::vector<std::filesystem::path> ServiceDriveRoots()
{
    const win::PlatformSettings settings = win::LoadPlatformSettings();
    std::vector<std::filesystem::path> roots;
    // Unmapped letters are skipped: with only C and E mapped, the list starts with those two.
    for (char drive = 'C'; drive <= 'G'; ++drive)
        if (auto it = settings.drives.find(drive); it != settings.drives.end()) roots.push_back(it->second);
    roots.insert(roots.end(), settings.serviceDriveRoots.begin(), settings.serviceDriveRoots.end());
    return roots;
}

ServiceMarkers FindServiceMarkers(const std::vector<std::filesystem::path>& roots)
{
    ServiceMarkers markers;
    std::error_code ec;
    for (const std::filesystem::path& root : roots) {
        // Once a flag is true its probe is skipped; the error code overload makes an unreadable
        // root count as no marker instead of throwing.
        markers.serviceMode = markers.serviceMode || std::filesystem::exists(root / kServiceMarker, ec);
        markers.testingMode = markers.testingMode || std::filesystem::exists(root / kTestingMarker, ec);
    }
    return markers;
}

}  // namespace korvan::mainwindow
