#pragma once
// The user-data folders of the mariner-object store below the program folder, by index:
// -1 "Replay" (the AIS info file), 0..5 "Data_A" to "Data_F" (objects, points, texts and sea
// depths), and which of them hold user data.

#include <array>
#include <filesystem>
#include <string>

namespace korvan::repair {

inline constexpr int kReplayFolder = -1;
inline constexpr int kFirstObjectFolder = 0;
inline constexpr int kLastObjectFolder = 5;

// The user-data files of an object folder, in the order they are tested and processed.
inline constexpr std::array<const char*, 4> kObjectFolderFiles = {"point", "id", "info", "seadpt"};
inline constexpr const char* kReplayFile = "aisinfo";

// "Replay", "Data_A" .. "Data_F"; empty for any other index.
std::string DataFolderName(int index);
// `base` / the folder's name (an existing folder found without regard to case); empty for an
// index outside -1..5.
std::filesystem::path DataFolderPath(int index, const std::filesystem::path& base);
// Replay: "aisinfo.dat" exists; an object folder: one of point, id, info, seadpt ".dat" exists.
bool HasUserData(int index, const std::filesystem::path& base);
// HasUserData for 0..5, then -1.
bool HasAnyUserData(const std::filesystem::path& base);

}  // namespace korvan::repair
