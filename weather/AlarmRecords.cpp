/*
 * Turns alarm terms and sets into readable text, an expression in base units and an ini line, and
 * reads the ini line back. A set asks its terms for their parts and adds the joiners and its
 * Active flag. Terms look up quantities and loaded data through Owner, so Owner must be set before
 * FromIniText or Check. Check also writes to the owner when it switches a set off.
 */
#include "weather/AlarmRecords.h"

#include <algorithm>
#include <cmath>

#include "sentences/validation/StrTok.h"
#include "weather/AlarmUnits.h"
#include "weather/NumberText.h"
#include "weather/TWAlarmCondition.h"

namespace korvan::weather {

namespace {

struct OperatorTexts {
    const char* word;
    const char* symbol;
};
// Indexed by operator code minus one, so the rows must keep the order of AlarmOperatorCode: code 3
// takes row 2, "above/equal to" and ">=".
constexpr OperatorTexts kOperators[] = {{"above", ">"},         {"below", "<"},    {"above/equal to", ">="},
                                        {"below/equal to", "<="}, {"equal to", "="}, {"not equal to", "!="}};

const OperatorTexts* operatorOf(int32_t op) { return op >= kOpAbove && op <= kOpNotEqual ? &kOperators[op - 1] : nullptr; }

// The fields of a text split at the delimiters, runs of them counting as one (the shared
// tokenizer's default mode).
std::vector<std::string> fieldsOf(const std::string& text, const char* delimiters)
{
    // The tokenizer takes a writable buffer, so it works on a copy. An empty field vanishes:
    // "4,,1" gives two fields, which the size check in TWAlarmTerm::FromIniText relies on
    // noticing.
    std::string buffer = text;
    std::vector<std::string> out;
    sentences::CStrTok tok;
    for (char* t = tok.FirstToken(buffer.data(), delimiters); t; t = tok.NextToken(delimiters)) out.emplace_back(t);
    return out;
}

bool offered(const TWAttribute& a, int32_t unit)
{
    std::vector<std::string> names;
    std::vector<int32_t> codes;
    GetAttributeUnits(&a, &names, &codes);
    return std::find(codes.begin(), codes.end(), unit) != codes.end();
}

}  // namespace

std::string OperatorWord(int32_t op) { return operatorOf(op) ? operatorOf(op)->word : ""; }
std::string OperatorSymbol(int32_t op) { return operatorOf(op) ? operatorOf(op)->symbol : ""; }

std::string TWAlarmTerm::GetText() const
{
    if (!Owner) return {};
    const std::string value = Compact(Value), unit = TWAlarmCondition::GetUnitName(Units, true);
    if (Present) return Name + " " + OperatorWord(Operator) + " " + value + " " + unit;
    return Name + " (MISSING) " + OperatorWord(Operator) + " " + value + " " + unit;
}

std::string TWAlarmTerm::GetExpression() const
{
    if (!Owner) return {};
    double base = Value;
    // The operator goes along because a Beaufort threshold becomes a different speed for "below"
    // than for the others. 25 knots become 25 * 0.51478991 = 12.869748 m/s.
    ConvertUnit(Units, Value, 0, &base, Operator);
    return std::to_string(Class) + "," + std::to_string(Attribute) + "," + OperatorSymbol(Operator) + "," + Fixed(base, 6);
}

std::string TWAlarmTerm::GetIniText() const
{
    // Keeps the threshold as entered, with its unit code, so reading it back needs no conversion;
    // only digits past the sixth decimal are lost.
    return std::to_string(Class) + "," + std::to_string(Attribute) + "," + std::to_string(Operator) + "," + Fixed(Value, 6) +
           "," + std::to_string(Units);
}

bool TWAlarmTerm::FromIniText(const std::string& text)
{
    if (!Owner) return false;
    const std::vector<std::string> f = fieldsOf(text, ",");
    if (f.size() < 5) return false;
    const std::optional<long> cls = ParseInteger(f[0]), attribute = ParseInteger(f[1]), op = ParseInteger(f[2]);
    const std::optional<double> value = ParsePointNumber(f[3]);
    const std::optional<long> units = ParseInteger(f[4]);
    // Members are written only after all checks have passed, so a refused text leaves the term as
    // it was. Fields after the fifth are ignored.
    if (!cls || !attribute || !op || !value || !units) return false;
    const TWAttribute* row = Owner->FindAttribute(int32_t(*cls), int32_t(*attribute));
    // A term must name a quantity an alarm can use, an operator and one of its units.
    if (!row || !operatorOf(int32_t(*op)) || !offered(*row, int32_t(*units))) return false;
    Class = int32_t(*cls);
    Attribute = int32_t(*attribute);
    Operator = int32_t(*op);
    Value = *value;
    Units = int32_t(*units);
    // The name comes from the owner's table, as the ini text does not hold it. Present keeps its
    // old value until CheckPresent runs.
    Name = row->Name;
    return true;
}

bool TWAlarmTerm::CheckPresent()
{
    if (!Owner) return false;
    const std::vector<TWAttribute>& loaded = Owner->LoadedAttributes;
    Present = !loaded.empty() && std::any_of(loaded.begin(), loaded.end(),
                                             [&](const TWAttribute& a) { return a.Class == Class && a.Attribute == Attribute; });
    return Present;
}

std::string TWAlarmSet::GetText() const
{
    if (!Owner || Terms.empty()) return {};
    std::string text;
    for (const TWAlarmTerm& t : Terms) text += t.GetText() + "  AND  ";
    // Cuts the last joiner, which is 7 characters long; a change to the joiner must change this
    // number too.
    return text.substr(0, text.size() - 7);
}

std::string TWAlarmSet::GetExpression() const
{
    if (!Owner || Terms.empty()) return {};
    std::string text;
    for (const TWAlarmTerm& t : Terms) text += (text.empty() ? "" : "&") + t.GetExpression();
    return text;
}

std::string TWAlarmSet::GetIniText() const
{
    if (!Owner || Terms.empty()) return {};
    std::string text = Active ? "1;" : "0;";
    for (const TWAlarmTerm& t : Terms) text += t.GetIniText() + ";";
    return text;
}

bool TWAlarmSet::FromIniText(const std::string& text)
{
    // Cleared before parsing, so even a refused text loses the old terms.
    Terms.clear();
    const std::vector<std::string> f = fieldsOf(text, ";");
    const std::optional<long> active = f.empty() ? std::nullopt : ParseInteger(f[0]);
    if (!active || *active == -1) return false;
    // Numbers other than 1 read as switched off, except -1, which is refused above.
    Active = *active == 1;
    for (size_t i = 1; i < f.size(); ++i) {
        TWAlarmTerm term;
        // Must come before the read, since a term without an owner refuses every text.
        term.Owner = Owner;
        if (!term.FromIniText(f[i])) return false;
        Terms.push_back(std::move(term));
    }
    return true;
}

bool TWAlarmSet::Check()
{
    if (!Owner) return false;
    if (Terms.empty()) {
        Complete = true;
        return true;
    }
    bool all = true;
    // CheckPresent stands on the left so that it runs for each term; the other way round, the
    // first missing term would stop the later ones from refreshing Present.
    for (TWAlarmTerm& t : Terms) all = t.CheckPresent() && all;
    Complete = all;
    // With no data loaded every term counts as missing, yet the set stays active; only data that
    // lack a quantity switch it off.
    if (!Owner->LoadedAttributes.empty() && !Complete && Active) {
        Owner->SetsDeactivated = true;
        Active = false;
    }
    return Complete;
}

}  // namespace korvan::weather
