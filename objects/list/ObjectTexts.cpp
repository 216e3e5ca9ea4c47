/*
 * Picks the tagged values out of an object's text and searches texts without regard to case. Each
 * tag is looked up on its own over the whole text, so the order of the tag lines does not matter.
 * Everything works on Windows-1252 bytes, so UTF-8 text must be converted before it comes here.
 */
#include "objects/list/ObjectTexts.h"

#include <exception>

#include "objects/TDbObj.h"
#include "platform/win/Trace.h"

namespace korvan::objects {

namespace {

// TaggedValue skips this fixed length, not the size of the tag it is given, so every tag must have
// four characters.
constexpr size_t kTagLength = 4;

// Upper case of a Windows-1252 byte: ASCII letters and the Latin letters 0xE0..0xFE but 0xF7.
unsigned char UpperByte(unsigned char c)
{
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
    // 0xE9 becomes 0xC9. 0xF7 is the division sign, and 0xFF has no capital in this code page, so
    // both stay unchanged.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
    return c;
}

}  // namespace

std::string TaggedValue(std::string_view text, std::string_view tag)
{
    const size_t at = text.find(tag);
    if (at == std::string_view::npos) return {};
    const size_t begin = at + kTagLength;
    if (begin >= text.size()) return {};
    // In "{FR}Bergen\r\n" the value begins at 4 and ends at 10, giving "Bergen".
    const size_t end = text.find_first_of("\r\n", begin);
    return std::string(text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
}

ObjectTexts ParseObjectTexts(std::string_view text)
{
    ObjectTexts t;
    t.from = TaggedValue(text, "{FR}");
    t.to = TaggedValue(text, "{TO}");
    t.owner = TaggedValue(text, "{OW}");
    t.tags = TaggedValue(text, "{TG}");
    t.routingName = TaggedValue(text, "{SW}");
    t.image = TaggedValue(text, "{IM}");
    t.password = TaggedValue(text, "{PW}");
    return t;
}

bool ReadObjectTexts(TDbObj& store, int32_t id, ObjectTexts& out)
{
    // Exceptions end here as a plain false. The output is assigned after the read succeeded, so a
    // failure cannot leave it half filled.
    try {
        std::string text;
        if (!store.ReadText(id, 1, text)) return false;
        out = ParseObjectTexts(text);
        return true;
    } catch (const std::exception& e) {
        win::Trace("TDbObj::ReadObjectTexts", e.what());
        return false;
    }
}

int FindTextNoCase(std::string_view text, std::string_view pattern)
{
    if (pattern.empty()) return 0;
    if (pattern.size() > text.size()) return -1;
    for (size_t i = 0; i + pattern.size() <= text.size(); ++i) {
        size_t k = 0;
        // Both sides are folded byte by byte, which works because each character is one byte: "BC"
        // is found in "abc" at 1.
        while (k < pattern.size() && UpperByte(static_cast<unsigned char>(text[i + k])) ==
                                         UpperByte(static_cast<unsigned char>(pattern[k])))
            ++k;
        if (k == pattern.size()) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace korvan::objects
