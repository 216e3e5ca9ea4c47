/*
 * Holds the fixed alert texts and standard identifiers, and turns them into what a caller needs
 * for one installation. Building walks the row table once, drops the rows of the form not in use
 * and puts the warning minutes into the texts. Identifier lookup is separate: it picks one of two
 * tables by mode and searches it by type, so a built row carries no standard identifier.
 * Everything here is constant data or a returned copy, so calls share no state and can come in any
 * order.
 */
#include "alerts/AlertDefinitions.h"

#include <array>

namespace korvan::alerts {
namespace {

// Types 540, 541 and 567 stand in the table twice, once as TC and once as CC, and a build keeps
// one of each pair. A type given only one of these forms would have no row in the other build; a
// type marked A must appear once, or both copies would be built.
constexpr RowForm A = RowForm::Always;
constexpr RowForm TC = RowForm::TrackControl;
constexpr RowForm CC = RowForm::ChangeCourse;

// type, stays until rectified, category, font size, form, text
constexpr DefinitionRow kRows[] = {
    {0, 0, 'B', 32, A, "ALARM"},
    {257, 1, 'A', 15, A, "Crossing\nSafety Contour"},
    {258, 0, 'A', 32, A, "Lost CPA"},
    {259, 1, 'A', 32, A, "Ship CPA"},
    {281, 0, 'A', 32, A, "Lost AIS"},
    {260, 0, 'A', 15, A, "Critical\nRoute Point"},
    {261, 1, 'A', 15, A, "Vessel\nOFF TRACK"},
    {262, 0, 'A', 15, A, "New WP\nChange Course"},
    {263, 1, 'B', 15, A, "Lost Sensor\nPosition 1"},
    {264, 1, 'B', 15, A, "Lost Sensor\nPosition 2"},
    {284, 1, 'B', 15, A, "ALL POSITION\nSENSORS LOST"},
    {274, 1, 'B', 15, A, "Lost Sensor\nHeading 1"},
    {275, 1, 'B', 15, A, "Lost Sensor\nHeading 2"},
    {285, 1, 'B', 15, A, "ALL HEADING\nSENSORS LOST"},
    {276, 1, 'B', 15, A, "Lost Sensor\nWater Speed"},
    {273, 1, 'B', 15, A, "Lost Monitor\nand buzzer"},
    {265, 1, 'B', 15, A, "Invalid datum\nPosition 1"},
    {266, 1, 'B', 15, A, "Invalid datum\nPosition 2"},
    {267, 1, 'A', 15, A, "Mariners\nDanger Object"},
    {268, 1, 'B', 15, A, "Heading difference\nlimit exeeded"},
    {272, 1, 'B', 15, A, "Pos sensors difference\nlimit exeeded"},
    {269, 0, 'A', 32, A, "NAVIGATOR"},
    {270, 1, 'B', 32, A, "LOST\nAUTOPILOT"},
    {271, 0, 'A', 15, A, "Final WP\nPassed"},
    {277, 1, 'B', 32, A, "Low Speed"},
    {282, 1, 'B', 15, A, "Ais vessel watch\narea alert"},
    {283, 1, 'A', 15, A, "Anchor\nWatch"},
    {524, 1, 'A', 15, A, "Area with\nspecial conditions"},
    {558, 1, 'B', 15, A, "Lost Sensor\nPosition 1"},
    {559, 1, 'B', 15, A, "Lost Sensor\nPosition 2"},
    {525, 1, 'B', 15, A, "Lost Sensor\nCOG/SOG 1"},
    {526, 1, 'B', 15, A, "Lost Sensor\nCOG/SOG 2"},
    {527, 1, 'B', 15, A, "Lost Sensor\nHeading 1"},
    {528, 1, 'B', 15, A, "Lost Sensor\nHeading 2"},
    {529, 1, 'B', 15, A, "Lost Sensor\nWater Speed"},
    {530, 0, 'B', 15, A, "Lost Sensor\nRadar Arpa 1"},
    {531, 0, 'B', 15, A, "Lost Sensor\nRadar Arpa 2"},
    {532, 0, 'B', 15, A, "Lost Sensor\nRadar Cursor 1"},
    {533, 0, 'B', 15, A, "Lost Sensor\nRadar Cursor 2"},
    {534, 1, 'B', 15, A, "Lost Sensor\nAIS"},
    {535, 0, 'B', 15, A, "Lost Sensor\nDepth"},
    {536, 1, 'B', 15, A, "Lost Sensor\nWind"},
    {537, 0, 'B', 15, A, "Lost Sensor\nRoute"},
    {538, 1, 'A', 15, A, "Navigational\nHazard"},
    {511, 0, 'B', 32, A, "ALARM"},
    {767, 0, 'B', 32, A, "WARNING"},
    {539, 1, 'B', 15, A, "Lost backup link\nto other KORVAN"},
    {540, 0, 'A', 15, TC, "WOP IN %d\nMINUTES OR LESS"},
    {541, 0, 'A', 15, TC, "WOP IN 30\nSECONDS OR LESS"},
    {567, 0, 'A', 15, TC, "TRACK END %d MINS"},
    {540, 0, 'A', 15, CC, "Change Course\nearly warning"},
    {541, 0, 'A', 15, CC, "Change Course\nLAST warning"},
    {567, 0, 'A', 15, CC, "Approaching final\nwaypoint"},
    {286, 0, 'A', 15, A, "WOP IN %d\nMINUTES OR LESS"},
    {287, 0, 'A', 15, A, "WOP IN 30\nSECONDS OR LESS"},
    {289, 0, 'A', 15, A, "TRACK END %d MINS"},
    {288, 0, 'A', 15, A, "TRACK CONTROL\nSTOPPED"},
    {542, 1, 'A', 32, A, "Ship CPA"},
    {547, 1, 'B', 15, A, "Lost network link\nto other ECDIS"},
    {548, 1, 'B', 15, A, "Target Buffer\nNear Full"},
    {549, 1, 'A', 15, A, "Target Buffer\nFull"},
    {550, 1, 'B', 15, A, "Ais vessel watch\narea alert"},
    {551, 1, 'A', 15, A, "Anchor\nWatch"},
    {552, 1, 'B', 15, A, "Sounder Position\nMismatch"},
    {553, 1, 'B', 15, A, "Lost chart\nsynchronization link"},
    {555, 1, 'B', 15, A, "Lost connection\nto KORVAN Keypad"},
    {556, 1, 'B', 15, A, "System Watchdog\nOffline"},
    {557, 1, 'B', 15, A, "Lost BAM\nConnection"},
    {560, 0, 'A', 15, A, "TRACK CONTROL\nSTOPPED"},
    {561, 1, 'B', 15, A, "Back-up Navigator\nalarm active"},
    {562, 1, 'B', 15, A, "Switch to Heading\nControl or Manual"},
    {563, 1, 'A', 15, A, "Course difference\nlimit exceeded"},
    {564, 1, 'B', 32, A, "Low Speed"},
    {565, 1, 'B', 32, A, "LOST\nAUTOPILOT"},
    {566, 1, 'B', 15, A, "Lost autopilot alert\ncommunication"},
    {568, 0, 'B', 15, A, "Valid Position\nSource is available"},
    {569, 0, 'B', 15, A, "Valid Speed Source\nis available"},
    {570, 0, 'A', 15, A, "Lost AIS\nAtoN"},
    {571, 0, 'A', 15, A, "Lost AIS\nlocating device"},
    {572, 0, 'B', 15, A, "Switch to\nManual Control"},
    {1025, 1, 'B', 15, A, "All time limited chart\nobjects shown"},
    {1026, 1, 'B', 15, A, "Refer to paper charts"},
    {1027, 1, 'B', 15, A, "Refer to paper charts or S52"},
    {1028, 1, 'B', 15, A, "Sleeping AIS target\nfilter is active"},
    {1029, 1, 'B', 15, A, "Sleeping AIS class B\nfilter is active"},
    {1030, 1, 'B', 15, A, "AIS lost target\nalert disabled"},
    {1032, 1, 'B', 15, A, "Refer to Navtex window"},
    {1033, 1, 'B', 15, A, "Area with\nspecial conditions"},
    {1034, 1, 'B', 15, A, "Navigational\nHazard"},
    {1035, 1, 'B', 15, A, "Lost Sensor\nHeading 1"},
    {1036, 1, 'B', 15, A, "Lost Sensor\nHeading 2"},
    {1037, 1, 'B', 15, A, "Lost VDR\nScreenshot link"},
    {1038, 1, 'B', 15, A, "Lost INS sensor\nIntegrity info"},
};

// Used in the instance column only; the last column uses 0 for no alternative. Where types share
// an identifier, the instance can tell them apart: in the second table 265 and 266 both give 3005,
// with instances 1 and 2. Types 570 and 571 both give 3052 with kNone, so there the table alone
// does not separate them.
constexpr int32_t kNone = -1;

// With the second mode setting on.
constexpr StandardIdentifier kStandardIds1[] = {
    {257, 171, kNone, 0}, {260, 174, kNone, 0}, {261, 172, kNone, 0},
    {265, 175, 1, 0},     {266, 175, 2, 0},     {524, 173, kNone, 0},
    {1033, 173, kNone, 0}, {556, 176, kNone, 0}, {558, 170, 1, 0},
    {559, 170, 2, 0},
};

// With the second mode setting off.
constexpr StandardIdentifier kStandardIds2[] = {
    {257, 3031, 1, 0},     {260, 3038, kNone, 0}, {261, 3024, 1, 0},     {262, 3028, kNone, 0},
    {265, 3005, 1, 0},     {266, 3005, 2, 0},     {267, 3031, 3, 0},     {268, 3013, 1, 3012},
    {271, 3028, kNone, 0}, {272, 3013, 2, 3012},  {273, 3002, 1, 0},     {276, 3014, 3, 0},
    {283, 3031, 2, 0},     {284, 3014, 1, 0},     {285, 3014, 2, 0},     {286, 3037, kNone, 0},
    {287, 3027, kNone, 0}, {288, 3007, kNone, 0}, {289, 3024, 2, 0},     {524, 3035, kNone, 0},
    {527, 3015, 3, 0},     {528, 3015, 4, 0},     {529, 3015, 5, 0},     {534, 3015, 6, 0},
    {536, 3016, 7, 0},     {538, 3035, 1, 0},     {540, 3038, 1, 0},     {541, 3028, 1, 0},
    {547, 3002, 2, 0},     {548, 3043, kNone, 0}, {549, 3042, kNone, 0}, {551, 3032, 2, 0},
    {552, 3078, 1, 0},     {553, 3002, 3, 0},     {556, 3062, 1, 0},     {557, 3002, 4, 0},
    {558, 3015, 1, 0},     {559, 3015, 2, 0},     {560, 3008, kNone, 0}, {561, 3078, 4, 0},
    {562, 3078, 2, 0},     {563, 3032, 1, 0},     {564, 3065, kNone, 0}, {565, 3002, 6, 0},
    {567, 3025, kNone, 0}, {568, 3078, 5, 0},     {569, 3078, 6, 0},     {570, 3052, kNone, 0},
    {571, 3052, kNone, 0}, {572, 3078, 3, 0},     {1026, 3079, 1, 0},    {1027, 3079, 2, 0},
    {1028, 3079, 3, 0},    {1029, 3079, 4, 0},    {1032, 3079, 5, 0},    {1033, 3036, kNone, 0},
    {1034, 3036, 1, 0},    {1035, 3016, 3, 0},    {1036, 3016, 4, 0},    {1037, 3003, 5, 0},
    {1038, 3016, 8, 0},
};

// Works on its own copy of the text, so the table keeps its marker for the next build. With 12
// minutes, "TRACK END %d MINS" becomes "TRACK END 12 MINS". Only the first marker is replaced.
std::string FillMinutes(std::string text, int32_t minutes) {
    const auto at = text.find("%d");
    // Texts without a marker come through unchanged; replacing at npos would throw. The 2 is the
    // length of "%d".
    if (at != std::string::npos) text.replace(at, 2, std::to_string(minutes));
    return text;
}

}  // namespace

// Gives the raw table: both forms of the paired types are in it and "%d" is still unfilled. The
// array is static, so the span stays valid for the whole run.
std::span<const DefinitionRow> DefinitionRowData() { return kRows; }

std::vector<TAlarmBoxMsg> BuildDefinitionRows(bool trackControlForm, int32_t warningMinutes) {
    // The form and the minutes are fixed into the result, so a change of either setting needs a
    // new build. The reserve covers the whole table, slightly more than is kept, so the vector
    // does not grow while filling.
    std::vector<TAlarmBoxMsg> rows;
    rows.reserve(std::size(kRows));
    // Names the form to leave out, so Always rows pass in both builds. With trackControlForm true,
    // 567 reads "TRACK END %d MINS" before filling; with false it reads "Approaching
    // final\nwaypoint". The minutes matter in both cases, since 286 and 289 are Always rows with a
    // marker.
    const RowForm skip = trackControlForm ? RowForm::ChangeCourse : RowForm::TrackControl;
    for (const DefinitionRow& row : kRows) {
        if (row.form == skip) continue;
        // The values follow the field order of TAlarmBoxMsg. The 0 is Identifier, meaning the
        // type's own identifier; it and the font size are both int32_t, so swapping them would
        // still compile.
        rows.push_back(TAlarmBoxMsg{row.type, row.stays, row.category, 0, row.fontSize,
                                    FillMinutes(row.text, warningMinutes)});
    }
    return rows;
}

std::optional<StandardIdentifier> FindStandardIdentifier(bool legacyMode2, int32_t type) {
    // The tables differ in length, so each is made a span before the choice; as plain arrays they
    // would decay to pointers and lose their size. Type 257 gives 171 with the instance left alone
    // from the first table, and 3031 with instance 1 from the second.
    const std::span<const StandardIdentifier> table =
        legacyMode2 ? std::span<const StandardIdentifier>(kStandardIds1)
                    : std::span<const StandardIdentifier>(kStandardIds2);
    // The search is linear and returns the first match, so row order is free but a type must stay
    // unique within its table.
    for (const StandardIdentifier& row : table)
        if (row.type == type) return row;
    // A normal result, not an error: 262 is only in the second table, and 258 is in neither.
    return std::nullopt;
}

}  // namespace korvan::alerts
