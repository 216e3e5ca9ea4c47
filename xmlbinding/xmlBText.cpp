#include "xmlbinding/xmlBText.h"

#include "xmlbinding/xmlBBuffer.h"
#include "xmlbinding/xmlBContext.h"

namespace korvan::xmlb {

namespace {

// Consumes `rest` character by character after the entity's first letters; records
// `message` when a character differs. Returns false then.
bool ExpectRest(xmlBContext& context, std::string_view rest, const std::string& message)
{
    for (char c : rest) {
        if (context.Current() != c) {
            context.SetError(message);
            return false;
        }
        context.Advance();
        context.CheckMore();
    }
    return true;
}

std::string Chars(std::string_view rest)
{
    std::string out = "String expected: ";
    out += rest;
    out += '\n';
    return out;
}

}  // namespace

char xmlBDecodeEntity(xmlBContext& context)
{
    struct Entity {
        std::string_view name;  // after "&", with the ";"
        char value;
    };
    // The six entities; a mismatch after the letters that pick the row reports what the
    // row still expected.
    const char first = context.Current();
    context.Advance();
    context.CheckMore();
    switch (first) {
    case 'a': {
        const char second = context.Current();
        context.Advance();
        context.CheckMore();
        if (second == 'm') {
            ExpectRest(context, "p;", Chars("p;"));
            return '&';
        }
        if (second == 'p') {
            ExpectRest(context, "os;", Chars("os;"));
            return '\'';
        }
        context.SetError("Other character expected (145)");
        return 0;
    }
    case 'g': ExpectRest(context, "t;", Chars("t;")); return '>';
    case 'l': ExpectRest(context, "t;", Chars("t;")); return '<';
    case 'n': ExpectRest(context, "bsp;", Chars("bsp;")); return ' ';
    case 'q': ExpectRest(context, "uot;", Chars("uot;")); return '"';
    default: context.SetError("Other character expected (146)"); return 0;
    }
}

std::optional<std::string> xmlBReadText(xmlBContext& context, int32_t maximum, char stop,
                                        TextMode mode)
{
    std::string collected;
    for (;;) {
        char last = '.';
        if (context.HasError()) return std::nullopt;
        // Reading at the end yields 0, which ends the loop.
        while (context.Current() != '<' && context.Current() != stop && context.Current() != 0) {
            char c = context.Current();
            context.Advance();
            if (c == '&') {
                last = '.';
                c = xmlBDecodeEntity(context);
            } else if (mode != TextMode::Keep) {
                if (c == '\t' || c == '\n' || c == '\r') c = ' ';
                if (mode == TextMode::Collapse) {
                    if (c == ' ' && (last == ' ' || collected.empty())) c = 0;
                    else last = c;
                } else {
                    last = c;
                }
            }
            if (c != 0) collected.push_back(c);
            if (context.HasError()) return std::nullopt;
        }
        if (context.MatchString("<![CDATA[")) {
            if (auto section = context.SkipPast("]]>", true)) collected += *section;
            if (context.HasError()) return std::nullopt;
            continue;
        }
        if (mode == TextMode::Collapse && last == ' ' && !collected.empty()) collected.pop_back();
        break;
    }
    context.CheckMore();
    if (context.HasError() || collected.empty()) return std::nullopt;
    if (maximum > 0 && static_cast<int32_t>(collected.size()) > maximum) {
        context.SetError("Maximum length exceeded");
        return std::nullopt;
    }
    return collected;
}

void xmlBWriteEscaped(xmlBBuffer& buffer, std::string_view text)
{
    for (char c : text) {
        switch (c) {
        case '"': buffer.PutString("&quot;"); break;
        case '&': buffer.PutString("&amp;"); break;
        case '\'': buffer.PutString("&apos;"); break;
        case '<': buffer.PutString("&lt;"); break;
        case '>': buffer.PutString("&gt;"); break;
        default: buffer.PutChar(c); break;
        }
    }
}

}  // namespace korvan::xmlb
