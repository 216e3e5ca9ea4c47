/*
 * Builds the replace question's texts from plain numbers, without keeping any state between calls.
 */
#include "navtools/copydlg/ReplaceQuestionTexts.h"

#include <cstdio>
#include <ctime>

namespace korvan::navtools {

namespace {

struct KindWord {
    int kind;
    const char* word;
};
// Kind 4 has no entry and so becomes "object ". The words end in a space because the number
// follows directly.
constexpr KindWord kKindWords[] = {{1, "track "}, {2, "route "}, {3, "line "}, {5, "symbol "}, {6, "area "}, {7, "area "}};
constexpr const char* kOtherKind = "object ";
constexpr int kCenturyBase = 2000;

}  // namespace

std::string ReplaceCaption(int kind, int32_t number)
{
    const char* word = kOtherKind;
    for (const KindWord& k : kKindWords)
        if (k.kind == kind) word = k.word;
    return std::string("Replace ") + word + std::to_string(number);
}

std::string ReplaceTimeText(uint32_t secondsSince1970)
{
    if (secondsSince1970 == 0) return {};
    const std::time_t t = std::time_t(secondsSince1970);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return {};
    char text[64];
    // The month counts from 0 and the year from 1900: for 2026 the field is 126, and 126 + 1900 -
    // 2000 prints 26.
    std::snprintf(text, sizeof text, "%02d/%02d-%02d %02d:%02d", local.tm_mday, local.tm_mon + 1,
                  local.tm_year + 1900 - kCenturyBase, local.tm_hour, local.tm_min);
    return text;
}

}  // namespace korvan::navtools
