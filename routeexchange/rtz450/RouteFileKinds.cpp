/*
 * Picks media type and content line from a file's extension, and judges received content lines
 * loosely by pattern or strictly by exact pair.
 */
#include "routeexchange/rtz450/RouteFileKinds.h"

#include <cctype>

namespace korvan::routeexchange {

RouteFileKind RouteFileKindOfName(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    // The cast keeps negative char values out of toupper, where they are undefined.
    for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (extension == ".RTZP") return {kRtzpMediaType, kRtzpContentLine};
    return {kRtzMediaType, kRtzContentLine};
}

bool IsRouteContentLine(std::string_view line) {
    if (line.size() < 9 || line.substr(0, 3) != "RTZ") return false;
    std::string_view rest = line.substr(3);
    if (rest.front() == 'P') rest.remove_prefix(1);
    // The size is tested again because removing the "P" may leave five characters. Text after CR
    // LF is ignored.
    return rest.size() >= 6 && rest.substr(0, 3) == "/1." && std::isdigit(static_cast<unsigned char>(rest[3])) &&
           rest.substr(4, 2) == "\r\n";
}

std::string ReceivedFileExtension(std::string_view mediaType, std::string_view contentLine) {
    // "RTZ/1.3" with CR LF passes IsRouteContentLine but gets no extension here.
    if (mediaType == kRtzMediaType && contentLine == kRtzContentLine) return ".rtz";
    if (mediaType == kRtzpMediaType && contentLine == kRtzpContentLine) return ".rtzp";
    return {};
}

}  // namespace korvan::routeexchange
