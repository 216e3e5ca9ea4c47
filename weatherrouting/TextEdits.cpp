#include "weatherrouting/TextEdits.h"

#include <cctype>

namespace korvan::weatherrouting {

void RemoveEveryIgnoringCase(std::string& text, std::string_view lowerWord)
{
    for (size_t at = 0; at + lowerWord.size() <= text.size();) {
        bool same = true;
        for (size_t i = 0; i < lowerWord.size() && same; ++i) {
            same = std::tolower(static_cast<unsigned char>(text[at + i])) == lowerWord[i];
        }
        if (same) text.erase(at, lowerWord.size());
        else ++at;
    }
}

}  // namespace korvan::weatherrouting
