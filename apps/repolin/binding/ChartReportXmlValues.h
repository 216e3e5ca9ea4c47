#pragma once
// The pieces every element of the chart report binding reads with: the end of a start tag with
// the attributes it does not know, end tags, and the value elements (text, integer, boolean,
// the products enumeration). Each reads from just after its element's start tag name through
// its end tag and leaves the first error in the context.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "xmlbinding/xmlBContext.h"

namespace korvan::repolin::ChartReportXml {

bool IsLetterOrDigit(char c);

// Skips the attributes that follow (a name beginning with a letter or digit, up to "=", then a
// value in single or double quotes) and requires the ">" that ends the start tag. False after
// an error.
bool EndOfStartTag(xmlb::xmlBContext& context);
// Skips one attribute at its name; false after an error.
bool SkipAttribute(xmlb::xmlBContext& context);
// White space, then `endTag` ("</Name>"): "String expected: %s\n" when it is not there.
bool EndTag(xmlb::xmlBContext& context, std::string_view endTag);
// White space, then the start tag of a required child (`tag` is "<Name"), not followed by a
// letter or digit. The position then stands after the name.
bool RequiredTag(xmlb::xmlBContext& context, std::string_view tag);
// White space, then the start tag of an optional child when it follows.
bool OptionalTag(xmlb::xmlBContext& context, std::string_view tag);
// True, with "Unexpected end of file" recorded, when the text has ended.
bool TextEnded(xmlb::xmlBContext& context);

// Character data with entities and CDATA sections, white space kept; none when empty.
std::optional<std::string> ReadText(xmlb::xmlBContext& context);

std::optional<std::string> ReadTextElement(xmlb::xmlBContext& context, std::string_view endTag);
int32_t ReadIntElement(xmlb::xmlBContext& context, std::string_view endTag);
bool ReadBoolElement(xmlb::xmlBContext& context, std::string_view endTag);
int32_t ReadProductsTxtElement(xmlb::xmlBContext& context, std::string_view endTag);

// Skips an element of another kind, at its "<", with everything in it.
void SkipElement(xmlb::xmlBContext& context);
// At the start tag of an element (a "<" followed by a letter), not at an end tag.
bool AtStartTag(xmlb::xmlBContext& context);

}  // namespace korvan::repolin::ChartReportXml
