/*
 * Walks the fields of one sentence in order, tests them against a rule table and stops at the
 * first failure. Presence is judged first, then length, characters and value; the hook follows,
 * and the minimum count and final condition close the run. Presence bits and header values
 * gathered on the way steer later fields, so a rule can look back but not ahead.
 */
#include "sentences/validation/FieldRules.h"

#include "sentences/validation/FieldValidators.h"

#include <climits>

namespace korvan::sentences::checks {

namespace {

// Relies on the number stored by an earlier field, or else on what the caller left in the
// identity.
bool IsFirstSentence(const CheckState& state) { return state.identity.sentenceNumber == 1; }

// hhmmss[.ss]: hours 0..23, minutes 0..59, seconds a real in [0, 60).
bool GoodTime(const char* t, int n)
{
    // The integer test of the seconds keeps a point out of their first two places: 12345.5 has
    // "5." there and fails, though the real test alone would take 5.5.
    return n >= 6 && !IsBadIntField(t, 0, 2, 0, 23) && !IsBadIntField(t, 2, 4, 0, 59)
        && !IsBadIntField(t, 4, 6, 0, 59) && !IsBadRealField(t, 4, n, 0.0, 60.0);
}

// ddmm[.mm] (degreeDigits 2) or dddmm[.mm] (degreeDigits 3).
bool GoodPosition(const char* t, int n, int degreeDigits, int maxDegrees)
{
    return n >= degreeDigits + 2 && !IsBadIntField(t, 0, degreeDigits, 0, maxDegrees)
        && !IsBadIntField(t, degreeDigits, degreeDigits + 2, 0, 59)
        && !IsBadRealField(t, degreeDigits, n, 0.0, 60.0);
}

// ddmmyy: no calendar test, only the ranges of day and month.
bool GoodDate(const char* t, int n)
{
    return n == 6 && !IsBadIntField(t, 0, 2, 1, 31) && !IsBadIntField(t, 2, 4, 1, 12)
        && !IsBadDigitField(t, 4, 6, true);
}

// The character test of the form; for Int and Real (without a header store) the range too.
bool GoodForm(const FieldRule& rule, const char* t, int n)
{
    switch (rule.form) {
    case Form::Any: return true;
    case Form::Dec: return !IsBadDecimalField(t, 0, n, false);
    case Form::DecSigned: return !IsBadDecimalField(t, 0, n, true);
    case Form::Dgt: return !IsBadDigitField(t, 0, n, false);
    case Form::DgtSigned:
    case Form::Int: return !IsBadDigitField(t, 0, n, true);
    // The range applies even without the ranged flag; with the default bounds 0 and 0 nothing
    // would pass.
    case Form::Real: return !IsBadRealField(t, 0, n, rule.low, rule.high);
    case Form::Hex: return !IsBadHexField(t, 0, n);
    case Form::Upper: return !IsBadUpperField(t, 0, n);
    case Form::UpperAlnum: return !IsBadUpperAlnumField(t, 0, n);
    case Form::Alnum: return !IsBadAlnumField(t, 0, n);
    case Form::OneOf: return n == 1 && rule.letters.find(t[0]) != std::string_view::npos;
    case Form::EachOf:
        for (int i = 0; i < n; ++i) {
            if (rule.letters.find(t[i]) == std::string_view::npos) return false;
        }
        return true;
    case Form::SixBit: return !IsBadSixBitField(t, n);
    case Form::Time: return GoodTime(t, n);
    case Form::Lat: return GoodPosition(t, n, 2, 89);
    case Form::Lon: return GoodPosition(t, n, 3, 179);
    case Form::Date: return GoodDate(t, n);
    }
    return false;
}

// The whole-number value of a field for its range test and header store.
bool CheckValue(const FieldRule& rule, const char* t, int n, CheckState& state)
{
    const bool integral = rule.form != Form::Real;
    // Real fields leave here because GoodForm has already tested their range.
    if (!integral || (!rule.ranged && rule.store == Store::None && !rule.notAboveTotal)) return true;
    const std::int32_t value = FieldIntValue(t, 0, n, rule.form == Form::Hex ? 16 : 10);
    // Stored ahead of the range test, so the identity keeps even a value that is then refused.
    switch (rule.store) {
    case Store::Total: state.identity.totalSentences = value; break;
    case Store::Number: state.identity.sentenceNumber = value; break;
    case Store::Sequence: state.identity.sequenceId = value; break;
    case Store::None: break;
    }
    if (rule.ranged && (value < rule.low || value > rule.high)) return false;
    if (rule.notAboveTotal && value > state.identity.totalSentences) return false;
    return true;
}

bool PresenceKept(const FieldRule& rule, bool present, CheckState& state)
{
    if (present) {
        if (rule.need == Need::Empty) return false;
        const bool firstOnly = rule.need == Need::FirstOnlyOpt || rule.need == Need::FirstOnlyRequired;
        return !(firstOnly && !IsFirstSentence(state));
    }
    switch (rule.need) {
    case Need::Opt:
    case Need::Empty: break;
    case Need::Required: return false;
    case Need::RequiredInFirst: if (IsFirstSentence(state)) return false; break;
    case Need::RequiredWhenMulti: if (state.identity.totalSentences > 1) return false; break;
    case Need::FirstOnlyOpt: break;
    case Need::FirstOnlyRequired: if (IsFirstSentence(state)) return false; break;
    }
    // Bits of later fields are not set yet, so requiredWhen has effect for earlier fields only.
    return !state.AnyPresent(rule.requiredWhen);
}

bool FieldKeepsRule(const FieldRule& rule, std::string_view text, CheckState& state)
{
    const bool present = !text.empty();
    if (!PresenceKept(rule, present, state)) return false;
    // Stands before the return for empty fields, because an empty member of a half-filled group
    // must fail too. With fields 3 and 4 grouped the mask is 24; if just 3 is filled, seen is 8
    // and the sentence is refused. The rule belongs on the last field of the group, since before
    // that some bits are still missing.
    if (rule.together != 0) {
        const std::uint64_t seen = state.present & rule.together;
        if (seen != 0 && seen != rule.together) return false;
    }
    if (!present) return true;

    const int n = text.size() > INT_MAX ? INT_MAX : static_cast<int>(text.size());
    if (n < rule.minLength || (rule.maxLength > 0 && n > rule.maxLength)) return false;
    const char* t = text.data();
    // The character test runs first, as FieldIntValue expects text that passed it.
    if (!GoodForm(rule, t, n) || !CheckValue(rule, t, n, state)) return false;

    if (rule.triggerRequires != 0) {
        const bool fired = rule.triggerUnless ? !(n == 1 && t[0] == rule.trigger)
                                              : (n == 1 && t[0] == rule.trigger);
        if (fired && (state.present & rule.triggerRequires) != rule.triggerRequires) return false;
    }
    // Equal sides mean refusal: 9999 after a filled field gives true and true, 10000 after an
    // empty one false and false.
    if (rule.alertIdentifier && (FieldIntValue(t, 0, n) < 10000) == state.previousPresent) return false;
    return true;
}

}  // namespace

bool RunFieldCheck(const FieldCheck& check, FieldCursor& fields, SentenceIdentity& identity)
{
    // Holds the caller's identity by reference, so stored values reach the caller even when the
    // check fails.
    CheckState state{identity};
    const int ruleCount = static_cast<int>(check.rules.size());
    bool lastPresent = false;
    for (std::string_view text; fields.Next(text);) {
        const int field = ++state.count;
        state.previousPresent = lastPresent;
        lastPresent = !text.empty();
        // Set before the rule runs, so a group mask can include the field itself. Shifting by 64
        // or more is undefined, so fields from 64 on leave no bit.
        if (lastPresent && field < 64) state.present |= std::uint64_t{1} << field;

        const FieldRule* rule = nullptr;
        if (field <= ruleCount) {
            rule = &check.rules[field - 1];
        } else if (check.repeatFrom >= 0 && check.repeatFrom < ruleCount) {
            // The period is at least 1, as repeatFrom is below ruleCount. With 7 rules and
            // repeatFrom 3 it is 4: field 8 takes rules[3], and field 13 takes rules[3 + 9 % 4],
            // which is rules[4].
            const int period = ruleCount - check.repeatFrom;
            rule = &check.rules[check.repeatFrom + (field - 1 - check.repeatFrom) % period];
        }
        if (rule != nullptr && !FieldKeepsRule(*rule, text, state)) return false;
        // Runs for fields without a rule as well.
        if (check.hook != nullptr && !check.hook(state, field, text)) return false;
    }
    if (state.count < check.minimum) return false;
    return check.final == nullptr || check.final(state);
}

}  // namespace korvan::sentences::checks
