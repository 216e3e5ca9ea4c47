/*
 * Finds the check that applies to a sentence formatter and supplies the generic field count for
 * those without a check of their own. Both lookups are arrays indexed by formatter code: the count
 * rules are arranged at compile time, the check pointers on the first request. Code 0 means an
 * unknown name, so its slot must never hold a rule.
 */
#include "sentences/validation/FieldChecks.h"

#include "sentences/validation/SentenceTables.h"

#include <array>

namespace korvan::sentences::checks {

namespace {

struct FieldCount {
    std::string_view formatter;
    int minimum;
    int group;  // 0: no repeating group
};

// Formatters without a field check of their own: the least number of data fields and the size
// of the group that repeats beyond it. Formatters not listed have no minimum.
constexpr FieldCount kFieldCounts[] = {
    {"STN", 1, 0},  {"UID", 2, 0},
    {"EVE", 3, 0},  {"HMS", 3, 0},  {"HSS", 3, 0},  {"XTR", 3, 0},  {"ZDL", 3, 0},
    {"ZFO", 3, 0},  {"ZTG", 3, 0},
    {"DDC", 4, 0},  {"VPW", 4, 0},  {"WCV", 4, 0},  {"DSE", 4, 2},  {"SFI", 4, 2},
    {"AAM", 5, 0},  {"FSI", 5, 0},  {"HDG", 5, 0},  {"HSC", 5, 0},  {"LRF", 5, 0},
    {"MSS", 5, 0},  {"NAK", 5, 0},  {"ROR", 5, 0},  {"RPM", 5, 0},
    {"ACS", 6, 0},  {"BOD", 6, 0},  {"BWW", 6, 0},  {"ETL", 6, 0},  {"LR1", 6, 0},
    {"WNC", 6, 0},  {"XTE", 6, 0},
    {"MSK", 7, 0},
    {"AKD", 8, 0},  {"ALA", 8, 0},  {"GBS", 8, 0},  {"GST", 8, 0},  {"MWD", 8, 0},
    {"PRC", 8, 0},  {"SSD", 8, 0},  {"VLW", 8, 0},  {"GSV", 8, 4},
    {"DOR", 9, 0},  {"FIR", 9, 0},  {"GFA", 9, 0},  {"TLL", 9, 0},  {"VSD", 9, 0},
    {"WAT", 9, 0},
    {"POS", 10, 0},
    {"CUR", 11, 0}, {"DSC", 11, 0}, {"LR3", 11, 0},
    {"AIR", 12, 0}, {"BEC", 12, 0}, {"LR2", 12, 0}, {"LRI", 12, 0}, {"RMA", 12, 0},
    {"BWC", 13, 0}, {"BWR", 13, 0}, {"CBR", 13, 0},
    {"HTC", 14, 0}, {"RMB", 14, 0},
    {"APB", 15, 0},
    {"GRS", 16, 0},
    {"HMR", 17, 0}, {"HTD", 17, 0},
    {"GSA", 18, 0},
    {"ACA", 19, 0},
};

constexpr std::size_t kCodes = kFormatterTable.size() + 1;  // index 0 unused

constexpr bool EveryNameKnown()
{
    for (const FieldCount& c : kFieldCounts) {
        if (FormatterCodeOf(c.formatter) == 0) return false;
    }
    return true;
}
// Without this a misspelt name would put its rule in slot 0 and leave the intended formatter
// without a minimum, unnoticed.
static_assert(EveryNameKnown(), "a field-count rule names a formatter outside the table");

// Slots that no rule fills stay zero, and a minimum of 0 with group 0 passes any count.
constexpr std::array<FieldCount, kCodes> CountsByCode()
{
    std::array<FieldCount, kCodes> byCode{};
    for (const FieldCount& c : kFieldCounts) byCode[FormatterCodeOf(c.formatter)] = c;
    return byCode;
}
constexpr std::array<FieldCount, kCodes> kCountsByCode = CountsByCode();

std::array<const FieldCheck*, kCodes> ChecksByCode()
{
    std::array<const FieldCheck*, kCodes> byCode{};
    // The message checks are entered second, so a formatter named in both lists would get its
    // message check.
    for (auto list : {NavigationChecks(), MessageChecks()}) {
        for (const NamedCheck& named : list) byCode[FormatterCodeOf(named.formatter)] = named.check;
    }
    byCode[0] = nullptr;  // a misspelt name would land here
    return byCode;
}

}  // namespace

const FieldCheck* FieldCheckOf(std::uint32_t formatterCode)
{
    static const std::array<const FieldCheck*, kCodes> byCode = ChecksByCode();
    return formatterCode < kCodes ? byCode[formatterCode] : nullptr;
}

// For GSV, with minimum 8 and group 4, 8 or 12 fields pass and 10 fail, because 2 left over are
// not a whole group.
bool CheckFieldCount(FieldCursor& fields, const SentenceIdentity& identity)
{
    int count = 0;
    for (std::string_view field; fields.Next(field);) ++count;
    if (identity.formatterCode >= kCodes) return true;  // query, proprietary
    const FieldCount& rule = kCountsByCode[identity.formatterCode];
    // Must come before the group test: 4 GSV fields would give -4 % 4 == 0 and pass as whole
    // groups.
    if (count < rule.minimum) return false;
    return rule.group == 0 || (count - rule.minimum) % rule.group == 0;
}

}  // namespace korvan::sentences::checks
