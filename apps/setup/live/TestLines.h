#pragma once
// The 15 lines of the test panel "Received data on selected port": lines 1 to 14 each belong to
// one sentence address (the first six characters of a sentence, such as "$GPGGA"), line 15
// takes every address beyond the first fourteen. Lines 14 and 15 also carry the network test
// connection's state and errors.

#include <array>
#include <string>

namespace korvan::setup {

class TestLines {
public:
    static constexpr int kLines = 15;

    // Shows a sentence on the line of its address, taking a free line for a new address;
    // returns the line (0-14).
    int Show(const std::string& sentence);
    // Empties all lines and frees every address.
    void Clear();
    // Line 0-14.
    const std::string& Line(int line) const { return lines_.at(static_cast<std::size_t>(line)); }
    void SetLine(int line, std::string text) { lines_.at(static_cast<std::size_t>(line)) = std::move(text); }

private:
    std::array<std::string, kLines> lines_;
    std::array<std::string, kLines> addresses_;
};

}  // namespace korvan::setup
