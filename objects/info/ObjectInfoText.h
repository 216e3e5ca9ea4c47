#pragma once
// The text record of an object as the object information window edits it: the tagged lines
// ("{FR}", "{TO}", "{OW}", "{TG}", "{SW}", "{IM}", "{PW}", each ended by CR LF) and the free
// text after them. A route's own text (its first point's text) carries every tag; other texts
// carry only a picture link. Texts are 8-bit (Windows-1252), as stored.

#include <string>
#include <string_view>

#include "objects/list/ObjectTexts.h"

namespace korvan::objects {

struct ObjectInfoText {
    ObjectTexts tags;      // route text: every tag; other texts: only `image`
    std::string freeText;  // the remarks after the last tag line
};

// Splits a stored text. The free text starts after the CR LF that ends the last tag line (the
// whole text when there is no tag; empty when the last tag line has no line end).
ObjectInfoText SplitObjectInfoText(std::string_view stored, bool routeText);

// The stored form: the non-empty tag lines in the order above (only {IM} for other texts),
// then the free text, cut to the 4791 characters a text record holds.
std::string BuildObjectInfoText(const ObjectInfoText& text, bool routeText);

// A free text that begins with "<path>" (the ">" at position 3 or later) names a picture in the
// old way: the path, and the text with every "<path>" removed. False when there is none.
bool TakeOldPictureLink(std::string& freeText, std::string& path);

}  // namespace korvan::objects
