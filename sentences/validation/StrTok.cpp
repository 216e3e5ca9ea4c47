#include "sentences/validation/StrTok.h"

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

}  // namespace

char* CStrTok::FirstToken(char* text, const char* delimiters)
{
    Reset();
    position_ = text;
    return NextToken(delimiters);
}

char* CStrTok::NextToken(const char* delimiters)
{
    if (position_ == nullptr) return nullptr;
    const bool wasCut = savedChar_ != '\0';
    if (wasCut) *position_ = savedChar_;  // repair the previous cut

    char* start = position_;
    if (!keepEmpty) {
        while (IsDelimiter(*start, delimiters)) ++start;
    } else if (wasCut && IsDelimiter(*start, delimiters)) {
        ++start;  // exactly the one delimiter that ended the previous field
    }

    char* end = start;
    while (*end != '\0' && !IsDelimiter(*end, delimiters)) ++end;

    if (*end == '\0') {
        savedChar_ = '\0';
        position_ = nullptr;
    } else {
        savedChar_ = *end;
        *end = '\0';
        position_ = end;
    }

    if (*start == '\0' && !keepEmpty) return nullptr;
    return start;
}

void CStrTok::SetPosition(char* newPosition)
{
    if (savedChar_ != '\0' && position_ != nullptr) *position_ = savedChar_;
    savedChar_ = '\0';
    position_ = newPosition;
}

}  // namespace korvan::sentences
