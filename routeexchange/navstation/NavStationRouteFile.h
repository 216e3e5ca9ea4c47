#pragma once
// The route planning program's route files ("Navtor Route Format", version 1): one JSON
// document per route in its route library folder. The checks a document must pass, the names a
// stored route has in that library (its display name "Name (id)" and the file name made from
// it), and reading and writing one file.
//
// Texts in a document are UTF-8, as every JSON text is.

#include <json/value.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

namespace korvan::routeexchange {

inline constexpr std::string_view kRouteFormatName = "Navtor Route Format";
inline constexpr double kRouteFormatVersion = 1;
inline constexpr std::string_view kRouteFileExtension = ".route";

// True when the document passes every check, in order; otherwise the first failed check's text
// in `error` ("" when the failure has no text of its own: a value that is not an object where
// an object belongs).
bool ValidateRouteDocument(const Json::Value& document, std::string& error);
// The first four of those checks (format name, version, routes list, route name), which a
// document must pass before its file name is made from its route name.
bool ValidateRouteDocumentHead(const Json::Value& document, std::string& error);

// The display name of a stored route: "Name (id)", or "(id)" when the name is empty.
std::string FormatRouteDisplayName(int32_t id, std::string_view name);
// The name part of a display name: the text before the last "(number)" with blanks trimmed,
// or the display name unchanged when it does not end in an id.
std::string StripRouteId(std::string_view displayName);
// The library file name of a display name: every character but 0-9, "-" and the codes 65 to
// 122 (path separators among them excepted) becomes "_", then ".route". The name is taken in
// the single-byte code page, so a non-ASCII letter gives one "_".
std::string MakeRouteFileName(std::string_view displayName);

// Reads and parses one file (ParseRouteJson: comments allowed, any JSON value a root, nesting
// bounded). False with "Navstation route file not found", "Failed to open Navstation route
// file" or "Navstation route file invalid format". Success means only that the file parsed.
bool ReadRouteFile(const std::filesystem::path& file, Json::Value& document, std::string& error);

// The document as the files hold it: indented, readable JSON.
std::string RouteFileText(const Json::Value& document);

// Replaces `file` by the document (through the one atomic write) and gives it the modification
// time `modified` (seconds since 1970) at a file date's 2-second resolution: an odd second
// becomes the even one before it. False with the reason when the file was not written.
bool WriteRouteFile(const Json::Value& document, const std::filesystem::path& file, std::time_t modified,
                    std::string& error);

// A file's modification time in seconds since 1970; 0 when it cannot be read.
std::time_t RouteFileTime(const std::filesystem::path& file);

}  // namespace korvan::routeexchange
