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

char xmlBDecodeEntity(xmlBContext& context, EntityErrorCodes codes)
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
        context.SetErrorF("Other character expected (%d)", codes.afterA);
        return 0;
    }
    case 'g': ExpectRest(context, "t;", Chars("t;")); return '>';
    case 'l': ExpectRest(context, "t;", Chars("t;")); return '<';
    case 'n': ExpectRest(context, "bsp;", Chars("bsp;")); return ' ';
    case 'q': ExpectRest(context, "uot;", Chars("uot;")); return '"';
    default: context.SetErrorF("Other character expected (%d)", codes.first); return 0;
    }
}

std::optional<std::string> xmlBReadText(xmlBContext& context, int32_t maximum, char stop,
                                        TextMode mode, EntityErrorCodes codes)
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
                c = xmlBDecodeEntity(context, codes);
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

namespace {

void AppendUtf8(std::string& out, uint32_t code)
{
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// The value of "#38" or "#x26"; 0 when it is none (or out of the Unicode range).
uint32_t CharacterReference(std::string_view name)
{
    if (name.size() < 2 || name[0] != '#') return 0;
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    if (digits.empty() || digits.size() > 8) return 0;
    uint32_t value = 0;
    for (char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return 0;
        value = value * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
    }
    return value <= 0x10FFFF ? value : 0;
}

}  // namespace

std::string xmlBDecodeAttribute(std::string_view raw)
{
    struct Named {
        std::string_view name;
        char value;
    };
    static constexpr Named kNamed[] = {{"amp", '&'}, {"apos", '\''}, {"gt", '>'},
                                       {"lt", '<'},  {"nbsp", ' '},   {"quot", '"'}};
    std::string out;
    out.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        const size_t semicolon = raw[i] == '&' ? raw.find(';', i + 1) : std::string_view::npos;
        if (semicolon == std::string_view::npos || semicolon - i > 10) {
            out.push_back(raw[i]);
            continue;
        }
        const std::string_view name = raw.substr(i + 1, semicolon - i - 1);
        bool decoded = false;
        for (const Named& entity : kNamed) {
            if (name == entity.name) {
                out.push_back(entity.value);
                decoded = true;
                break;
            }
        }
        if (!decoded) {
            if (const uint32_t code = CharacterReference(name)) {
                AppendUtf8(out, code);
                decoded = true;
            }
        }
        if (decoded) i = semicolon;
        else out.push_back(raw[i]);
    }
    return out;
}

void xmlBWriteEscapedAttribute(xmlBBuffer& buffer, std::string_view text)
{
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char* reference = text[i] == '\t' ? "&#9;" : text[i] == '\n' ? "&#10;" : text[i] == '\r' ? "&#13;" : nullptr;
        if (!reference) continue;
        xmlBWriteEscaped(buffer, text.substr(start, i - start));
        buffer.PutString(reference);
        start = i + 1;
    }
    xmlBWriteEscaped(buffer, text.substr(start));
}

}  // namespace korvan::xmlb
