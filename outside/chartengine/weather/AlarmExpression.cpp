/*
 * Turns alarm text into sets of terms and tests values against a term. The parser cuts the text at
 * "|", then "&", then ",", and gives up on the whole text at the first term that does not convert,
 * so a caller gets the full expression or none. A term answers either yes or no for a value, or
 * how far the value is from its threshold. Nothing is kept between calls.
 */
#include "outside/chartengine/weather/AlarmExpression.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace ce::weather {

namespace {

// Empty pieces are kept: "a,,b" gives three parts and an empty text gives one empty part, so the
// parser's count of fields and its number checks notice a gap. The parts are views into `text` and
// last no longer than its characters.
std::vector<std::string_view> split(std::string_view text, char at)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(at, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// The whole text has to be the number: from_chars skips no leading blanks, and the check of `end`
// turns down "12x". It ignores the locale, so the decimal separator is a point everywhere.
template <typename T> std::optional<T> numberOf(std::string_view text)
{
    T v{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<AlarmOperator> operatorOf(std::string_view s)
{
    if (s == ">") return AlarmOperator::Above;
    if (s == "<") return AlarmOperator::Below;
    if (s == ">=") return AlarmOperator::AboveOrEqual;
    if (s == "<=") return AlarmOperator::BelowOrEqual;
    if (s == "=") return AlarmOperator::Equal;
    if (s == "!=") return AlarmOperator::NotEqual;
    return std::nullopt;
}

}  // namespace

// The tolerance grows with the threshold but never falls under 5e-7. For a threshold of 2000 it is
// 0.001, so 2000.0005 counts as equal and is not above.
bool AlarmTerm::holdsFor(double value) const
{
    // Thresholds come with six decimals: equal means equal to that precision.
    const bool equal = std::abs(value - threshold) <= 5e-7 * std::max(1.0, std::abs(threshold));
    switch (op) {
    case AlarmOperator::Above: return value > threshold && !equal;
    case AlarmOperator::Below: return value < threshold && !equal;
    case AlarmOperator::AboveOrEqual: return value > threshold || equal;
    case AlarmOperator::BelowOrEqual: return value < threshold || equal;
    case AlarmOperator::Equal: return equal;
    case AlarmOperator::NotEqual: return !equal;
    }
    return false;
}

double AlarmTerm::margin(double value) const
{
    // The added 1 keeps the division defined for a threshold of 0. With threshold 9 and value 14
    // the scale is 10 and d is 0.5: Above gives 0.5, Below -0.5.
    const double scale = std::abs(threshold) + 1;
    const double d = (value - threshold) / scale;
    constexpr double kEqualBand = 5e-7;
    switch (op) {
    case AlarmOperator::Above:
    case AlarmOperator::AboveOrEqual: return d;
    case AlarmOperator::Below:
    case AlarmOperator::BelowOrEqual: return -d;
    case AlarmOperator::Equal: return kEqualBand - std::abs(d);
    case AlarmOperator::NotEqual: return std::abs(d) - kEqualBand;
    }
    return -1;
}

std::vector<std::pair<int32_t, int32_t>> AlarmExpression::quantities() const
{
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const auto& set : sets)
        for (const AlarmTerm& t : set)
            if (std::find(out.begin(), out.end(), std::pair{t.weatherClass, t.attribute}) == out.end())
                out.emplace_back(t.weatherClass, t.attribute);
    return out;
}

std::optional<AlarmExpression> parseAlarmExpression(std::string_view text)
{
    AlarmExpression e;
    if (text.empty()) return e;
    for (std::string_view setText : split(text, '|')) {
        std::vector<AlarmTerm> set;
        // An empty piece still adds a set without terms, so "|" parses into two sets that hold
        // nowhere instead of failing.
        if (!setText.empty())
            for (std::string_view termText : split(setText, '&')) {
                const std::vector<std::string_view> f = split(termText, ',');
                if (f.size() != 4) return std::nullopt;
                const auto cls = numberOf<int32_t>(f[0]), attribute = numberOf<int32_t>(f[1]);
                const auto op = operatorOf(f[2]);
                const auto threshold = numberOf<double>(f[3]);
                // from_chars also reads "inf" and "nan", which are no thresholds, hence the finite
                // test.
                if (!cls || !attribute || !op || !threshold || !std::isfinite(*threshold)) return std::nullopt;
                set.push_back({*cls, *attribute, *op, *threshold});
            }
        e.sets.push_back(std::move(set));
    }
    return e;
}

}  // namespace ce::weather
