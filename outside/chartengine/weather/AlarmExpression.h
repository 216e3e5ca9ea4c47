#pragma once
// The weather alarm expression: terms "class,attribute,operator,threshold" (threshold in the
// quantity's base unit, a point as decimal separator) joined by "&" into sets and sets joined
// by "|". The condition holds where one set holds; a set holds where all its terms hold; a set
// without terms holds nowhere.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace ce::weather {

enum class AlarmOperator : int32_t { Above, Below, AboveOrEqual, BelowOrEqual, Equal, NotEqual };

struct AlarmTerm {
    int32_t weatherClass = 0;
    int32_t attribute = 0;
    AlarmOperator op = AlarmOperator::Above;
    double threshold = 0;
    bool holdsFor(double value) const;
    // How far a value is inside (positive) or outside (negative) the term's range, relative to
    // the threshold's size; 0 on its edge. For drawing the edge between values.
    double margin(double value) const;
    friend bool operator==(const AlarmTerm&, const AlarmTerm&) = default;
};

struct AlarmExpression {
    std::vector<std::vector<AlarmTerm>> sets;
    // The (class, attribute) pairs the terms use, each once, in order.
    std::vector<std::pair<int32_t, int32_t>> quantities() const;
};

// None when the text is not such an expression. The empty text has no sets.
std::optional<AlarmExpression> parseAlarmExpression(std::string_view text);

}  // namespace ce::weather
