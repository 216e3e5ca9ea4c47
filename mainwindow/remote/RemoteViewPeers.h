#pragma once
// Who may use the remote view server: a client is served only when its address is one of the
// configured ones (the other stations' addresses and any further viewers set by the operator).

#include <string>
#include <string_view>
#include <vector>

namespace korvan::mainwindow::remote {

// The addresses of a comma- or blank-separated list, each trimmed; empty entries dropped.
std::vector<std::string> AddressList(std::string_view text);

// `peer` equals one of the non-empty `allowed` addresses (blanks around them ignored).
bool RemoteViewPeerAllowed(const std::string& peer, const std::vector<std::string>& allowed);

}  // namespace korvan::mainwindow::remote
