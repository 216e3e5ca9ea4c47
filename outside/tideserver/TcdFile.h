#pragma once
// Station files in the tide constant database format (TCD) read through libtcd, such as the
// harmonics file of Debian's xtide-data. libtcd keeps one open file in process-wide state, so
// every use of it holds LibtcdLock(); after loading nothing refers to the library any more.

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "outside/tideserver/TideDatabase.h"

namespace korvan::tideserver {

// Debian's harmonics file (package xtide-data).
inline constexpr char kXtideDataFile[] = "/usr/share/xtide/harmonics-dwf-20191229-free.tcd";

std::mutex& LibtcdLock();

// Reads every record of the file. Stations without constituents, and stations predicted from
// one that cannot be predicted, are left out. None, with the reason in `error`, when the file
// is missing, is no TCD file or holds no usable station.
std::shared_ptr<const TideDatabase> LoadTcdFile(const std::filesystem::path& file, std::string& error);

// Offsets of the file format: [+-]hhmm as an integer (-144 is -1 h 44 min), in minutes.
double OffsetMinutes(int32_t hhmm);

}  // namespace korvan::tideserver
