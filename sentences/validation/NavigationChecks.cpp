// Field checks of the navigation, sensor, steering and single-sentence target sentences.

#include "sentences/validation/FieldChecks.h"
#include "sentences/validation/FieldValidators.h"
#include "sentences/validation/SentenceTables.h"

#include <array>

namespace korvan::sentences::checks {

namespace {

using namespace std::string_view_literals;

// GnsHook compares the sentence's talker with this code. The assertion below stops the build if
// the talker table changes and GN moves to another number.
constexpr std::int32_t kTalkerGN = TalkerCodeOf(std::string_view("GN"));
static_assert(kTalkerGN == 25);

// --- DBT, DPT, HDT, MTW, MWV, VBW, VDR, VHW, VTG: units follow their values -------------------

constexpr FieldRule kDbt[] = {DecS, Unit("f", 1), DecS, Unit("M", 3), DecS, Unit("F", 5)};
// No field is required, but kDptCheck still wants all three to be present, if empty.
constexpr FieldRule kDpt[] = {DecS, DecS, DecS};
constexpr FieldRule kHdt[] = {Angle, Unit("T", 1)};
constexpr FieldRule kMtw[] = {DecS, Unit("C", 1)};
// The number in Unit is the field that the unit belongs to. The status is the one required field.
constexpr FieldRule kMwv[] = {Angle, Unit("RT", 1), Dec, Unit("KMN", 3), Req(Set("AV"))};
// The first two status letters cover two values each, the last two cover one each, so they stand
// at fields 3, 6, 8 and 10.
constexpr FieldRule kVbw[] = {DecS, DecS, Req(Set("AV")), DecS, DecS, Req(Set("AV")),
                              DecS, Req(Set("AV")), DecS, Req(Set("AV"))};
constexpr FieldRule kVdr[] = {Angle, Unit("T", 1), Angle, Unit("M", 3), Dec, Unit("N", 5)};
constexpr FieldRule kVhw[] = {Angle, Unit("T", 1), Angle, Unit("M", 3),
                              DecS, Unit("N", 5), DecS, Unit("K", 7)};
constexpr FieldRule kVtg[] = {Angle, Unit("T", 1), Angle, Unit("M", 3), Dec, Unit("N", 5),
                              Dec, Unit("K", 7), Req(Set("ADEMPSN"))};

// --- DTM: a local datum "999" is user defined and makes fields 3 to 7 required ----------------

constexpr FieldRule kDtm[] = {
    UpperAlnum.Exactly(3), UpperAlnum.Exactly(1), Dec, Set("NS").When({3}),
    Dec, Set("EW").When({5}), DecS, Any.Exactly(3)};

// Field 1 sets the flag that fields 3 to 7 read, so it must be seen first. For another datum, or
// none, the hook lets those fields be empty.
bool DtmHook(CheckState& s, int field, std::string_view text)
{
    if (field == 1) s.flag[0] = text == "999";
    if (field >= 3 && field <= 7 && s.flag[0] && text.empty()) return false;
    return true;
}

// --- GEN: 1 required Hex 4, 2 time, then any number of Hex 4 ---------------------------------

constexpr FieldRule kGen[] = {Req(Hex.Exactly(4)), Time, Hex.Exactly(4)};

// --- GGA, GLL, GNS, RMC: positions ------------------------------------------------------------

constexpr FieldRule kGga[] = {
    Time, Lat, Unit("NS", 2), Lon, Unit("EW", 4),
    Req(Set("012345678")).UnlessThenRequires('0', {2, 4}),
    IntIn(0, 12).AtMost(2), Dec, DecS, Unit("M", 9), DecS, Unit("M", 11),
    Dec,  // age of differential data: the hook ties it to quality 2
    IntIn(0, 1023).AtMost(4)};

// Field 6 leaves the quality for field 13. An age is accepted with quality 2 and refused with 1;
// an empty age passes with either.
bool GgaHook(CheckState& s, int field, std::string_view text)
{
    // An empty quality is kept as '\0', which cannot equal '2'.
    if (field == 6) s.letter[0] = text.empty() ? '\0' : text[0];
    if (field == 13 && !text.empty() && s.letter[0] != '2') return false;
    return true;
}

// The mode stands last, so latitude and longitude are known when it asks for them. Mode N lets
// them be empty.
constexpr FieldRule kGll[] = {Lat, Unit("NS", 1), Lon, Unit("EW", 3), Time, Req(Set("AV")),
                              Req(Set("ADEMSN")).UnlessThenRequires('N', {1, 3})};

// Field 6 holds one letter per satellite system, hence a test of each character. No field is
// required by its own rule; GnsHook decides at the end which ones must be filled.
constexpr FieldRule kGns[] = {Time, Lat, Unit("NS", 2), Lon, Unit("EW", 4),
                              EachOf("ADEFMNPRS"), IntIn(0, 99).AtMost(2), Dec, DecS, DecS,
                              Dec, Dec, Set("SCUV")};

// Field 6 is summed up when it passes, and the verdict waits for field 13, when the presence of
// all earlier fields is known.
bool GnsHook(CheckState& s, int field, std::string_view text)
{
    if (field == 6) {
        // "AD" gives one D and a letter other than N; "NN" gives 0 and false, as does an empty
        // field.
        int d = 0;
        bool otherThanN = false;
        for (char c : text) {
            if (c == 'D') ++d;
            if (c != 'N') otherThanN = true;
        }
        s.number[0] = d;
        s.flag[0] = otherThanN;
        return true;
    }
    if (field != 13) return true;
    // A receiver that reports each satellite system in a sentence of its own sends the
    // combined solution under talker GN and a per-system supplement under the system's talker.
    const bool onlyPerSystem = !s.AnyPresent(FieldBits({2, 3, 4, 5, 6, 8, 9, 10}));
    // Such a supplement needs the time and at least one of fields 7, 11 and 12. Under GN the same
    // fields go on to the next test and fail there, as field 6 is empty.
    if (s.identity.talkerCode != kTalkerGN && onlyPerSystem) {
        return s.Present(1) && s.AnyPresent(FieldBits({7, 11, 12}));
    }
    if (!s.Present(6) || !s.Present(13)) return false;
    // One system with a solution is enough to require latitude and longitude; "NN" may leave them
    // out.
    if (s.flag[0] && !(s.Present(2) && s.Present(4))) return false;
    // Fields 11 and 12 hold one set of differential data, so exactly one system may be in mode D:
    // "AD" passes, while "AA" and "DD" do not.
    if (s.AnyPresent(FieldBits({11, 12})) && s.number[0] != 1) return false;
    return true;
}

constexpr FieldRule kRmc[] = {
    Time, Req(Set("AV")), Lat, Unit("NS", 3), Lon, Unit("EW", 5), Dec, Angle, Date, Dec,
    Unit("EW", 10), Req(Set("ADEFMNPRS")).UnlessThenRequires('N', {3, 5}), Req(Set("SCUV"))};

// --- ROT, RSA, THS ----------------------------------------------------------------------------

constexpr FieldRule kRot[] = {DecS, Req(Set("AV")).IfThenRequires('A', {1})};
// Each status asks for its own value, so one sensor may be empty and invalid while the other is
// valid.
constexpr FieldRule kRsa[] = {DecS, Req(Set("AV")).IfThenRequires('A', {1}),
                              DecS, Req(Set("AV")).IfThenRequires('A', {3})};
constexpr FieldRule kThs[] = {Angle, Set("AEMSV").When({1}).UnlessThenRequires('V', {1})};

// --- TRC and TRD: thruster demands and responses ------------------------------------------------

constexpr FieldRule kThruster[] = {Set(kDigits), DecS, Req(Set("PRV")), DecS, Req(Set("PDV")),
                                   Angle, Req(Set("BPSCEW")), Req(Set("RC"))};

// The limits depend on the letter that follows a value, so the value is stored first and judged at
// the next field. An empty value is not judged.
bool ThrusterHook(CheckState& s, int field, std::string_view text)
{
    switch (field) {
    case 2:
    case 4:
        // Fields 2 and 4 map to slots 0 and 1.
        s.value[field / 2 - 1] = FieldRealValue(text.data(), 0, static_cast<int>(text.size()));
        return true;
    case 3: {
        if (text != "P" || !s.Present(2)) return true;
        const double v = s.value[0];
        return v >= -100.0 && v <= 100.0;
    }
    case 5: {
        if (!s.Present(4)) return true;
        const double v = s.value[1];
        if (text == "P") return v >= -100.0 && v <= 100.0;
        // Both ends are excluded: 359.9 passes and 360 does not. For P above, 100 itself is
        // allowed.
        if (text == "D") return v > -360.0 && v < 360.0;
        return true;
    }
    default: return true;
    }
}

// --- XDR: groups of type, data, units, transducer name ---------------------------------------

constexpr std::string_view kXdrTypes = "ABCDFGHILNPRSTUV";
// The unit each type expects, in the order of kXdrTypes; ' ' for a type without a unit.
constexpr std::string_view kXdrUnits = "DKCMH PASNPl RVM";
// XdrHook uses the position of a type as an index into the units, so equal lengths keep it inside.
// The order is not checked: an entry added to one string needs its partner at the same place in
// the other.
static_assert(kXdrTypes.size() == kXdrUnits.size());
// Holds the letters of kXdrUnits once each, without the blank, and must follow changes there.
constexpr std::string_view kXdrAnyUnit = "CDKMHSNPlRVA";

constexpr FieldRule kXdr[] = {Set(kXdrTypes), Any, Any, Any};

// The remainder gives the place within a group: field 6 yields 1, the data of the second group.
// The type is overwritten at the start of each group, so an empty one does not inherit the type
// before it.
bool XdrHook(CheckState& s, int field, std::string_view text)
{
    switch ((field - 1) % 4) {
    case 0: s.letter[0] = text.empty() ? '\0' : text[0]; return true;
    case 1: {
        if (text.empty()) return true;
        if (s.letter[0] == 'S') return text == "0" || text == "1";
        return !IsBadDecimalField(text.data(), 0, static_cast<int>(text.size()), true);
    }
    case 2: {
        if (text.empty()) return true;
        if (text.size() != 1) return false;
        if (s.letter[0] == '\0') return kXdrAnyUnit.find(text[0]) != std::string_view::npos;
        // The lookup relies on the type having passed Set(kXdrTypes); find would otherwise return
        // npos. H stands at index 6 and expects P. G and S meet a blank, so no unit letter fits
        // them.
        return kXdrUnits[kXdrTypes.find(s.letter[0])] == text[0];
    }
    default: return true;
    }
}

// The lower limit is needed because 0 is also a multiple of 4.
bool WholeGroupsOfFour(const CheckState& s) { return s.count >= 4 && s.count % 4 == 0; }

// --- ZDA ----------------------------------------------------------------------------------------

constexpr FieldRule kZda[] = {Req(Time), IntIn(1, 31).Exactly(2), IntIn(1, 12).Exactly(2),
                              Dgt.Exactly(4).Together({2, 3, 4}), Any, IntIn(0, 59).Exactly(2)};

// Field 5 has two digits, or three characters with a minus: "05" and "-05" pass, "5" and "-5" fail
// on length, "14" and "-14" on range. "+5" fails because a plus is not a digit.
bool ZdaHook(CheckState&, int field, std::string_view text)
{
    if (field != 5 || text.empty()) return true;
    const int n = static_cast<int>(text.size());
    if (text[0] == '-') return n == 3 && !IsBadIntField(text.data(), 0, n, -13, 0);
    return n == 2 && !IsBadIntField(text.data(), 0, n, 0, 13);
}

// --- OSD, RSD, TLB, TTM, WPL: own ship and radar targets --------------------------------------

constexpr FieldRule kOsd[] = {Angle, Unit("AV", 1), Angle, Unit("BMWRP", 3), Dec,
                              Unit("BMWRP", 5), Angle, Dec, Set("KNS").When({5, 8})};

// Fields 1 and 2, 5 and 6, 9 and 10 are filled in pairs; 3, 4, 7 and 8 may stand alone. The one
// unit in field 12 serves the values in the odd fields 1 to 11.
constexpr FieldRule kRsd[] = {
    Dec, Angle.Together({1, 2}), Dec, Angle, Dec, Angle.Together({5, 6}), Dec, Angle,
    Dec, Angle.Together({9, 10}), Dec, Set("KNS").When({1, 3, 5, 7, 9, 11}), Set("CHN")};

constexpr FieldRule kTlb[] = {Req(Dgt), Any};
// A target number is required in each pair, while its label may be empty.
bool WholePairs(const CheckState& s) { return s.count >= 2 && s.count % 2 == 0; }

// Just the target number and the status in field 12 are required. The unit in field 10 serves
// fields 2, 5 and 8.
constexpr FieldRule kTtm[] = {
    Req(Dgt.Length(1, 3)), Dec, Angle.Together({2, 3}), Unit("RT", 3), Dec, Angle,
    Unit("RT", 6), Dec, DecS, Set("KNS").When({2, 5, 8}), Any, Req(Set("LQT")), Set("R"),
    Time, Set("AMR")};

constexpr FieldRule kWpl[] = {Req(Lat), Req(Set("NS")), Req(Lon), Req(Set("EW")), Req(Any)};

// --- the checks -----------------------------------------------------------------------------------

constexpr FieldCheck kDbtCheck{kDbt, -1, 6};
constexpr FieldCheck kDptCheck{kDpt, -1, 3};
constexpr FieldCheck kDtmCheck{kDtm, -1, 8, DtmHook};
// Repeats from index 2, so field 3 and all later ones are tested as four hex digits.
constexpr FieldCheck kGenCheck{kGen, 2, 3};
constexpr FieldCheck kGgaCheck{kGga, -1, 14, GgaHook};
constexpr FieldCheck kGllCheck{kGll, -1, 7};
constexpr FieldCheck kGnsCheck{kGns, -1, 13, GnsHook};
constexpr FieldCheck kHdtCheck{kHdt, -1, 2};
constexpr FieldCheck kMtwCheck{kMtw, -1, 2};
constexpr FieldCheck kMwvCheck{kMwv, -1, 5};
constexpr FieldCheck kRmcCheck{kRmc, -1, 13};
constexpr FieldCheck kRotCheck{kRot, -1, 2};
constexpr FieldCheck kRsaCheck{kRsa, -1, 4};
constexpr FieldCheck kThsCheck{kThs, -1, 2};
constexpr FieldCheck kTrcCheck{kThruster, -1, 8, ThrusterHook};
// The response has the first six fields of the demand. The hook acts on fields 2 to 5, so it
// serves both.
constexpr FieldCheck kTrdCheck{std::span(kThruster).first(6), -1, 6, ThrusterHook};
constexpr FieldCheck kVbwCheck{kVbw, -1, 10};
constexpr FieldCheck kVdrCheck{kVdr, -1, 6};
constexpr FieldCheck kVhwCheck{kVhw, -1, 8};
constexpr FieldCheck kVtgCheck{kVtg, -1, 9};
// The whole table repeats from index 0, and WholeGroupsOfFour judges the field count in place of a
// minimum.
constexpr FieldCheck kXdrCheck{kXdr, 0, 0, XdrHook, WholeGroupsOfFour};
constexpr FieldCheck kZdaCheck{kZda, -1, 6, ZdaHook};
constexpr FieldCheck kOsdCheck{kOsd, -1, 9};
constexpr FieldCheck kRsdCheck{kRsd, -1, 13};
// The null pointer fills the place of the hook, since TLB needs just the final test.
constexpr FieldCheck kTlbCheck{kTlb, 0, 0, nullptr, WholePairs};
constexpr FieldCheck kTtmCheck{kTtm, -1, 15};
constexpr FieldCheck kWplCheck{kWpl, -1, 5};

// The entries point to constants with static storage, so the pointers hold for the whole run.
constexpr NamedCheck kChecks[] = {
    {"DBT", &kDbtCheck}, {"DPT", &kDptCheck}, {"DTM", &kDtmCheck}, {"GEN", &kGenCheck},
    {"GGA", &kGgaCheck}, {"GLL", &kGllCheck}, {"GNS", &kGnsCheck}, {"HDT", &kHdtCheck},
    {"MTW", &kMtwCheck}, {"MWV", &kMwvCheck}, {"RMC", &kRmcCheck}, {"ROT", &kRotCheck},
    {"RSA", &kRsaCheck}, {"THS", &kThsCheck}, {"TRC", &kTrcCheck}, {"TRD", &kTrdCheck},
    {"VBW", &kVbwCheck}, {"VDR", &kVdrCheck}, {"VHW", &kVhwCheck}, {"VTG", &kVtgCheck},
    {"XDR", &kXdrCheck}, {"ZDA", &kZdaCheck}, {"OSD", &kOsdCheck}, {"RSD", &kRsdCheck},
    {"TLB", &kTlbCheck}, {"TTM", &kTtmCheck}, {"WPL", &kWplCheck},
};
static_assert(NamesKnown(kChecks));

}  // namespace

std::span<const NamedCheck> NavigationChecks() { return kChecks; }

}  // namespace korvan::sentences::checks
