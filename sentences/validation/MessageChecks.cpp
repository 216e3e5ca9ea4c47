// Field checks of the multi-sentence, AIS, text, alert and status sentences.

#include "sentences/validation/FieldChecks.h"
#include "sentences/validation/FieldValidators.h"

#include <cstdint>
#include <limits>

namespace korvan::sentences::checks {

namespace {

// A double holds every 32-bit integer exactly, so the limit is not rounded. It is the upper bound
// for the total and number of RTE, whose digit count is left open.
constexpr double kIntMax = std::numeric_limits<std::int32_t>::max();

// --- multi-sentence headers: total, number (not above the total), sequential identifier ------

constexpr FieldRule Total(FieldRule r) { return Req(r).Stores(Store::Total); }
// The comparison needs a stored total, so the total's rule must stand before this one in a table.
// "2,3" is refused although both digits are valid by themselves.
constexpr FieldRule Number(FieldRule r) { return Req(r).Stores(Store::Number).NotAboveTotal(); }
// The need is a parameter because the sentences differ: NRX, ALC and ALF demand the identifier in
// each sentence, most others when the total is above 1.
constexpr FieldRule Sequence(Need need, FieldRule r) { return With(need, r).Stores(Store::Sequence); }

constexpr FieldRule kDigitTotal = Total(Set(kDigits1To9));
constexpr FieldRule kDigitNumber = Number(Set(kDigits1To9));
// Two characters read in base 16, so "1A" is 26. "00" has the right form and fails on the range.
constexpr FieldRule kHexTotal = Total(Hex.Exactly(2).Range(1, 255));
constexpr FieldRule kHexNumber = Number(Hex.Exactly(2).Range(1, 255));
constexpr FieldRule kTwoDigitTotal = Total(DgtS.Exactly(2).Range(1, 99));
constexpr FieldRule kTwoDigitNumber = Number(DgtS.Exactly(2).Range(1, 99));
// With a total of 1 the identifier may stay empty: "1,1,," passes and "2,1,," does not.
constexpr FieldRule kSequenceWhenMulti = Sequence(Need::RequiredWhenMulti, Set(kDigits));
// The payload comes in groups of six bits, so at most five bits of the last group can be padding.
constexpr FieldRule kFillBits = Req(Set(kDigits0To5));

// --- alert identification: manufacturer mnemonic, identifier, instance -------------------------

constexpr FieldRule kManufacturer = Alnum.Exactly(3);
// Value and length are limited separately: "00003008" has the value 3008 but eight characters, and
// is refused. AlertIdentifier ties the number to the manufacturer field, which stands directly
// before it in the tables here: 3008 goes without a manufacturer, 10001 needs one.
constexpr FieldRule AlertId(double lowest) { return Req(IntIn(lowest, 9999999).AtMost(7)).AlertIdentifier(); }
// May be empty, but 0 is refused, and so is "0000001" for its length.
constexpr FieldRule kInstance = IntIn(1, 999999).AtMost(6);
constexpr FieldRule kRevision = Req(IntIn(1, 99).AtMost(2));

// --- ABM, BBM, MEB: header; the last field holds the fill bits ------------------------------------

constexpr FieldRule kAbmMeb[] = {kDigitTotal, kDigitNumber, Sequence(Need::RequiredWhenMulti, Set(kDigits0To3))};
// Differs from ABM and MEB in the identifier: 9 passes here, while theirs ends at 3.
constexpr FieldRule kBbm[] = {kDigitTotal, kDigitNumber, kSequenceWhenMulti};

// Runs for each field, also those without a rule, and overwrites the flag every time, so after the
// last field the flag speaks for that field alone. It refuses nothing itself; LastFieldIsFillBits
// gives the verdict. With "D0C,2" the flag ends true; a further field "x" turns it false.
bool RememberFillBits(CheckState& s, int, std::string_view text)
{
    s.flag[0] = text.size() == 1 && kDigits0To5.find(text[0]) != std::string_view::npos;
    return true;
}
bool LastFieldIsFillBits(const CheckState& s) { return s.flag[0]; }

// --- ABB, ASM, VDM, VDO, TTD: encapsulated data ---------------------------------------------------

constexpr FieldRule kAbbAsm[] = {
    Total(IntIn(1, 99).Exactly(2)), Number(IntIn(1, 99).Exactly(2)), kSequenceWhenMulti,
    DgtS.Exactly(9), Set(kDigits), MustBeEmpty, Set(kDigits), Req(SixBit), kFillBits};

constexpr FieldRule kVdmVdo[] = {kDigitTotal, kDigitNumber, kSequenceWhenMulti, Set("AB"),
                                 Req(SixBit), kFillBits};

// The payload limit applies apart from the sentence length: 61 characters are refused even where
// the sentence would still fit.
constexpr FieldRule kTtd[] = {kHexTotal, kHexNumber, kSequenceWhenMulti, Req(SixBit.Length(1, 60)),
                              kFillBits};

// --- ABK: AIS acknowledgement -----------------------------------------------------------------

constexpr FieldRule kAbk[] = {DgtS.Exactly(9), Set("AB"), Req(DgtS), Any.AtMost(1), kFillBits};

// Adds the rules that depend on the message number. Field 3 leaves the number in number[0] and
// field 4 reads it there, so fields must arrive in ascending order.
bool AbkHook(CheckState& s, int field, std::string_view text)
{
    if (field == 3) {
        const int id = FieldIntValue(text.data(), 0, static_cast<int>(text.size()));
        s.number[0] = id;
        if (id != 8 && id != 14 && !s.Present(1)) return false;   // addressed: needs the MMSI
        if ((id == 7 || id == 13) && !s.Present(2)) return false;  // needs the channel
        return true;
    }
    if (field != 4) return true;
    const int id = s.number[0];
    // Demands exactly one character, so an empty field fails. The size test also keeps text[0]
    // away from an empty view.
    const auto oneOf = [&](std::string_view letters) {
        return text.size() == 1 && letters.find(text[0]) != std::string_view::npos;
    };
    if (id == 8 || id == 14) return oneOf(kDigits);
    if (id == 6 || id == 7 || id == 12 || id == 13) return oneOf(kDigits0To3);
    if (id == 15) return text.empty();
    // Other numbers, such as 25, may leave the sequence empty.
    return text.empty() || oneOf(kDigits);
}

// --- RTE, TXT, TUT, VER ------------------------------------------------------------------------

constexpr FieldRule kRte[] = {Total(DgtS.Range(1, kIntMax)), Number(DgtS.Range(1, kIntMax)),
                              With(Need::RequiredInFirst, Set("cw")), Any, Req(Any)};

// The identifier starts at 1, so "00" is refused here although NRX accepts it.
constexpr FieldRule kTxt[] = {kTwoDigitTotal, kTwoDigitNumber,
                              Sequence(Need::RequiredWhenMulti, DgtS.Exactly(2).Range(1, 99)), Any};

constexpr FieldRule kTut[] = {UpperAlnum.Exactly(2), kHexTotal, kHexNumber, kSequenceWhenMulti,
                              With(Need::RequiredInFirst, Any), Hex};

// The text code may be empty after the first sentence. A filled code is judged by its first
// character: "U" passes and "UX" fails, "PABC" passes and "Pabc" fails.
bool TutHook(CheckState&, int field, std::string_view text)
{
    if (field != 5 || text.empty()) return true;
    const int n = static_cast<int>(text.size());
    if (text[0] == 'U' || text[0] == 'A') return n == 1;  // Unicode, ASCII
    if (text[0] == 'P') return n == 4 && !IsBadUpperAlnumField(text.data(), 0, n);
    // The length test is needed besides the range: "016" has the value 16 and would pass the range
    // alone.
    return n <= 2 && !IsBadIntField(text.data(), 0, n, 1, 16);  // ISO 8859 part
}

// The identifier is the tenth field, long after the total that decides whether it is required.
constexpr FieldRule kVer[] = {
    kDigitTotal, Req(Set(kDigits1To9)).Stores(Store::Number),  // number not compared
    UpperAlnum.Exactly(2), Alnum.AtMost(5), Any.AtMost(15),
    Any.AtMost(32), Any.AtMost(32), Any.AtMost(32), Any.AtMost(32), kSequenceWhenMulti};

// --- NRX, NRM: NAVTEX ---------------------------------------------------------------------------

constexpr FieldRule InFirst(FieldRule r) { return With(Need::RequiredInFirst, r); }

// Together stands on the year, the last of its three fields, so day and month are already known
// there. It holds in later sentences too: a day without month and year is refused. The thirteenth
// field, the text, has no rule but must exist.
constexpr FieldRule kNrx[] = {
    Total(DgtS.Exactly(3).Range(1, 999)), Number(DgtS.Exactly(3).Range(1, 999)),
    Sequence(Need::Required, DgtS.Exactly(2).Range(0, 99)),
    InFirst(Any.Exactly(4)), InFirst(Set(kDigits)), InFirst(Time),
    InFirst(IntIn(1, 31).Exactly(2)), InFirst(IntIn(1, 12).Exactly(2)),
    InFirst(Dgt.Exactly(4)).Together({7, 8, 9}),
    Dec, Dec,  // character counts: an empty field passes
    InFirst(Set("AV"))};

// "IE69" splits into "IE" and "69"; "I369" fails on its second character. The fixed offsets rely
// on Exactly(4) in the table.
bool NrxHook(CheckState&, int field, std::string_view text)
{
    // message code: transmitter and subject letters, then the serial number
    if (field != 4 || text.empty()) return true;
    return !IsBadUpperField(text.data(), 0, 2) && !IsBadDigitField(text.data(), 2, 4, true);
}

constexpr FieldRule kNrm[] = {Req(Set(kDigits)), Req(Set(kDigits1To9)), Req(Hex.Exactly(8)),
                              Req(Hex.Exactly(8)), Req(Set("RC"))};

// --- ACK, ALR, HBT, ACN, ARC, ALC, ALF: alerts ---------------------------------------------------

constexpr FieldRule kAck[] = {DgtS.Exactly(3)};
// The alarm text is a fifth field without a rule; kAlrCheck demands that it is there.
constexpr FieldRule kAlr[] = {Time, DgtS.Exactly(3), Req(Set("AV")), Req(Set("AV"))};
constexpr FieldRule kHbt[] = {Dec, Set("AV"), Set(kDigits)};

// ARC uses the first five rules, so inserting or moving a rule here changes both sentences.
constexpr FieldRule kAcnArc[] = {Time, kManufacturer, AlertId(0), kInstance, Req(Set("AQOS")),
                                 Req(Set("C"))};

// The last four rules describe one alert entry and repeat: field 9 is a manufacturer again.
constexpr FieldRule kAlc[] = {kTwoDigitTotal, kTwoDigitNumber,
                              Sequence(Need::Required, DgtS.Exactly(2).Range(0, 99)), Req(Dgt),
                              kManufacturer, AlertId(1), kInstance, kRevision};

// number[0] keeps the announced count and number[1] counts the groups seen, at fields 8, 12, 16
// and so on. number[1] must start at 0 for each sentence.
bool AlcHook(CheckState& s, int field, std::string_view text)
{
    if (field == 4) s.number[0] = FieldIntValue(text.data(), 0, static_cast<int>(text.size()));
    if (field > 4 && (field - 4) % 4 == 0) ++s.number[1];  // a group ends at its revision counter
    return true;
}

// Four fields with a count of 0 make a valid empty list. Twelve fields give two groups and match a
// count of 2; eight fields with a count of 2 fail, as one group was seen.
bool AlcGroupsComplete(const CheckState& s)
{
    const int entries = s.number[0];
    return s.count >= 4 && s.count % 4 == 0 && s.number[1] == entries && (entries < 1 || s.count >= 8);
}

// Time, category, priority and state belong to the first sentence. There the time may be empty and
// the other three may not; a later sentence that carries a category is refused.
constexpr FieldRule kAlf[] = {
    Total(Set("12")), Number(Set("12")), Sequence(Need::Required, Set(kDigits)),
    With(Need::FirstOnlyOpt, Time), With(Need::FirstOnlyRequired, Set("ABC")),
    With(Need::FirstOnlyRequired, Set("EAWC")), With(Need::FirstOnlyRequired, Set("VSAOUN")),
    kManufacturer, AlertId(1), kInstance, kRevision, Req(Set(kDigits)), Req(Any)};

bool AlfHook(CheckState& s, int field, std::string_view text)
{
    // the first sentence carries the short alert text
    return field != 13 || s.identity.sentenceNumber != 1 || text.size() <= 16;
}

constexpr FieldRule kIntegrity = Req(Set("PFDN"));
constexpr FieldRule kPlausibility = Req(Set("AVN"));
constexpr FieldRule kNsr[] = {kIntegrity, kPlausibility, kIntegrity, kPlausibility, kIntegrity,
                              kPlausibility, kIntegrity, kPlausibility, kIntegrity, kPlausibility,
                              Req(Set("WEMN")), kIntegrity, kPlausibility};

constexpr FieldRule kRrt[] = {Req(Set("MAQ")), Any.AtMost(30), Any.AtMost(20), Any.AtMost(10),
                              Set("AE"), Set("AVPN")};

bool RrtHook(CheckState& s, int field, std::string_view text)
{
    // Reading text[0] relies on the first rule, which demands a filled field.
    if (field == 1) s.letter[0] = text[0];
    return field != 4 || text.empty() || s.letter[0] != 'A';  // an alternate route has no id
}

// --- the checks -----------------------------------------------------------------------------------

constexpr FieldCheck kAbmCheck{kAbmMeb, -1, 8, RememberFillBits, LastFieldIsFillBits};
// The -1 means that no rule repeats, and 7 is the least number of fields. More are accepted,
// provided that the last one holds the fill bits.
constexpr FieldCheck kBbmCheck{kBbm, -1, 7, RememberFillBits, LastFieldIsFillBits};
constexpr FieldCheck kMebCheck{kAbmMeb, -1, 13, RememberFillBits, LastFieldIsFillBits};
constexpr FieldCheck kAbbAsmCheck{kAbbAsm, -1, 9};
constexpr FieldCheck kVdmVdoCheck{kVdmVdo, -1, 6};
constexpr FieldCheck kTtdCheck{kTtd, -1, 5};
constexpr FieldCheck kAbkCheck{kAbk, -1, 5, AbkHook};
// Repeats from index 4, the waypoint rule, so "W1,,W3" is refused for its empty waypoint.
constexpr FieldCheck kRteCheck{kRte, 4, 5};
constexpr FieldCheck kTxtCheck{kTxt, -1, 4};
constexpr FieldCheck kTutCheck{kTut, -1, 6, TutHook};
constexpr FieldCheck kVerCheck{kVer, -1, 10};
constexpr FieldCheck kNrxCheck{kNrx, -1, 13, NrxHook};
constexpr FieldCheck kNrmCheck{kNrm, -1, 5};
constexpr FieldCheck kAckCheck{kAck, -1, 1};
constexpr FieldCheck kAlrCheck{kAlr, -1, 5};
constexpr FieldCheck kHbtCheck{kHbt, -1, 3};
constexpr FieldCheck kAcnCheck{kAcnArc, -1, 6};
constexpr FieldCheck kArcCheck{std::span(kAcnArc).first(5), -1, 5};
// The minimum of 0 leaves the field count to AlcGroupsComplete.
constexpr FieldCheck kAlcCheck{kAlc, 4, 0, AlcHook, AlcGroupsComplete};
constexpr FieldCheck kAlfCheck{kAlf, -1, 13, AlfHook};
constexpr FieldCheck kNsrCheck{kNsr, -1, 13};
constexpr FieldCheck kRrtCheck{kRrt, -1, 6, RrtHook};

constexpr NamedCheck kChecks[] = {
    {"ABM", &kAbmCheck}, {"BBM", &kBbmCheck}, {"MEB", &kMebCheck}, {"ABB", &kAbbAsmCheck},
    {"ASM", &kAbbAsmCheck}, {"VDM", &kVdmVdoCheck}, {"VDO", &kVdmVdoCheck}, {"TTD", &kTtdCheck},
    {"ABK", &kAbkCheck}, {"RTE", &kRteCheck}, {"TXT", &kTxtCheck}, {"TUT", &kTutCheck},
    {"VER", &kVerCheck}, {"NRX", &kNrxCheck}, {"NRM", &kNrmCheck}, {"ACK", &kAckCheck},
    {"ALR", &kAlrCheck}, {"HBT", &kHbtCheck}, {"ACN", &kAcnCheck}, {"ARC", &kArcCheck},
    {"ALC", &kAlcCheck}, {"ALF", &kAlfCheck}, {"NSR", &kNsrCheck}, {"RRT", &kRrtCheck},
};
// A name that NamesKnown rejects stops the build.
static_assert(NamesKnown(kChecks));

}  // namespace

// The span views a static array, so it stays valid for the whole run.
std::span<const NamedCheck> MessageChecks() { return kChecks; }

}  // namespace korvan::sentences::checks
