#pragma once
// The check of a dotted IPv4 address text that the network settings and the screen sender's
// settings reader share.

#include <string_view>

namespace korvan::netconfig {

// True for exactly four dot-separated whole numbers 0..255 (blanks before a part's digits are
// allowed, nothing after them; leading zeros are allowed), at most 15 characters once blanks
// are trimmed from both ends.
bool IsValidIPv4(std::string_view text);

}  // namespace korvan::netconfig
