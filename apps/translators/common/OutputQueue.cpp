#include "apps/translators/common/OutputQueue.h"

#include "iec450/TransmissionGroups.h"
#include "sentences/validation/SentenceTables.h"

namespace korvan::translators {

namespace {
constexpr std::uint32_t kTtm = sentences::FormatterCodeOf(std::string_view("TTM"));
constexpr std::uint32_t kVdm = sentences::FormatterCodeOf(std::string_view("VDM"));
constexpr std::uint32_t kVdo = sentences::FormatterCodeOf(std::string_view("VDO"));
// TTM: the target number and the comma after it; VDM/VDO: fragment count and number, message
// identifier, channel and the first characters of the encapsulated data.
constexpr int kFieldStart = 7;
constexpr int kTtmFieldEnd = 10;
constexpr int kVdmFieldEnd = 21;
constexpr int kVdmWithIdFieldEnd = 22;
}  // namespace

bool SameFieldText(const char* text, const char* queued, int from, int to) {
    if (text == nullptr || queued == nullptr) return false;
    return SameFieldText(std::string_view(text), std::string_view(queued), from, to);
}

bool SameFieldText(std::string_view text, std::string_view queued, int from, int to) {
    if (from < 0 || from >= to) return false;
    if (text.size() <= static_cast<std::size_t>(to) || queued.size() <= static_cast<std::size_t>(to)) return false;
    return std::memcmp(text.data() + from, queued.data() + from, static_cast<std::size_t>(to - from)) == 0;
}

bool ReplacementRange(const QueuedSentenceKind& kind, int& from, int& to) {
    from = to = 0;
    if (iec450::IsDataSentence(kind.formatterCode)) return true;
    if (kind.formatterCode == kTtm) {
        from = kFieldStart;
        to = kTtmFieldEnd;
        return true;
    }
    if (kind.formatterCode == kVdm || kind.formatterCode == kVdo) {
        from = kFieldStart;
        to = kind.hasSequenceId ? kVdmWithIdFieldEnd : kVdmFieldEnd;
        return true;
    }
    return false;
}

}  // namespace korvan::translators
