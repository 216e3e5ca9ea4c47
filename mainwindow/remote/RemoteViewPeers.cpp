#include "mainwindow/remote/RemoteViewPeers.h"

#include <algorithm>

namespace korvan::mainwindow::remote {

namespace {
constexpr std::string_view kSeparators = ", \t";

std::string_view Trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(kSeparators);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSeparators) - first + 1);
}
}  // namespace

std::vector<std::string> AddressList(std::string_view text)
{
    std::vector<std::string> out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find_first_of(kSeparators, at), text.size());
        if (end > at) out.emplace_back(text.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

bool RemoteViewPeerAllowed(const std::string& peer, const std::vector<std::string>& allowed)
{
    if (peer.empty()) return false;
    return std::any_of(allowed.begin(), allowed.end(), [&](const std::string& a) { return Trimmed(a) == peer; });
}

}  // namespace korvan::mainwindow::remote
