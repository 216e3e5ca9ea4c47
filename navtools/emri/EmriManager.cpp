/*
 * Turns the EMRI autopilot's two sentences into stored reports. Each parser splits its sentence,
 * passes the fields in order through one FieldReader, and fills a local report that replaces the
 * stored one only when every field has passed. Acceptance also restarts that report's freshness
 * counter, which Tick then runs down. The two reports share nothing but the enabled switch.
 */
#include "navtools/emri/EmriManager.h"

#include <string>
#include <vector>

#include "sentences/validation/FieldValidators.h"
#include "sentences/validation/EquipmentSentence.h"

namespace korvan::navtools {
namespace {

// Both minimum counts leave out the sentence name, which is field 0, so the parsers compare with
// the count plus 1. Field 11 of PESSA is optional and not counted.
constexpr std::size_t kPessaDataFields = 10;
constexpr std::size_t kPessdDataFields = 16;
// Bits 1, 5, 12, 13 and 14 are outside this mask. Bits 1, 12 and 13 have flags of their own; 5 and
// 14 show only in the stored word.
constexpr int32_t kMaskedBits = 0x8FDD;
constexpr double kMinRadiusNm = 0.1;
constexpr double kRadiusLimitNm = 9.991;  // excluded

// Not owned: the setter only stores the pointer and nothing here deletes it.
EmriManager* theManager = nullptr;

// Reads data fields in order; the first invalid one makes `ok` false and the rest are skipped.
class FieldReader {
public:
    explicit FieldReader(const std::vector<std::string>& fields) : fields_(fields) {}
    bool ok = true;

    // An empty optional field passes and stores kEmriNoValue, so readers must test for that value
    // before using the number.
    void Number(std::size_t i, bool required, double& out)
    {
        const std::string& f = Field(i);
        if (!ok) return;
        if (f.empty()) {
            ok = !required;
            out = kEmriNoValue;
            return;
        }
        ok = !sentences::IsBadDecimalField(f.c_str(), 0, int(f.size()), true);
        if (ok) out = sentences::FieldRealValue(f.c_str(), 0, int(f.size()));
    }
    // The radius can't be left empty. The lower limit is accepted and the upper one is not: 0.1
    // and 9.99 pass, 9.991 fails.
    void Radius(std::size_t i, double& out)
    {
        const std::string& f = Field(i);
        if (!ok) return;
        ok = !f.empty() && !sentences::IsBadRealField(f.c_str(), 0, int(f.size()), kMinRadiusNm, kRadiusLimitNm);
        if (ok) out = sentences::FieldRealValue(f.c_str(), 0, int(f.size()));
    }
    void Exactly(std::size_t i, const char* text)
    {
        const std::string& f = Field(i);
        // The test of ok keeps a later match from turning an earlier failure back into success.
        if (ok) ok = f == text;
    }
    // One character of `set`; an optional field may be empty (then `out` is left as 0).
    void Letter(std::size_t i, const char* set, bool required, char& out)
    {
        const std::string& f = Field(i);
        if (!ok) return;
        out = 0;
        if (f.empty()) {
            ok = !required;
            return;
        }
        // The length is checked too, so "PP" is refused although its first letter is in the set.
        ok = f.size() == 1 && std::string_view(set).find(f[0]) != std::string_view::npos;
        if (ok) out = f[0];
    }
    void Word(std::size_t i, int32_t& out)
    {
        const std::string& f = Field(i);
        if (!ok) return;
        out = 0;
        if (f.empty()) return;
        // Exactly four digits keep the value within 0 to 0xFFFF; "1002" becomes 0x1002.
        ok = f.size() == 4 && !sentences::IsBadHexField(f.c_str(), 0, 4);
        if (ok) out = sentences::FieldIntValue(f.c_str(), 0, 4, 16);
    }

private:
    // An index past the last field reads as empty, which lets a PESSA sentence end at field 10.
    const std::string& Field(std::size_t i) const { return sentences::FieldOrEmpty(fields_, i); }
    // Held by reference, so the field vector must outlive the reader.
    const std::vector<std::string>& fields_;
};

}  // namespace

EmriStatusWord EmriStatusWord::Of(int32_t word)
{
    // For 0x1002 the masked part is 0, so maskedBits is false while bit1 and bit12 are true.
    return {word, (word & kMaskedBits) != 0, (word & 0x0002) != 0, (word & 0x1000) != 0, (word & 0x2000) != 0};
}

bool EmriManager::ParsePESSA(std::string_view sentence)
{
    if (!enabled) return false;
    const std::vector<std::string> fields = sentences::EquipmentSentenceFields(sentence);
    if (fields.size() < kPessaDataFields + 1) return false;
    FieldReader r(fields);
    EmriPessa next;
    char side[3] = {};
    int32_t word = 0;
    r.Number(1, false, next.numbers[0]);
    r.Number(2, true, next.numbers[1]);
    r.Number(3, true, next.numbers[2]);
    r.Number(4, false, next.numbers[3]);
    r.Letter(5, "PS", false, side[0]);
    r.Number(6, false, next.numbers[4]);
    r.Letter(7, "PS", false, side[1]);
    r.Number(8, false, next.numbers[5]);
    r.Letter(9, "PS", false, side[2]);
    r.Word(10, word);
    r.Number(11, false, next.numbers[6]);
    if (!r.ok) return false;
    // The third side is tested the other way round. P, S, P gives true, false, false, and an empty
    // field leaves 0, which passes all three tests.
    next.sides = {side[0] != 'S', side[1] != 'S', side[2] != 'P'};
    next.status = EmriStatusWord::Of(word);
    pessa = next;
    pessaFreshness = kEmriFreshSeconds;
    return true;
}

bool EmriManager::ParsePESSD(std::string_view sentence)
{
    if (!enabled) return false;
    const std::vector<std::string> fields = sentences::EquipmentSentenceFields(sentence);
    if (fields.size() < kPessdDataFields + 1) return false;
    FieldReader r(fields);
    EmriPessd next;
    int32_t status = 0;
    r.Number(1, true, next.numbers[0]);
    r.Exactly(2, "D");
    r.Radius(3, next.numbers[1]);
    r.Exactly(4, "N");
    r.Number(5, true, next.numbers[2]);
    r.Exactly(6, "N");
    r.Number(7, false, next.numbers[3]);
    r.Exactly(8, "N");
    static constexpr const char* kLetterSets[5] = {"AH", "LR", "GAR", "IA", "HCT"};
    // Each position has its own set, so an "A" that is valid in field 9 is refused in field 10.
    for (std::size_t i = 0; i < 5; ++i) r.Letter(9 + i, kLetterSets[i], true, next.modeLetters[i]);
    r.Word(14, next.word1);
    r.Word(15, status);
    r.Word(16, next.word3);
    if (!r.ok) return false;
    next.status = EmriStatusWord::Of(status);
    pessd = next;
    pessdFreshness = kEmriFreshSeconds;
    return true;
}

void EmriManager::Tick()
{
    if (!enabled) return;
    // The counter stops at -1: 21 ticks bring it from 21 to 0, and the next one makes the report
    // stale.
    if (pessaFreshness >= 0) --pessaFreshness;
    if (pessdFreshness >= 0) --pessdFreshness;
}

EmriManager* TheEmriManager() { return theManager; }
void SetTheEmriManager(EmriManager* manager) { theManager = manager; }

}  // namespace korvan::navtools
