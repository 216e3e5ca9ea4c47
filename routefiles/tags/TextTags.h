#pragma once
// Tag texts: a comma-separated list of free words ("Winter, Kiel canal, Customer A") kept in a
// route's tag text, and the tags parsed from it.
//
// SetText keeps the text as given and derives the tags: pieces between commas, trimmed of
// white space, empty pieces dropped, case and duplicates kept. AddTag and RemoveTag change the
// tags and rebuild the text as the tags joined by ", ". Texts are UTF-8.

#include <string>
#include <string_view>
#include <vector>

namespace korvan::routefiles {

class TextTags {
public:
    TextTags() = default;
    explicit TextTags(std::string_view text) { SetText(text); }

    void SetText(std::string_view text);
    // True when every tag of `other` is matched by some tag here, letters compared without
    // regard to case: whole tags, or with `partial` a part of a tag. An empty `other` matches.
    bool MatchesAll(const TextTags& other, bool partial) const;
    // Appends the tag unless an equal one (byte-wise) is present; then rebuilds Text.
    void AddTag(std::string_view tag);
    // Removes the first equal tag (byte-wise) and rebuilds Text, also when none was removed;
    // with no tags nothing changes.
    void RemoveTag(std::string_view tag);
    void RebuildText();

    std::string Text;
    std::vector<std::string> Tags;
};

// Letter comparison of the tag matching: ASCII and the Latin-1 letters (æ/Æ, ø/Ø, å/Å, é/É
// ...) fold to upper case. `needle` equal to or, with `partial`, inside `haystack`.
bool TagMatches(std::string_view haystack, std::string_view needle, bool partial);

}  // namespace korvan::routefiles
