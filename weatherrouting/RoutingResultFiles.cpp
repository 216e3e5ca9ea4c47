/*
 * Joins a request id and an extension to the routing folder, once the id has passed a character
 * check.
 */
#include "weatherrouting/RoutingResultFiles.h"

#include <string>

namespace korvan::weatherrouting {

bool IsSafeRequestId(std::string_view requestId)
{
    if (requestId.empty() || requestId.size() > 200) return false;
    if (requestId.find("..") != std::string_view::npos) return false;
    const char first = requestId.front(), last = requestId.back();
    if (first == '.' || first == ' ' || last == '.' || last == ' ') return false;
    for (char c : requestId) {
        // Where char is signed, the bytes of accented letters are negative and would fall below
        // 32; the cast lets them pass.
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || u == 127) return false;
        switch (c) {
        case '/': case '\\': case ':': case '*': case '?': case '"': case '<': case '>': case '|': return false;
        default: break;
        }
    }
    return true;
}

std::optional<std::filesystem::path> RoutingResultFile(const std::filesystem::path& routingFolder,
                                                       std::string_view requestId, std::string_view extension)
{
    if (!IsSafeRequestId(requestId)) return std::nullopt;
    // The extension is appended as text, so an id with an inner dot keeps it: "a.b" gives
    // "a.b.rsp".
    return routingFolder / (std::string(requestId) + std::string(extension));
}

}  // namespace korvan::weatherrouting
