#include "sentences/validation/StrTok.h"

#include <cstring>

namespace korvan::sentences {

namespace {

bool IsDelimiter(char c, const char* delimiters)
{
    if (c == '\0' || delimiters == nullptr) return false;
    for (const char* d = delimiters; *d != '\0'; ++d) {
        if (*d == c) return true;
    }
    return false;
}

// The run of delimiters, or of other characters, at the start of `text`. A single delimiter
// (the comma of every field) is scanned for directly; fields are short, and the C library's
// set scans cost more to set up than they save.
std::size_t DelimiterRun(const char* text, const char* delimiters)
{
    if (delimiters == nullptr || delimiters[0] == '\0') return 0;
    if (delimiters[1] != '\0') return std::strspn(text, delimiters);
    const char* p = text;
    while (*p == delimiters[0]) ++p;
    return static_cast<std::size_t>(p - text);
}
std::size_t FieldRun(const char* text, const char* delimiters)
{
    if (delimiters == nullptr || delimiters[0] == '\0') return std::strlen(text);
    if (delimiters[1] != '\0') return std::strcspn(text, delimiters);
    const char* p = text;
    while (*p != '\0' && *p != delimiters[0]) ++p;
    return static_cast<std::size_t>(p - text);
}

}  // namespace

char* CStrTok::FirstToken(char* text, const char* delimiters)
{
    Reset();
    position_ = text;
    return NextToken(delimiters);
}

char* CStrTok::NextToken(const char* delimiters)
{
    tokenLength_ = 0;
    if (position_ == nullptr) return nullptr;
    const bool wasCut = savedChar != '\0';
    if (wasCut) *position_ = savedChar;  // repair the previous cut

    char* start = position_;
    if (!keepEmpty) {
        start += DelimiterRun(start, delimiters);
    } else if (wasCut && IsDelimiter(*start, delimiters)) {
        ++start;  // exactly the one delimiter that ended the previous field
    }

    char* end = start + FieldRun(start, delimiters);

    if (*end == '\0') {
        savedChar = '\0';
        position_ = nullptr;
    } else {
        savedChar = *end;
        *end = '\0';
        position_ = end;
    }

    tokenLength_ = static_cast<std::size_t>(end - start);
    if (*start == '\0' && !keepEmpty) {
        tokenLength_ = 0;
        return nullptr;
    }
    return start;
}

void CStrTok::SetPosition(char* newPosition)
{
    if (savedChar != '\0' && position_ != nullptr) *position_ = savedChar;
    savedChar = '\0';
    position_ = newPosition;
}

}  // namespace korvan::sentences
