/*
 * Turns the words of the routing documents into numeric codes and back, and defines the small
 * classes that hold one such value. Reading goes through lexers that look one character ahead and
 * never step back, so words that share a beginning are told apart only where they part. Writing
 * looks the code up in the same word lists. Codes count from 1, and 0 means that no word was
 * recognised. The lexer and name function of each enumeration are bundled into an EnumerationType,
 * which the member tables of the other files refer to.
 */
#include "routingformats/SWRoutingValues.h"

#include <array>
#include <string>

#include "routingformats/SWRoutingDescriptions.h"
#include "xmlbinding/xmlBText.h"

namespace korvan::routingformats::SWRouting {

using xmlb::xmlBBuffer;
using xmlb::xmlBContext;

namespace {

// Steps over `rest` while it follows; true when all of it did. Silent, but the first character
// that differs is taken too, so that the end tag behind a cut-off word is not found.
bool Rest(xmlBContext& context, std::string_view rest)
{
    // At the end of the input nothing is stepped over, so the position can't run past it.
    for (char c : rest) {
        const char current = context.Current();
        if (current != 0) context.Advance();
        if (current != c) return false;
    }
    // What follows the word is not looked at: "Idlexyz" is accepted as Idle, and "xyz" is left for
    // the caller.
    return true;
}

// One optional letter.
bool Optional(xmlBContext& context, char c)
{
    if (context.Current() != c) return false;
    context.Advance();
    return true;
}

// As Rest, but a missing rest is reported as "String expected: " and the rest.
void RequiredRest(xmlBContext& context, std::string_view rest)
{
    // Unlike a bare Rest, this leaves a trace in the context, but the caller still goes on and
    // returns its code.
    if (!Rest(context, rest)) context.SetErrorF("String expected: %s\n", std::string(rest).c_str());
}

// The first character, stepped over.
char Take(xmlBContext& context)
{
    // A '<' is returned but not consumed, so for a value that ends too early the end tag can still
    // be found. The end of input is likewise left in place.
    const char c = context.Current();
    if (c != 0 && c != '<') context.Advance();
    return c;
}

// Maps a code back to its word, the inverse of the lexers: 3 in kLegTypeWords gives "Transit".
// Code 0 and codes above N give an empty view instead of reading outside the array. The views
// point at literals, so they stay valid for the whole run.
template <size_t N>
std::string_view NameOf(const std::array<std::string_view, N>& words, int32_t code)
{
    return code >= 1 && code <= static_cast<int32_t>(N) ? words[static_cast<size_t>(code - 1)] : std::string_view{};
}

// In all these lists the position is the code minus 1, so reordering or inserting words changes
// the meaning of stored codes. The status, spread, priority and request type lists must also agree
// with the named constants their lexers return.
constexpr std::array<std::string_view, 3> kLegTypeWords{"RL", "GC", "Transit"};
constexpr std::array<std::string_view, 4> kWaypointTypeWords{"User", "Opt", "Perf", "Stop"};
constexpr std::array<std::string_view, 4> kStatusWords{"Idle", "Running", "CompletedWithSuccess", "CompletedWithError"};
constexpr std::array<std::string_view, 3> kAccuracyWords{"High", "Normal", "Low"};
constexpr std::array<std::string_view, 3> kSpreadWords{"Wide", "Normal", "Narrow"};
constexpr std::array<std::string_view, 4> kPriorityWords{"FixedTargetArrivalTime", "ShortestSailingTime",
                                                         "LowestFuelConsumption", "LowestTotalCost"};
constexpr std::array<std::string_view, 4> kRequestTypeWords{"EvaluateRoute", "EvaluateRouteWithDynamics",
                                                            "OptimizeRoute", "OptimizeRouteWithDynamics"};
// As codes these are 1 for false and 2 for true, which leaves 0 free for "not set".
constexpr std::array<std::string_view, 2> kTriStateWords{"false", "true"};

// A word chosen by its first letter from `words`; its rest must follow. 0 when it does not.
template <size_t N>
int32_t ByFirstLetter(xmlBContext& context, const std::array<std::string_view, N>& words)
{
    // Works only for lists whose first letters all differ, as the first match is final. "Transit"
    // matches at index 2 and gives 3. "Trunk" picks the same entry, fails in Rest and gives 0 with
    // part of the text already consumed.
    const char first = context.Current();
    for (size_t i = 0; i < N; ++i) {
        if (words[i][0] != first) continue;
        context.Advance();
        return Rest(context, words[i].substr(1)) ? static_cast<int32_t>(i + 1) : 0;
    }
    // No first letter fitted; nothing has been consumed and no error is set, so reporting is up to
    // the caller.
    return 0;
}

}  // namespace

// ---- texts ----

std::optional<std::string> SWRoutingAcceptor_::ReadText(xmlBContext& context)
{
    // Uses the same kEntityErrors as DecodeEntity below, so both report bad entities alike.
    return xmlb::xmlBReadText(context, 0, 0, xmlb::TextMode::Keep, kEntityErrors);
}

char SWRoutingAcceptor_::DecodeEntity(xmlBContext& context) { return xmlb::xmlBDecodeEntity(context, kEntityErrors); }

void SWRoutingAcceptor_::WriteEscaped(xmlBBuffer& buffer, std::string_view text) { xmlb::xmlBWriteEscaped(buffer, text); }

// ---- booleans ----

int32_t SWRoutingAcceptor_::ReadBooleanWord(xmlBContext& context)
{
    // Gives plain 0 or 1, not the 1/2 codes of LexBoolean. The first letter settles the answer for
    // all words but those with O; a misspelt rest sets an error, yet the value is still returned.
    const char first = Take(context);
    switch (first) {
    case '0': return 0;
    case '1': return 1;
    // The second letter fixes the case of the rest: "FALSE" and "False" pass, while "FAlse" is
    // reported and still counts as 0.
    case 'F': {
        const char second = Take(context);
        if (second == 'A' || second == 'a') {
            const std::string_view rest = second == 'A' ? "LSE" : "lse";
            if (!Rest(context, rest)) context.SetErrorF("String expected: %c%c%c\n", rest[0], rest[1], rest[2]);
        } else {
            context.SetError("Other character expected (167)");
        }
        return 0;
    }
    // Same scheme as for F, with "TRUE" and "True"; even a wrong second letter gives 1.
    case 'T': {
        const char second = Take(context);
        if (second == 'R' || second == 'r') {
            const std::string_view rest = second == 'R' ? "UE" : "ue";
            if (!Rest(context, rest)) context.SetErrorF("String expected: %c%c\n", rest[0], rest[1]);
        } else {
            context.SetError("Other character expected (155)");
        }
        return 1;
    }
    case 'f': RequiredRest(context, "alse"); return 0;
    case 't':
        if (!Rest(context, "rue")) context.SetErrorF("String expected: %c%c%c\n", 'r', 'u', 'e');
        return 1;
    // The second letter may be missing, so "N" alone is a full answer and sets no error.
    case 'N': Optional(context, 'O'); return 0;
    case 'n': Optional(context, 'o'); return 0;
    // S is tried only after E, so "Y", "YE" and "YES" all give 1.
    case 'Y':
        if (Optional(context, 'E')) Optional(context, 'S');
        return 1;
    case 'y':
        if (Optional(context, 'e')) Optional(context, 's');
        return 1;
    // Here the second letter decides between on and off. For off, the third must repeat the second
    // exactly: "OFF" and "Off" pass, "OFf" is reported but still gives 0.
    case 'O': {
        const char second = Take(context);
        if (second == 'N' || second == 'n') return 1;
        if (second == 'F' || second == 'f') {
            if (!Optional(context, second)) context.SetErrorF("Char expected: %c\n", second);
            return 0;
        }
        context.SetError("Other character expected (161)");
        return 0;
    }
    // After a small o only small letters count, so "oN" is an error and gives 0.
    case 'o': {
        const char second = Take(context);
        if (second == 'n') return 1;
        if (second == 'f') {
            if (!Optional(context, 'f')) context.SetErrorF("Char expected: %c\n", 'f');
            return 0;
        }
        context.SetError("Other character expected (146)");
        return 0;
    }
    // An empty element ends up here as well: the '<' stays unread, an error is set and the value
    // is 0.
    default: context.SetError("Other character expected (170)"); return 0;
    }
}

// Gives 1 for "false" and 2 for "true", so a result of 0 means no word and must not be taken for
// false.
int32_t SWRoutingAcceptor_::LexBoolean(xmlBContext& context) { return ByFirstLetter(context, kTriStateWords); }
std::string_view SWRoutingAcceptor_::BooleanName(int32_t code) { return NameOf(kTriStateWords, code); }

// ---- enumerations ----

int32_t SWRoutingAcceptor_::LexLegTypeEnum(xmlBContext& context) { return ByFirstLetter(context, kLegTypeWords); }
int32_t SWRoutingAcceptor_::LexWaypointTypeEnum(xmlBContext& context) { return ByFirstLetter(context, kWaypointTypeWords); }
int32_t SWRoutingAcceptor_::LexOptimizerAccuracyEnum(xmlBContext& context) { return ByFirstLetter(context, kAccuracyWords); }

// Both completed states share "CompletedWith" and part at the next letter. Up to there a mismatch
// silently gives 0; after it, a wrong rest is reported but the code is kept, so "CompletedWithErr"
// still counts as kStatusCompletedWithError.
int32_t SWRoutingAcceptor_::LexCalculationStatusEnum(xmlBContext& context)
{
    switch (context.Current()) {
    case 'I': context.Advance(); return Rest(context, "dle") ? kStatusIdle : 0;
    case 'R': context.Advance(); return Rest(context, "unning") ? kStatusRunning : 0;
    case 'C':
        context.Advance();
        if (!Rest(context, "ompletedWith")) return 0;
        switch (Take(context)) {
        case 'E': RequiredRest(context, "rror"); return kStatusCompletedWithError;
        case 'S': RequiredRest(context, "uccess"); return kStatusCompletedWithSuccess;
        default: context.SetError("Other character expected (113)"); return 0;
        }
    default: return 0;
    }
}

int32_t SWRoutingAcceptor_::LexOptimizerGeographicSpreadEnum(xmlBContext& context)
{
    switch (context.Current()) {
    case 'W': context.Advance(); return Rest(context, "ide") ? kSpreadWide : 0;
    case 'N':
        context.Advance();
        // Normal and Narrow part at the second letter, which settles the code even if the rest is
        // misspelt.
        switch (Take(context)) {
        case 'a': RequiredRest(context, "rrow"); return kSpreadNarrow;
        case 'o': RequiredRest(context, "rmal"); return kSpreadNormal;
        default: context.SetError("Other character expected (121)"); return 0;
        }
    default: return 0;
    }
}

int32_t SWRoutingAcceptor_::LexOptimizerPriorityEnum(xmlBContext& context)
{
    switch (context.Current()) {
    case 'F': context.Advance(); return Rest(context, "ixedTargetArrivalTime") ? kPriorityFixedTargetArrivalTime : 0;
    case 'S': context.Advance(); return Rest(context, "hortestSailingTime") ? kPriorityShortestSailingTime : 0;
    case 'L':
        context.Advance();
        if (!Rest(context, "owest")) return 0;
        // The letter after "Lowest" picks fuel or cost; as with the status words, errors are
        // reported only from here on.
        switch (Take(context)) {
        case 'F': RequiredRest(context, "uelConsumption"); return kPriorityLowestFuelConsumption;
        case 'T': RequiredRest(context, "otalCost"); return kPriorityLowestTotalCost;
        default: context.SetError("Other character expected (126)"); return 0;
        }
    default: return 0;
    }
}

int32_t SWRoutingAcceptor_::LexRequestTypeEnum(xmlBContext& context)
{
    int32_t code = 0;
    const char first = context.Current();
    // The first letter is only looked at, not consumed, so Rest gets the whole word including it.
    if (first == 'E') code = Rest(context, "EvaluateRoute") ? kEvaluateRoute : 0;
    else if (first == 'O') code = Rest(context, "OptimizeRoute") ? kOptimizeRoute : 0;
    if (code == 0) return 0;
    // "...WithDynamics" is the next code; a cut-off rest leaves the shorter one.
    if (context.Current() == 'W') {
        // Adding 1 relies on each WithDynamics code directly following its shorter form, as in
        // kRequestTypeWords: EvaluateRoute is 1, EvaluateRouteWithDynamics 2.
        context.Advance();
        if (Rest(context, "ithDynamics")) ++code;
    }
    return code;
}

std::string_view SWRoutingAcceptor_::LegTypeEnumName(int32_t code) { return NameOf(kLegTypeWords, code); }
std::string_view SWRoutingAcceptor_::WaypointTypeEnumName(int32_t code) { return NameOf(kWaypointTypeWords, code); }
std::string_view SWRoutingAcceptor_::CalculationStatusEnumName(int32_t code) { return NameOf(kStatusWords, code); }
std::string_view SWRoutingAcceptor_::OptimizerAccuracyEnumName(int32_t code) { return NameOf(kAccuracyWords, code); }
std::string_view SWRoutingAcceptor_::OptimizerGeographicSpreadEnumName(int32_t code) { return NameOf(kSpreadWords, code); }
std::string_view SWRoutingAcceptor_::OptimizerPriorityEnumName(int32_t code) { return NameOf(kPriorityWords, code); }
std::string_view SWRoutingAcceptor_::RequestTypeEnumName(int32_t code) { return NameOf(kRequestTypeWords, code); }

// Builds all names from one word: LegTypeEnum yields kLegTypeEnumType from LexLegTypeEnum and
// LegTypeEnumName. A new enumeration therefore has to follow this naming. Tables in other files
// use these constants, so they also need an extern declaration, as a namespace-scope const is
// otherwise local to its file.
#define KORVAN_SW_ENUM_TYPE(Enum) \
    const EnumerationType k##Enum##Type{&SWRoutingAcceptor_::Lex##Enum, &SWRoutingAcceptor_::Enum##Name};
KORVAN_SW_ENUM_TYPE(LegTypeEnum)
KORVAN_SW_ENUM_TYPE(WaypointTypeEnum)
KORVAN_SW_ENUM_TYPE(CalculationStatusEnum)
KORVAN_SW_ENUM_TYPE(OptimizerAccuracyEnum)
KORVAN_SW_ENUM_TYPE(OptimizerGeographicSpreadEnum)
KORVAN_SW_ENUM_TYPE(OptimizerPriorityEnum)
KORVAN_SW_ENUM_TYPE(RequestTypeEnum)
#undef KORVAN_SW_ENUM_TYPE

// ---- the single-value classes ----

namespace {

// The names are empty because the value is the element's own text, not a child. Written::Always
// means that code 0 is not skipped as it would be under kPresent.
#define KORVAN_SW_ENUM_CONTENT(Enum) \
    const MemberDescription k##Enum##Content[] = {{"", "", ValueKind::Enumeration, true, Written::Always, \
                                                   &descriptions::MemberField<&Enum::value>, nullptr, &k##Enum##Type}};
KORVAN_SW_ENUM_CONTENT(LegTypeEnum)
KORVAN_SW_ENUM_CONTENT(WaypointTypeEnum)
KORVAN_SW_ENUM_CONTENT(CalculationStatusEnum)
KORVAN_SW_ENUM_CONTENT(OptimizerAccuracyEnum)
KORVAN_SW_ENUM_CONTENT(OptimizerGeographicSpreadEnum)
KORVAN_SW_ENUM_CONTENT(OptimizerPriorityEnum)
KORVAN_SW_ENUM_CONTENT(RequestTypeEnum)
#undef KORVAN_SW_ENUM_CONTENT

const MemberDescription kBooleanContent[] = {
    {"", "", ValueKind::Boolean, true, Written::Always, &descriptions::MemberField<&boolean_element::value>}};
// With Written::Always a value of 0 is written too, so the element does not lose its number.
const MemberDescription kDoubleContent[] = {
    {"", "", ValueKind::Double, true, Written::Always, &descriptions::MemberField<&sw_double::value>}};

}  // namespace

// Each line links a class to its one-row table above; the names in quotes are what the documents
// use, so boolean_element appears as "boolean" and sw_double as "double".
SW_ELEMENT(LegTypeEnum, "LegTypeEnum", Value, true, false, {}, kLegTypeEnumContent)
SW_ELEMENT(WaypointTypeEnum, "WaypointTypeEnum", Value, true, false, {}, kWaypointTypeEnumContent)
SW_ELEMENT(CalculationStatusEnum, "CalculationStatusEnum", Value, true, false, {}, kCalculationStatusEnumContent)
SW_ELEMENT(OptimizerAccuracyEnum, "OptimizerAccuracyEnum", Value, true, false, {}, kOptimizerAccuracyEnumContent)
SW_ELEMENT(OptimizerGeographicSpreadEnum, "OptimizerGeographicSpreadEnum", Value, true, false, {},
           kOptimizerGeographicSpreadEnumContent)
SW_ELEMENT(OptimizerPriorityEnum, "OptimizerPriorityEnum", Value, true, false, {}, kOptimizerPriorityEnumContent)
SW_ELEMENT(RequestTypeEnum, "RequestTypeEnum", Value, true, false, {}, kRequestTypeEnumContent)
SW_ELEMENT(boolean_element, "boolean", Value, true, false, {}, kBooleanContent)
SW_ELEMENT(sw_double, "double", Value, true, false, {}, kDoubleContent)

}  // namespace korvan::routingformats::SWRouting
