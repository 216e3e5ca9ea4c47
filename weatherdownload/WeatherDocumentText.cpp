/*
 * Prints an element tree to text and replaces substrings in a single pass.
 */
#include "weatherdownload/WeatherDocumentText.h"

#include "xmlbinding/xmlBBuffer.h"

namespace korvan::weatherdownload {

std::string PrintWeatherDocument(const xmlb::xmlBBase& root)
{
    xmlb::xmlBStringBuffer buffer;
    root.Print(buffer);
    return buffer.TakeText();
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    std::string out;
    out.reserve(text.size());
    size_t at = 0;
    // The search resumes behind each match, so inserted text is not searched again: ">" can become
    // ">\r\n" without looping. `from` must not be empty, or the search would never advance.
    for (size_t hit; (hit = text.find(from, at)) != std::string_view::npos; at = hit + from.size()) {
        out.append(text.substr(at, hit - at));
        out.append(to);
    }
    out.append(text.substr(at));
    return out;
}

}  // namespace korvan::weatherdownload
