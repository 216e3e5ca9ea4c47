#include "xmlbinding/xmlBContext.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <limits>
#include <locale.h>
#include <stdlib.h>

#include "xmlbinding/xmlTextFile.h"

namespace korvan::xmlb {

namespace {
bool IsSpace(char c) { return static_cast<signed char>(c) <= 32; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

int xmlBContext::CheckMore()
{
    if (!HasPos(GetPos())) {
        SetError("Unexpected end of file");
        return 0;
    }
    return 1;
}

void xmlBContext::ClearError()
{
    errorPosition_ = -1;
    errorFlag_ = 0;
    errorText_.clear();
}

int xmlBContext::SetError(std::string_view message)
{
    if (errorFlag_) return errorFlag_;
    errorText_.assign(message.substr(0, kMaxErrorText));
    errorPosition_ = GetPos();
    errorFlag_ = 1;

    int32_t start = std::max<int32_t>(0, errorPosition_ - kErrorContext);
    int32_t end = errorPosition_ + kErrorContext;
    while (!HasPos(end) && end > 0) --end;
    const auto length = static_cast<int32_t>(errorText_.size());
    if (end + length - start > kMaxErrorText) end = start + kMaxErrorText - length;
    for (int32_t i = start; i < end; ++i) {
        if (i == errorPosition_) errorText_.push_back('^');
        const char c = CharAt(i);
        if (c == 0) break;  // the end of the text
        errorText_.push_back(c);
    }
    return errorFlag_;
}

int xmlBContext::SetErrorF(const char* format, ...)
{
    if (errorFlag_) return errorFlag_;
    char text[kMaxErrorText + 1];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return SetError(text);
}

int xmlBContext::SkipSpace()
{
    for (;;) {
        if (errorFlag_) return errorFlag_;
        while (IsSpace(Current())) {
            Advance();
            if (!CheckMore()) return errorFlag_;
        }
        if (MatchString("<!--")) {
            SkipPast("-->", false);
            CheckMore();
        } else if (Match2('<', '?') || Match2('<', '!')) {
            int depth = 1;
            do {
                const char c = Current();
                if (c == '<') ++depth;
                else if (c == '>') --depth;
                Advance();
            } while (CheckMore() && depth > 0);
        } else {
            return errorFlag_;
        }
    }
}

std::optional<std::string> xmlBContext::SkipPast(std::string_view terminator, bool wantText)
{
    if (terminator.empty()) return std::nullopt;
    const int32_t start = GetPos();
    int32_t end = start;
    for (;;) {
        SkipTo(terminator.front());
        end = GetPos();
        if (errorFlag_) return std::nullopt;
        if (MatchString(terminator)) break;
        Advance();
    }
    if (!wantText || start >= end) return std::nullopt;
    return Extract(start, end - start);
}

int xmlBContext::MatchTag(std::string_view tag)
{
    const int32_t saved = GetPos();
    if (!MatchString(tag)) return 0;
    const char c = Current();
    if (IsSpace(c) || c == '/' || c == '>' || c == '<') return 1;
    SetPos(saved);
    return 0;
}

int xmlBContext::MatchRequiredTag(std::string_view tag)
{
    if (!MatchString(tag)) {
        SetErrorF("String expected: %s\n", std::string(tag).c_str());
        return 0;
    }
    const char c = Current();
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c)) {
        SetError("White space expected after TAG");
        return 0;
    }
    return 1;
}

int xmlBContext::OpenContent(bool emptyAllowed)
{
    if (emptyAllowed && Current() == '/') {
        Advance();
        if (Current() == '>') Advance();
        else SetErrorF("Char expected: %c\n", '>');
        return 0;
    }
    if (Current() != '>') {
        SetErrorF("Char expected: %c\n", '>');
        return 0;
    }
    Advance();
    return 1;
}

int xmlBContext::SkipAttribute()
{
    SkipTo('=');
    if (errorFlag_) return errorFlag_;
    Advance();
    if (SkipSpace()) return errorFlag_;
    char quote = Current();
    if (quote == '"' || quote == '\'') {
        Advance();
    } else {
        SetError("Quote expected");
        quote = ' ';
    }
    SkipTo(quote);
    if (Current() == quote) Advance();
    else SetErrorF("Char expected: %c\n", quote);
    return errorFlag_;
}

int xmlBContext::SkipAttributes()
{
    auto letterOrDigit = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c); };
    while (!errorFlag_ && letterOrDigit(Current())) {
        if (SkipAttribute()) break;
        SkipSpace();
    }
    return errorFlag_;
}

