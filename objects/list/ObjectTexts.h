#pragma once
// The texts of stored objects: free remarks and, in the text of a route's first point, tagged
// lines "{FR}value\r\n" (from), "{TO}" (to), "{OW}" (owner), "{TG}" (text tags), "{SW}"
// (weather-routing request name), "{IM}" (attached image) and "{PW}" (password), in any order
// before the remarks. Texts are stored 8-bit (Windows-1252) and handled here as stored.

#include <cstdint>
#include <string>
#include <string_view>

namespace korvan::objects {

class TDbObj;

// The value of the first occurrence of `tag` (matched with case) anywhere in `text`: from the
// character after the four tag characters up to the next CR or LF or the end; empty when absent.
std::string TaggedValue(std::string_view text, std::string_view tag);

// The tagged lines of a route's first point.
struct ObjectTexts {
    std::string from, to, owner, tags, routingName, image, password;
};
ObjectTexts ParseObjectTexts(std::string_view text);

// The tagged texts of the object's first point (text record (id, 1)). False, with `out` left
// as it was, when the object has no such text or the store cannot read it.
bool ReadObjectTexts(TDbObj& store, int32_t id, ObjectTexts& out);

// 0-based position of the first occurrence of `pattern` in `text`, letters compared after
// upper-casing (ASCII and the Windows-1252 Latin letters), or -1; an empty pattern is at 0.
int FindTextNoCase(std::string_view text, std::string_view pattern);

}  // namespace korvan::objects
