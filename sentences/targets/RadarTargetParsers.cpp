/*
 * Reads three radar sentences, OSD, TTM and TLB, into the shared radar and target state. Each
 * parser splits the text into numbered fields, checks them all and only then writes, so a sentence
 * that fails a field check changes nothing. OSD fills the own ship record of its radar, TTM fills
 * CurrentTargetSentence and passes it to the target store, and TLB changes links, names and MMSIs
 * of radar targets already in the table.
 */
#include "sentences/targets/RadarTargetParsers.h"

#include <cstring>

#include "sentences/targets/ArpaRecord.h"
#include "sentences/targets/SentenceFieldList.h"
#include "sentences/targets/TargetConnector.h"
#include "sentences/targets/TargetSentence.h"
#include "sentences/targets/TargetStore.h"
#include "sentences/validation/FieldValidators.h"

namespace korvan::sentences {

namespace {

constexpr double kKmhToKnots = 0.5399568;
constexpr double kMphToKnots = 0.8689762;

// Serves distances as well as speeds, since kilometres to nautical miles has the same ratio as
// km/h to knots: 20 with unit K becomes about 10.8. N, like any other letter, leaves the value as
// it is.
double UnitFactor(char unit) {
    if (unit == 'K') return kKmhToKnots;
    if (unit == 'S') return kMphToKnots;
    return 1.0;
}

// The number indexes RadarOwnShips, so each parser tests it before use.
bool ValidRadar(int32_t radar) { return radar == 0 || radar == 1; }

// "decimal" fields: empty, or IsBadDecimalField passes.
bool DecimalOrEmpty(const SentenceFieldList& f, int i, bool minus = false) {
    return f.Empty(i) || f.IsDecimal(i, minus);
}
bool AngleOrEmpty(const SentenceFieldList& f, int i) { return f.Empty(i) || f.IsAngle(i); }
// A letter field that may be empty only when `other` is empty.
bool LetterField(const SentenceFieldList& f, int i, const char* letters, bool otherEmpty) {
    if (f.Empty(i)) return otherEmpty;
    return f.IsOneOf(i, letters);
}

// Takes hhmmss with an optional fraction: in 123519.5 the hour 12, minute 35 and second 19 are
// tested as whole numbers, then 19.5 as a real. The length test comes first, so that the fixed
// positions exist.
bool ValidTimeOfData(const SentenceFieldList& f, int i) {
    if (f.Empty(i)) return true;
    const int n = f.Length(i);
    const char* t = f.Data(i);
    return n >= 6 && !IsBadIntField(t, 0, 2, 0, 23) && !IsBadIntField(t, 2, 4, 0, 59) &&
           !IsBadIntField(t, 4, 6, 0, 59) && !IsBadRealField(t, 4, n, 0.0, 60.0);
}

}  // namespace

bool ParseOsd(int32_t radar, std::string_view text) {
    if (!ValidRadar(radar)) return false;
    SentenceFieldList f;
    if (!f.Split(text, 9) || f.DataFieldCount() < 9) return false;
    if (!AngleOrEmpty(f, 1) || !LetterField(f, 2, "AV", f.Empty(1))) return false;
    if (!AngleOrEmpty(f, 3) || !LetterField(f, 4, "BMWRP", f.Empty(3))) return false;
    if (!DecimalOrEmpty(f, 5) || !LetterField(f, 6, "BMWRP", f.Empty(5))) return false;
    if (!AngleOrEmpty(f, 7) || !DecimalOrEmpty(f, 8)) return false;
    // One unit letter serves both speed and drift, so it may be missing only when both are.
    if (!LetterField(f, 9, "KNS", f.Empty(5) && f.Empty(8))) return false;

    RadarOwnShip& osd = RadarOwnShips[static_cast<size_t>(radar)];
    const double factor = f.Empty(9) ? 1.0 : UnitFactor(f.Field(9)[0]);
    // Restarted by every accepted sentence, even one whose value fields are all empty.
    osd.osdCountdown = 5;
    if (!f.Empty(1)) {
        osd.heading = static_cast<float>(f.Value(1));
        osd.headingValid = f.Field(2) == "A";
    } else {
        osd.headingValid = false;
    }
    if (!f.Empty(3)) {
        osd.course = static_cast<float>(f.Value(3));
        osd.courseReference = f.Field(4)[0];
    } else {
        // The old course stays in its field; reference N is what marks it as not given. Speed is
        // handled the same way.
        osd.courseReference = 'N';
    }
    if (!f.Empty(5)) {
        osd.speed = static_cast<float>(f.Value(5) * factor);
        osd.speedReference = f.Field(6)[0];
    } else {
        osd.speedReference = 'N';
    }
    // Set and drift are of use only as a pair, so one without the other makes both invalid.
    if (!f.Empty(7) && !f.Empty(8)) {
        osd.set = static_cast<float>(f.Value(7));
        osd.drift = static_cast<float>(f.Value(8) * factor);
        osd.setDriftValid = true;
    } else {
        osd.setDriftValid = false;
    }
    return true;
}

// Returns 0 for a sentence that is refused, otherwise what the target store returns.
int32_t ParseTtm(int32_t radar, int32_t idBase, std::string_view text) {
    if (!ValidRadar(radar)) return 0;
    SentenceFieldList f;
    if (!f.Split(text, 24) || f.DataFieldCount() < 15) return 0;
    const int numberLength = f.Length(1);
    if (numberLength < 1 || numberLength > 3 || IsBadDigitField(f.Data(1), 0, numberLength, false)) return 0;
    const int32_t number = FieldIntValue(f.Data(1), 0, numberLength);
    if (number > 99) return 0;
    if (!DecimalOrEmpty(f, 2)) return 0;
    // Distance and bearing must be both present or both empty.
    if (f.Empty(2) != f.Empty(3) || !AngleOrEmpty(f, 3)) return 0;
    if (!LetterField(f, 4, "RT", f.Empty(3))) return 0;
    if (!DecimalOrEmpty(f, 5) || !AngleOrEmpty(f, 6) || !LetterField(f, 7, "RT", f.Empty(6))) return 0;
    if (!DecimalOrEmpty(f, 8) || !DecimalOrEmpty(f, 9, true)) return 0;
    if (!LetterField(f, 10, "KNS", f.Empty(2) && f.Empty(5) && f.Empty(8))) return 0;
    if (!f.IsOneOf(12, "LQT")) return 0;
    if (!f.Empty(13) && f.Field(13) != "R") return 0;
    if (!ValidTimeOfData(f, 14)) return 0;
    if (!f.Empty(15) && !f.IsOneOf(15, "AMR")) return 0;

    const char status = f.Field(12)[0];
    // Only a lost target may come without a position.
    if (status != 'L' && (f.Empty(2) || f.Empty(3))) return 0;
    // Set before the number is mapped, so a valid sentence whose target has no mapping still
    // restarts the countdown.
    RadarOwnShips[static_cast<size_t>(radar)].ttmCountdown = 10;
    TargetSentence& t = CurrentTargetSentence;
    const target_connector& connector = TargetConnector();
    // In label mode the connector decides which target a TTM number stands for, and -1 drops the
    // sentence. Otherwise the id is plain addition: idBase 100 and number 7 give 107.
    if (connector.LabelMode) {
        t.targetId = connector.MapTtmNumber(radar, number);
        if (t.targetId == -1) return 0;
    } else {
        t.targetId = idBase + number;
    }
    const double factor = f.Empty(10) ? 1.0 : UnitFactor(f.Field(10)[0]);
    auto valueOr = [&](int i, double scale) {
        // The marker 1023.0 is returned unscaled, as a unit factor would turn it into an ordinary
        // value.
        return f.Empty(i) ? kNotAvailable : static_cast<float>(f.Value(i) * scale);
    };
    t.distance = valueOr(2, factor);
    t.bearing = valueOr(3, 1.0);
    t.speed = valueOr(5, factor);
    t.course = valueOr(6, 1.0);
    t.cpa = valueOr(8, factor);
    t.tcpa = valueOr(9, 1.0);
    t.bearingReference = f.Empty(4) ? 'U' : f.Field(4)[0];
    t.motionReference = f.Empty(7) ? 'U' : f.Field(7)[0];
    t.status = status;
    // 33 characters and a zero just fill the 34 bytes of a slot's Name.
    t.name.assign(f.Field(11).substr(0, 33));
    t.fromTtd = false;
    t.cpaOnly = false;
    t.referenceTarget = !f.Empty(13);
    t.acquisitionType = f.Empty(15) ? 'N' : f.Field(15)[0];
    return StoreTargetSentence(kStoreRadar, t);
}

namespace {

// What one TLB pair asks for, told by link: -2 for an empty label, -1 for a name or an MMSI, 0 or
// more for a TTM number to be linked to the target.
struct tlb_target_info {
    char label[33] = {};
    int32_t mmsi = 0;
    int32_t targetId = 0;
    int32_t link = -1;
};

int FirstRadarSlot(int32_t targetId) {
    for (int s = 0; s < kTableSlots; ++s) {
        const Arpa_typ& t = TargetTable[static_cast<size_t>(s)];
        // Number alone is not enough, because a simulated target is numbered slot + 1 and may
        // share the value; Kind tells them apart.
        if (t.Kind == kKindRadar && t.Number == targetId) return s;
    }
    return -1;
}

void ApplyLabel(int32_t radar, const tlb_target_info& e) {
    target_connector& connector = TargetConnector();
    if (e.link == -2) {
        // Done before the slot is looked up, so the link is taken back even when the target is not
        // in the table.
        connector.SetTtmNumber(radar, e.targetId, -2);
        const int s = FirstRadarSlot(e.targetId);
        if (s < 0) return;
        Arpa_typ& t = TargetTable[static_cast<size_t>(s)];
        std::memset(&t.Static, 0, sizeof t.Static);
        t.Acquisition = 'N';
        t.Flags &= static_cast<uint8_t>(~kFlagReferenceTarget);
        if (t.Dynamic.Heading == 4095) {
            t.Cpa = kNotAvailable;
            t.Tcpa = kNotAvailable;
        }
        connector.AssociateTargets(s, false);
    } else if (e.link == -1 && e.label[0] != 0) {
        const int s = FirstRadarSlot(e.targetId);
        if (s >= 0) CopyFixedText(TargetTable[static_cast<size_t>(s)].Name, 33, e.label);
    } else if (e.link == -1) {
        const int s = FirstRadarSlot(e.targetId);
        if (s < 0) return;
        Arpa_typ& t = TargetTable[static_cast<size_t>(s)];
        // A repeated MMSI ends here, which saves a new association for each repetition of the
        // sentence.
        if (t.Static.StaticMmsi == static_cast<uint32_t>(e.mmsi)) return;
        // MMSI 0 takes the identity away, so the static data that belonged to it goes too.
        if (e.mmsi == 0) std::memset(&t.Static, 0, sizeof t.Static);
        t.Static.StaticMmsi = static_cast<uint32_t>(e.mmsi);
        connector.AssociateTargets(s, false);
    } else {
        connector.SetTtmNumber(radar, e.targetId, e.link);
    }
}

}  // namespace

// Works in two passes: all pairs are read into entries first and applied afterwards, so a bad
// number in the last pair leaves the earlier targets untouched. The result is 0 in every case, as
// no target is stored here.
int32_t ParseTlb(int32_t radar, int32_t idBase, std::string_view text) {
    if (!TargetConnector().LabelMode || !ValidRadar(radar)) return 0;
    SentenceFieldList f;
    if (!f.Split(text, 9)) return 0;
    const int fields = f.DataFieldCount();
    // Fields come as number and label pairs, so an odd count is refused.
    if (fields < 2 || fields % 2 != 0) return 0;
    tlb_target_info entries[SentenceFieldList::kMaxFields / 2];
    const int pairs = fields / 2;
    for (int p = 0; p < pairs; ++p) {
        const int ni = 1 + 2 * p;
        const int li = ni + 1;
        const int n = f.Length(ni);
        if (n == 0 || IsBadDigitField(f.Data(ni), 0, n, false)) return 0;
        const int32_t number = FieldIntValue(f.Data(ni), 0, n);
        if (number > 9999) return 0;
        tlb_target_info& e = entries[p];
        e.targetId = idBase + number;
        const std::string_view label = f.Field(li);
        const int length = f.Length(li);
        if (label.empty()) {
            e.link = -2;
        } else if (length == 9 && !IsBadDigitField(f.Data(li), 0, 9, true)) {
            e.mmsi = FieldIntValue(f.Data(li), 0, 9);
        } else if (length == 2 && !IsBadDigitField(f.Data(li), 0, 2, true)) {
            e.link = FieldIntValue(f.Data(li), 0, 2);
        } else if (label.substr(0, 5) == "MMSI=") {
            // The prefix with nothing after it leaves mmsi at 0, which ApplyLabel takes as
            // removing the MMSI.
            if (length > 5 && !IsBadDigitField(f.Data(li), 5, length, true))
                e.mmsi = FieldIntValue(f.Data(li), 5, length);
        } else {
            // The view has no terminating zero of its own, so a string is made for CopyFixedText;
            // 32 characters and a zero fill the label.
            CopyFixedText(e.label, sizeof e.label, std::string(label.substr(0, 32)).c_str());
        }
    }
    for (int p = 0; p < pairs; ++p) ApplyLabel(radar, entries[p]);
    return 0;
}

}  // namespace korvan::sentences
