/*
 * Finds or removes a word in a text, comparing letters through tolower one byte at a time.
 */
#include "weatherrouting/TextEdits.h"

#include <algorithm>
#include <cctype>

namespace korvan::weatherrouting {

void RemoveEveryIgnoringCase(std::string& text, std::string_view lowerWord)
{
    // After an erase the position stays, so a directly following occurrence is caught too. The
    // word must not be empty, or the position would never advance.
    for (size_t at = 0; at + lowerWord.size() <= text.size();) {
        bool same = true;
        for (size_t i = 0; i < lowerWord.size() && same; ++i) {
            same = std::tolower(static_cast<unsigned char>(text[at + i])) == lowerWord[i];
        }
        if (same) text.erase(at, lowerWord.size());
        else ++at;
    }
}

bool ContainsIgnoringCase(std::string_view text, std::string_view word)
{
    const auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
    return std::search(text.begin(), text.end(), word.begin(), word.end(),
                       [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

}  // namespace korvan::weatherrouting
