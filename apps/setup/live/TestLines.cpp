/*
 * An address is found by a linear search that ends at the first line with an empty address, so
 * lines fill from the top and stay taken until all are freed together.
 */
#include "apps/setup/live/TestLines.h"

namespace korvan::setup {

int TestLines::Show(const std::string& sentence)
{
    const std::string address = sentence.substr(0, 6);
    int line = 0;
    // The bound ends the search at index 14 without comparing its address, so that line is
    // overwritten.
    while (line < kLines - 1 && !addresses_[static_cast<std::size_t>(line)].empty() &&
           addresses_[static_cast<std::size_t>(line)] != address)
        ++line;
    lines_[static_cast<std::size_t>(line)] = sentence;
    addresses_[static_cast<std::size_t>(line)] = address;
    return line;
}

void TestLines::Clear()
{
    for (auto& l : lines_) l.clear();
    for (auto& a : addresses_) a.clear();
}

}  // namespace korvan::setup