int32_t xmlBContext::ReadInt()
{
    if (errorFlag_) return 0;
    bool negative = false;
    if (Current() == '-' || Current() == '+') {
        negative = Current() == '-';
        Advance();
        CheckMore();
    }
    int64_t value = 0;
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    while (IsDigit(Current())) {
        value = std::min(kLimit, value * 10 + (Current() - '0'));
        Advance();
    }
    if (negative) value = -value;
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

double xmlBContext::ReadDouble()
{
    if (errorFlag_) return 0;
    // The characters are scanned by the grammar above and converted in one step, which is
    // exact where repeated multiplication by 0.1 would not be.
    std::string number;
    if (Current() == '-' || Current() == '+') {
        if (Current() == '-') number.push_back('-');
        Advance();
    }
    bool digits = false;
    while (IsDigit(Current())) {
        number.push_back(Current());
        digits = true;
        Advance();
    }
    if (Current() == '.') {
        number.push_back('.');
        Advance();
        while (IsDigit(Current())) {
            number.push_back(Current());
            digits = true;
            Advance();
        }
    }
    int32_t exponent = 0;
    if (Current() == 'e' || Current() == 'E') {
        Advance();
        exponent = ReadInt();
    }
    if (!digits) return 0;
    if (number == "-." || number == ".") return 0;
    number += "e" + std::to_string(exponent);
    // The decimal point is ".", whatever locale the program runs in (Qt takes the user's).
    static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    return strtod_l(number.c_str(), nullptr, cLocale);
}

std::string xmlBContext::ReadAttributeValue(int32_t maximum, char quote)
{
    const int32_t start = GetPos();
    while (Current() != quote) {
        Advance();
        if (!CheckMore()) break;
    }
    const int32_t length = GetPos() - start;
    if (maximum > 0 && length > maximum)
        SetErrorF("Maximum attribute length exceeded:  %d > %d\n", length, maximum);
    return Extract(start, length);
}

// ---- xmlBStringContext ----

void xmlBStringContext::SkipTo(char c)
{
    while (Current() != c) {
        Advance();
        if (!CheckMore()) break;
    }
}

int xmlBStringContext::Match2(char c1, char c2)
{
    if (Current() != c1 || CharAt(position_ + 1) != c2) return 0;
    position_ += 2;
    return 1;
}

int xmlBStringContext::Match3(char c1, char c2, char c3)
{
    if (Current() != c1 || CharAt(position_ + 1) != c2 || CharAt(position_ + 2) != c3) return 0;
    position_ += 3;
    return 1;
}

int xmlBStringContext::MatchString(std::string_view text)
{
    const int32_t saved = position_;
    for (char c : text) {
        if (Current() != c) {
            position_ = saved;
            return 0;
        }
        ++position_;
    }
    return 1;
}

void xmlBStringContext::Reset()
{
    text_ = xmlBStringBuffer();
    position_ = 0;
    ClearError();
}

int xmlBStringContext::LoadFile(const std::filesystem::path& file)
{
    Reset();
    std::string text;
    if (!ReadTextFile(file, text)) return 0;
    Append(text);
    return 1;
}

char xmlBStringContext::CharAt(int32_t index) const
{
    if (index < 0 || index >= Length()) return 0;
    return Text()[static_cast<size_t>(index)];
}

std::string xmlBStringContext::Extract(int32_t start, int32_t count) const
{
    if (start < 0 || count <= 0 || start >= Length()) return {};
    return Text().substr(static_cast<size_t>(start), static_cast<size_t>(count));
}

int xmlBStringContext::Append(std::string_view text)
{
    text_.PutString(text);
    return 1;
}

}  // namespace korvan::xmlb
