#pragma once
// The files of one routing result in the program folder's Routing folder, named after the
// request id: "<id>.rsp", "<id>.prc", "<id>.lst". The id comes from outside (a response, a
// route's {SW} tag), so only an id that is a plain file name may name a file there.

#include <filesystem>
#include <optional>
#include <string_view>

namespace korvan::weatherrouting {

// True for a non-empty id without path separators, drive colons, control characters, ".."
// and without a leading or trailing dot or blank.
bool IsSafeRequestId(std::string_view requestId);

// `routingFolder`/<id><extension>; none for an id that is not safe.
std::optional<std::filesystem::path> RoutingResultFile(const std::filesystem::path& routingFolder,
                                                       std::string_view requestId, std::string_view extension);

}  // namespace korvan::weatherrouting
