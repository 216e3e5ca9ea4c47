#pragma once
// The store's file definitions as the repair programs give them to the record engine, and the
// engine's start and stop with their texts.

#include <filesystem>
#include <optional>
#include <string>

#include "outside/recordengine/RecordEngine.h"

namespace korvan::repair {

// The engine's sizes: index buffers, files, node sectors.
inline constexpr int kIndexBuffers = 18;
inline constexpr int kEngineFiles = 40;
inline constexpr int kNodeSectors = 8;

// The rebuild program's numbers for its new id, point and info files.
inline constexpr int16_t kNewIdFile = 20, kNewPointFile = 24, kNewInfoFile = 26;
// Marks of the definitions' temporary-file-number field.
inline constexpr int16_t kTempForOpen = 0, kTempForRebuild = -101;

// The definition of a store file by its base name ("id", "point", "info", "seadpt",
// "aisinfo"), named `folder` / base; none for another name.
std::optional<rec::FileDef> StoreFileDef(const std::string& base, const std::filesystem::path& folder);

// InitISAM(18, 40, 8); false with "InitISAM ERROR %d".
bool StartEngine(rec::RecordEngine& engine, std::string& error);
// CloseISAM; false with "CloseISAM ERROR %d".
bool StopEngine(rec::RecordEngine& engine, std::string& error);

}  // namespace korvan::repair
