#pragma once
// A volume that arrives (a stick, a card) can hold the charts and overlay data the operator
// loaded last from another drive letter: the load folders are turned to the new volume. On the
// bus a volume notice carries the volume's unit mask (bit 0 drive A: .. bit 25 drive Z:) in
// its lParam.

#include <cstdint>
#include <string>

namespace korvan::mainwindow {

inline constexpr uint32_t kDeviceArrival = 0x8000;         // DBT_DEVICEARRIVAL
inline constexpr uint32_t kDeviceRemoveComplete = 0x8004;  // DBT_DEVICEREMOVECOMPLETE

// The drive text ("H:") of the lowest drive in `unitMask`; empty for a mask without a drive.
std::string VolumeDriveText(uint32_t unitMask);

// `path` with every occurrence of its own drive part ("E:") replaced by `drive`; a path
// without a drive part (a network path) or an empty drive leaves it as it is.
std::string RetargetToDrive(const std::string& path, const std::string& drive);

}  // namespace korvan::mainwindow
