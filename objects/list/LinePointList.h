#pragma once
// The position list of a stored line, written for the operator to read, edit and print: the
// local date and time, a heading, and one line per point ("001:  59°12.345'N  010°30.000'E").

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>

namespace korvan::objects {

class TDbObj;

// A coordinate as exports write it: the display text without the blank after the degree sign
// and the one before the hemisphere letter (" 59°12.345'N", "010°30.000'E"). UTF-8.
std::string ExportCoordinateText(int32_t value, bool isLongitude);

// The list of line `id` as of local time `now`, a text with CR LF line ends; only the heading
// when the store has no point 1 of it.
std::string LinePointListText(TDbObj& store, int32_t id, std::time_t now);

// Writes the list of line `id` to <programFolder>/log/line.txt (Windows-1252, through the
// atomic write); false when it could not be written.
bool WriteLinePointList(TDbObj& store, int32_t id, const std::filesystem::path& programFolder, std::time_t now);

}  // namespace korvan::objects
