#pragma once
// What a route file transfer says about its file: the media type and content line chosen by
// the file name, the content lines a receiver accepts and the extension it gives the file, and
// how each edition numbers its datagrams.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace korvan::routeexchange {

inline constexpr std::string_view kRtzMediaType = "application/xml";
inline constexpr std::string_view kRtzpMediaType = "application/zip";
inline constexpr std::string_view kRtzContentLine = "RTZ/1.0\r\n";
inline constexpr std::string_view kRtzpContentLine = "RTZP/1.0\r\n";

struct RouteFileKind {
    std::string_view mediaType;
    std::string_view contentLine;
};

// A route package (extension .rtzp in any letter case) or, for any other name, a route file.
RouteFileKind RouteFileKindOfName(const std::filesystem::path& file);

// "RTZ" or "RTZP", "/1.", one digit and CR LF at the start of the text.
bool IsRouteContentLine(std::string_view contentLine);

// ".rtz" or ".rtzp" for the exact pairs of a route file or package, else empty.
std::string ReceivedFileExtension(std::string_view mediaType, std::string_view contentLine);

// The number of the first datagram of a transfer: 0 under protocol version 0 (the 2011
// edition), 1 under the later editions.
inline uint32_t FirstSequenceNumber(int32_t protocolVersion) { return protocolVersion == 0 ? 0 : 1; }

}  // namespace korvan::routeexchange
