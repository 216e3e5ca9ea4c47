#pragma once
// The rule notation of the per-formatter field checks, and the engine that runs them.
//
// A formatter's check is data: one FieldRule per field number (fields count from 1, the
// first field after the address field; empty fields count), an optional repeat of the last
// rules for longer sentences, a minimum number of fields, and for the few dependencies that
// do not fit a rule, a hook called after every field and a final condition. The engine reads
// the fields with the tokenizer, stops at the first field that breaks its rule, and accepts
// fields without a rule whatever they hold.

#include "sentences/validation/SentenceIdentity.h"
#include "sentences/validation/FieldCursor.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

namespace korvan::sentences::checks {

// The character form a non-empty field must have.
enum class Form : std::uint8_t {
    Any,
    Dec,         // unsigned decimal
    DecSigned,   // decimal, '-' allowed first
    Dgt,         // digits
    DgtSigned,   // digits, '-' allowed first
    Int,         // digits ('-' allowed first) with the value in [low, high]
    Real,        // decimal ('-' allowed first) with the value in [low, high)
    Hex,         // '0'..'9', 'A'..'F'
    Upper,       // 'A'..'Z'
    UpperAlnum,  // '0'..'9', 'A'..'Z'
    Alnum,       // '0'..'9', 'A'..'Z', 'a'..'z'
    OneOf,       // exactly one character of `letters`
    EachOf,      // every character one of `letters`
    SixBit,      // 6-bit armouring
    Time,        // hhmmss[.ss]
    Lat,         // ddmm[.mm]
    Lon,         // dddmm[.mm]
    Date,        // ddmmyy
};

// Whether a field may, must or must not be empty.
enum class Need : std::uint8_t {
    Opt,                // may be empty
    Required,           // must not be empty
    Empty,              // must be empty
    RequiredInFirst,    // required in sentence 1, else opt
    RequiredWhenMulti,  // required when the total number of sentences is above 1, else opt
    FirstOnlyOpt,       // sentence 1: opt; later sentences: must be empty
    FirstOnlyRequired,  // sentence 1: required; later sentences: must be empty
};

// Where a multi-sentence header value goes in the identity.
enum class Store : std::uint8_t { None, Total, Number, Sequence };

constexpr std::uint64_t FieldBits(std::initializer_list<int> fields)
{
    std::uint64_t bits = 0;
    for (int f : fields) bits |= std::uint64_t{1} << f;
    return bits;
}

struct FieldRule {
    Form form = Form::Any;
    Need need = Need::Opt;
    std::string_view letters{};
    int minLength = 0;                // when present
    int maxLength = 0;                // when present; 0: no bound
    bool ranged = false;              // value in [low, high] (Real: [low, high))
    double low = 0.0;
    double high = 0.0;
    Store store = Store::None;        // written after the character test, before the range
    bool notAboveTotal = false;       // value not above the stored total
    std::uint64_t requiredWhen = 0;   // required when any of these fields is present
    std::uint64_t together = 0;       // these fields (this one included): all present or none
    char trigger = 0;                 // with triggerRequires: the letter that sets it off
    bool triggerUnless = false;       // false: when the field is `trigger`; true: when it is not
    std::uint64_t triggerRequires = 0;
    bool alertIdentifier = false;     // below 10000 the field before must be empty, else present

