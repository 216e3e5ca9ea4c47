// Windows-1252 text of chart media and its fields.
#include "chartimport/text/MediaText.h"

#include "platform/win/TextCodec.h"

namespace korvan::chartimport {

// Converts media text to and from UTF-8 and cuts a stored line into fields, one per Next call.
std::string FromMediaText(std::string_view cp1252) { return win::Cp1252ToUtf8(cp1252); }

std::string ToMediaText(std::string_view utf8) { return win::Utf8ToCp1252(utf8); }

LineFields::LineFields(std::string_view line) : text_(line)
{
    tokens_.keepEmpty = true;
}

bool LineFields::Next(const char* delimiters, std::string& field)
{
    // The first call hands over the text, later ones continue in it, so text_ must stay unchanged
    // and in place between calls.
    const char* token = started_ ? tokens_.NextToken(delimiters) : tokens_.FirstToken(text_.data(), delimiters);
    started_ = true;
    if (token == nullptr) return false;
    field.assign(token, tokens_.TokenLength());
    return true;
}

}  // namespace korvan::chartimport
