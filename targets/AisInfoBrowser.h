#pragma once
// Stepping through the AIS information store (the object store's AIS file, one record per
// station) in the order of one of its four indexes: by ship name, MMSI, IMO number or call
// sign. A search starts from a typed key; a step starts from the record whose MMSI is shown.
// Every read that finds a record fills the record buffer; one that finds none leaves it as it
// was, so the record read before stays shown. Main thread only.

#include <cstdint>
#include <string>

#include "objects/StoreRecords.h"
#include "outside/recordengine/RecordEngine.h"

namespace korvan::targets {

// The fields to search by, in the order the left and right arrow keys cycle through them.
enum class AisSearchField { Name = 0, Mmsi = 1, Imo = 2, CallSign = 3 };
inline constexpr int kAisSearchFieldCount = 4;

// The next field of the cycle name, MMSI, IMO, call sign (right), or the previous (left).
AisSearchField NextSearchField(AisSearchField field, bool right);

// A typed number as the store keys it: its leading decimal digits (after leading blanks),
// 0 when there are none, held to the signed 32-bit range.
int32_t TypedNumber(const std::string& text);

class AisInfoBrowser {
public:
    // `engine` holds the object store's AIS file open; null: the store is not open, and
    // every read finds nothing.
    void SetStore(rec::RecordEngine* engine) { engine_ = engine; }

    // From a typed key (UTF-8) in the field's index: up reads the first record whose key is
    // greater, down the last record whose key is smaller. True when a record was read.
    bool SearchTyped(AisSearchField field, const std::string& typed, bool up);
    // From the record whose MMSI is `shownMmsi`: up reads the next, down the previous record in
    // the field's index. Without such a record both read the first record whose MMSI is
    // greater. True when a record was read.
    bool StepFrom(AisSearchField field, int32_t shownMmsi, bool up);

    const objects::AisInfoRecord& Record() const { return buffer_; }
    // The record's texts, UTF-8, up to their terminating zero.
    std::string ShipName() const;
    std::string CallSign() const;

private:
    enum class Read { Equal, Greater, Less, Next, Previous };
    bool Take(Read how, int16_t index, const uint8_t* key);

    rec::RecordEngine* engine_ = nullptr;
    objects::AisInfoRecord buffer_{};
};

}  // namespace korvan::targets
