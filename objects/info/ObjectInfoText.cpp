/*
 * Splits a stored text record into tagged values and free text, and joins them again. One table
 * drives both directions: its order is the order in which tag lines are written, ahead of the free
 * text.
 */
#include "objects/info/ObjectInfoText.h"

#include <array>

#include "objects/StoreRecords.h"

namespace korvan::objects {

namespace {

struct TagField {
    const char* tag;
    std::string ObjectTexts::*field;
    bool everyText;  // also in texts that are not a route's own
};
constexpr std::array<TagField, 7> kTags{{
    {"{FR}", &ObjectTexts::from, false},
    {"{TO}", &ObjectTexts::to, false},
    {"{OW}", &ObjectTexts::owner, false},
    {"{TG}", &ObjectTexts::tags, false},
    {"{SW}", &ObjectTexts::routingName, false},
    {"{IM}", &ObjectTexts::image, true},
    {"{PW}", &ObjectTexts::password, false},
}};

}  // namespace

ObjectInfoText SplitObjectInfoText(std::string_view stored, bool routeText)
{
    ObjectInfoText out;
    size_t lastTag = std::string_view::npos;
    for (const TagField& t : kTags) {
        if (!routeText && !t.everyText) continue;
        const size_t at = stored.find(t.tag);
        if (at == std::string_view::npos) continue;
        out.tags.*t.field = TaggedValue(stored, t.tag);
        // The tag furthest into the text counts, whatever the table order, since free text starts
        // on the line after it: "{FR}A\r\n{TO}B\r\nnote" leaves "note".
        if (lastTag == std::string_view::npos || at > lastTag) lastTag = at;
    }
    if (lastTag == std::string_view::npos) {
        out.freeText = std::string(stored);
        return out;
    }
    const size_t end = stored.find_first_of("\r\n", lastTag);
    // A line break is taken as two characters; without one after the last tag the free text is
    // empty.
    if (end == std::string_view::npos || end + 2 > stored.size()) return out;
    out.freeText = std::string(stored.substr(end + 2));
    return out;
}

std::string BuildObjectInfoText(const ObjectInfoText& text, bool routeText)
{
    std::string out;
    for (const TagField& t : kTags) {
        const std::string& value = text.tags.*t.field;
        if ((!routeText && !t.everyText) || value.empty()) continue;
        out += t.tag;
        out += value;
        out += "\r\n";
    }
    out += text.freeText;
    // The cut takes the end of the text, so free text is lost before tag lines.
    if (out.size() > kInfoTextMax) out.resize(kInfoTextMax);
    return out;
}

bool TakeOldPictureLink(std::string& freeText, std::string& path)
{
    if (freeText.empty() || freeText.front() != '<') return false;
    // "<a.bmp>note" gives the path "a.bmp" and leaves "note", while "<>" is refused. Further
    // copies of the same link are removed too.
    const size_t close = freeText.find('>');
    if (close == std::string::npos || close < 2) return false;
    path = freeText.substr(1, close - 1);
    const std::string link = "<" + path + ">";
    for (size_t at = freeText.find(link); at != std::string::npos; at = freeText.find(link, at)) freeText.erase(at, link.size());
    return true;
}

}  // namespace korvan::objects
