#pragma once
// The program's list of recently used tags: at most 20, most recent first, kept in
// "TextTags.ini" in the program folder (section "RecentTags", keys "Recent_0".."Recent_19",
// an empty value where the list has no entry). The one instance reads the file when it is
// made and writes it when it goes.

#include <string>
#include <string_view>
#include <vector>

namespace korvan::routefiles {

class TextTagManager {
public:
    static constexpr int kMaxRecentTags = 20;

    TextTagManager();   // LoadRecentTags
    ~TextTagManager();  // SaveRecentTags
    TextTagManager(const TextTagManager&) = delete;
    TextTagManager& operator=(const TextTagManager&) = delete;

    // Moves or puts the tag at the front (byte-wise equal entries removed), keeping 20.
    void AddRecentTag(std::string_view tag);
    // Adds the tags of a tag text from its last tag to its first, so that the list then begins
    // with them in their own order.
    void AddRecentTags(std::string_view tagText);
    // Replaces the list with the non-empty values of the file, in key order (gaps skipped).
    void LoadRecentTags();
    // Writes all twenty keys; a failed write is logged and the list in memory kept.
    bool SaveRecentTags();

    std::vector<std::string> RecentTags;
};

// The global instance (made on first use).
TextTagManager& TheTextTagManager();

}  // namespace korvan::routefiles
