#pragma once
// Station files in the tide constant database format (TCD) read through libtcd, such as the
// harmonics file of Debian's xtide-data. libtcd trusts what a file says of itself, so a file is
// read in a child process of its own (with a memory and a time limit), which hands the program
// the harmonic constants alone: a damaged or hostile file can end or mislead only the child.
// libtcd keeps one open file in process-wide state, so every use of it holds LibtcdLock().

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
// is missing, is no TCD file, holds no usable station, or its reading ends, fails or takes
// longer than half a minute.
std::shared_ptr<const TideDatabase> LoadTcdFile(const std::filesystem::path& file, std::string& error);

// Offsets of the file format: [+-]hhmm as an integer (-144 is -1 h 44 min), in minutes.
double OffsetMinutes(int32_t hhmm);

}  // namespace korvan::tideserver
