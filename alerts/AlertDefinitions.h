#pragma once
// The definition row of every alert type the station can raise: display text, indicator font
// size, category, identifier and whether acknowledging ends the alert. The rows are fixed data;
// a build picks the track-control or the change-course form of 540, 541 and 567 and fills in
// the warning minutes.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace korvan::alerts {

struct TAlarmBoxMsg {
    int32_t Type = 0;
    uint8_t StaysUntilRectified = 0;  // 0: acknowledging also ends the alert
    char Category = 'B';
    int32_t Identifier = 0;           // 0: own identifier (type + 10000, mnemonic "SRN")
    int32_t FontSize = 15;
    std::string Text;                 // "\n" splits two lines
};

// Which build a row belongs to.
enum class RowForm : uint8_t {
    Always,
    TrackControl,  // track control installed with autopilot type 3 or above
    ChangeCourse,  // every other installation
};

struct DefinitionRow {
    int32_t type;
    uint8_t stays;
    char category;
    int32_t fontSize;
    RowForm form;
    const char* text;  // "%d" stands for the warning minutes
};

// Every row in build order.
std::span<const DefinitionRow> DefinitionRowData();

// The rows of one build: the form of 540/541/567 chosen by `trackControlForm`, and "%d" in a
// text replaced by `warningMinutes` (the tc_warning setting plus 3).
std::vector<TAlarmBoxMsg> BuildDefinitionRows(bool trackControlForm, int32_t warningMinutes);

// Standard identifier of a type under the standard-identifier option. `instance` is -1 when
// the table leaves the instance as it is. `trackIdentifier` is the identifier to use instead
// when track control is available, the autopilot type is 2 or above and the autopilot steers
// in track mode (268 and 272 of the second set); 0 when the type has only one.
struct StandardIdentifier {
    int32_t type;
    int32_t identifier;
    int32_t instance;
    int32_t trackIdentifier;
};
std::optional<StandardIdentifier> FindStandardIdentifier(bool legacyMode2, int32_t type);

}  // namespace korvan::alerts
