#pragma once
// The check of a dotted IPv4 address text that the network settings and the screen sender's
// settings reader share.

#include <string>
#include <string_view>

namespace korvan::netconfig {

// True for exactly four dot-separated whole numbers 0..255 (blanks before a part's digits are
// allowed, nothing after them; leading zeros are allowed), at most 15 characters once blanks
// are trimmed from both ends.
bool IsValidIPv4(std::string_view text);

// A valid address as the sockets are to take it: the four numbers in decimal, without blanks or
// leading zeros. The socket layer reads a part with a leading zero as octal ("010" is 8), so an
// address is handed on only in this form. Any other text comes back unchanged.
std::string CanonicalIPv4(std::string_view text);

}  // namespace korvan::netconfig