    // Character count when present.
    constexpr FieldRule Length(int lo, int hi) const
    {
        FieldRule r = *this;
        r.minLength = lo;
        r.maxLength = hi;
        return r;
    }
    constexpr FieldRule Exactly(int n) const { return Length(n, n); }
    constexpr FieldRule AtMost(int n) const { return Length(0, n); }
    // The value of the field lies in [lo, hi] (for Real forms [lo, hi)).
    constexpr FieldRule Range(double lo, double hi) const
    {
        FieldRule r = *this;
        r.ranged = true;
        r.low = lo;
        r.high = hi;
        return r;
    }
    constexpr FieldRule Stores(Store s) const
    {
        FieldRule r = *this;
        r.store = s;
        return r;
    }
    constexpr FieldRule NotAboveTotal() const
    {
        FieldRule r = *this;
        r.notAboveTotal = true;
        return r;
    }
    // Required when any of the listed fields is present.
    constexpr FieldRule When(std::initializer_list<int> fields) const
    {
        FieldRule r = *this;
        r.requiredWhen = FieldBits(fields);
        return r;
    }
    // The listed fields are all present or all empty (tested at this field).
    constexpr FieldRule Together(std::initializer_list<int> fields) const
    {
        FieldRule r = *this;
        r.together = FieldBits(fields);
        return r;
    }
    // An alert identifier after its manufacturer mnemonic field: a standard alert (below
    // 10000) has no manufacturer, a manufacturer's own alert (10000 and up) must name one.
    constexpr FieldRule AlertIdentifier() const
    {
        FieldRule r = *this;
        r.alertIdentifier = true;
        return r;
    }
    // When the field holds `letter`, the listed fields must be present.
    constexpr FieldRule IfThenRequires(char letter, std::initializer_list<int> fields) const
    {
        return Trigger(letter, false, fields);
    }
    // When the field holds anything but `letter`, the listed fields must be present.
    constexpr FieldRule UnlessThenRequires(char letter, std::initializer_list<int> fields) const
    {
        return Trigger(letter, true, fields);
    }

private:
    constexpr FieldRule Trigger(char letter, bool unless, std::initializer_list<int> fields) const
    {
        FieldRule r = *this;
        r.trigger = letter;
        r.triggerUnless = unless;
        r.triggerRequires = FieldBits(fields);
        return r;
    }
};

// The forms, optional unless wrapped in Req (or given another Need).
inline constexpr FieldRule Any{};
inline constexpr FieldRule Dec{Form::Dec};
inline constexpr FieldRule DecS{Form::DecSigned};
inline constexpr FieldRule Dgt{Form::Dgt};
inline constexpr FieldRule DgtS{Form::DgtSigned};
inline constexpr FieldRule Hex{Form::Hex};
inline constexpr FieldRule Upper{Form::Upper};
inline constexpr FieldRule UpperAlnum{Form::UpperAlnum};
inline constexpr FieldRule Alnum{Form::Alnum};
inline constexpr FieldRule SixBit{Form::SixBit};
inline constexpr FieldRule Time{Form::Time};
inline constexpr FieldRule Lat{Form::Lat};
inline constexpr FieldRule Lon{Form::Lon};
inline constexpr FieldRule Date{Form::Date};
constexpr FieldRule IntIn(double lo, double hi) { return FieldRule{Form::Int}.Range(lo, hi); }
constexpr FieldRule RealIn(double lo, double hi) { return FieldRule{Form::Real}.Range(lo, hi); }
inline constexpr FieldRule Angle = RealIn(0.0, 360.0);
constexpr FieldRule Set(std::string_view letters)
{
    FieldRule r{Form::OneOf};
    r.letters = letters;
    return r;
}
constexpr FieldRule EachOf(std::string_view letters)
{
    FieldRule r{Form::EachOf};
    r.letters = letters;
    return r;
}
// "unit X of n": must be X when field n is present, may be empty or X when it is empty.
constexpr FieldRule Unit(std::string_view letters, int of) { return Set(letters).When({of}); }

constexpr FieldRule With(Need need, FieldRule r) { r.need = need; return r; }
constexpr FieldRule Req(FieldRule r) { return With(Need::Required, r); }
constexpr FieldRule Opt(FieldRule r) { return With(Need::Opt, r); }
inline constexpr FieldRule MustBeEmpty = With(Need::Empty, Any);

inline constexpr std::string_view kDigits = "0123456789";
inline constexpr std::string_view kDigits1To9 = "123456789";
inline constexpr std::string_view kDigits0To5 = "012345";
inline constexpr std::string_view kDigits0To3 = "0123";

// What the engine knows while a check runs; hooks read and extend it.
struct CheckState {
    SentenceIdentity& identity;
    int count = 0;                 // fields read so far
    std::uint64_t present = 0;     // bit n: field n (1..63) is not empty
    bool previousPresent = false;  // the field before the current one is not empty
    // Scratch for the formatter's hook.
    char letter[4] = {};
    double value[2] = {};
    int number[2] = {};
    bool flag[2] = {};

    bool Present(int field) const { return field > 0 && field < 64 && ((present >> field) & 1U) != 0; }
    bool AnyPresent(std::uint64_t fields) const { return (present & fields) != 0; }
};

// Called after field `field` passed its rule; false rejects the sentence.
using FieldHook = bool (*)(CheckState& state, int field, std::string_view text);
// Called when every field has been read and the minimum is met.
using FinalCondition = bool (*)(const CheckState& state);

struct FieldCheck {
    std::span<const FieldRule> rules;  // rules[n - 1] is the rule of field n
    int repeatFrom = -1;  // fields beyond the rules cycle through rules[repeatFrom..]; -1: accepted
    int minimum = 0;
    FieldHook hook = nullptr;
    FinalCondition final = nullptr;
};

// Reads the rest of the sentence from `fields` (standing after the address field) and answers
// true when every field keeps its rule and the end conditions hold.
bool RunFieldCheck(const FieldCheck& check, FieldCursor& fields, SentenceIdentity& identity);

}  // namespace korvan::sentences::checks
