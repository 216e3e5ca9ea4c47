/*
 * Gives each sentence head a display row and remembers the text shown last, from which ErrorText
 * builds its message.
 */
#include "apps/portavo/ActivitySlots.h"

namespace korvan::portavo {

namespace {
constexpr std::size_t kHeadChars = 6;
constexpr std::size_t kErrorHeadChars = 7;
}  // namespace

int ActivitySlots::Show(std::string_view text) {
    const std::string head(text.substr(0, kHeadChars));
    int row = kActivityRows - 1;
    for (int i = 0; i < kActivityRows - 1; ++i) {
        const std::string& slot = heads_[static_cast<std::size_t>(i)];
        // Rows fill from the front, so the first empty slot proves the head has no row yet.
        if (slot.empty() || slot == head) {
            row = i;
            break;
        }
    }
    heads_[static_cast<std::size_t>(row)] = head;
    displayText_ = std::string(text);
    return row;
}

std::string ActivitySlots::ErrorText(const std::string& errorWord) const {
    // After "$GPGGA,123", the word " Parity" gives "$GPGGA, Parity Error!"; the first six
    // characters stay the same, so Show treats it as the same head.
    return displayText_.substr(0, kErrorHeadChars) + errorWord + " Error!";
}

void ActivitySlots::Clear() {
    heads_ = {};
}

}  // namespace korvan::portavo
