#pragma once
// The activity display of the selected port: 15 rows; each distinct sentence head (its first
// six characters, as "$GPGGA") keeps a row of its own showing its latest line, and the heads
// that find no place among the first 14 rows share row 15.

#include <array>
#include <string>
#include <string_view>

namespace korvan::portavo {

inline constexpr int kActivityRows = 15;

enum class ActivityColour { Passed, NotPassed, Error };

class ActivitySlots {
public:
    // The row (0..14) that shows `text`; the row then belongs to its head.
    int Show(std::string_view text);
    // The text of a dropped line: the first 7 characters of the text shown last, the error
    // word and " Error!". It is shown in the row of that last head.
    std::string ErrorText(const std::string& errorWord) const;
    void Clear();

private:
    std::array<std::string, kActivityRows> heads_;
    std::string displayText_;
};

}  // namespace korvan::portavo
