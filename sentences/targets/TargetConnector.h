#pragma once
// Association of radar tracks with AIS targets. One ship can sit in the target table several
// times: as an AIS target, as a plain track of radar 1 and of radar 2, and as a radar's copy
// of the AIS target that the radar reports with a heading. The connector links these slots
// into groups, driven only by the identifiers the radars send: the MMSI with which a radar
// labels a target (TLB) and the correlation number of TTD target data. No geometry is used.
// Every member of a group carries the group's Association flags. Main thread only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace korvan::sentences {

// One association group.
struct target_connection_data {
    std::array<int32_t, 2> Corr{};        // per radar the correlation number of plain tracks; 0 none
    int32_t Mmsi = 0;                     // MMSI of the group; 0 none
    int32_t AisSlot = -1;                 // the AIS target of that MMSI
    std::array<int32_t, 2> HeadingSlot{-1, -1};  // per radar the radar target with a heading
    std::array<int32_t, 2> TrackSlot{-1, -1};    // per radar the radar target without a heading

    void Reset();
};

// Association flags written into Arpa_typ::Association.
enum AssociationFlag : uint8_t {
    kAssocRadar1Heading = 1,
    kAssocRadar1Track = 2,
    kAssocRadar2Heading = 4,
    kAssocRadar2Track = 8,
    kAssocAis = 16,
};

class target_connector {
public:
    std::map<int32_t, std::size_t> Index;                    // MMSI or member Number -> group position
    std::array<std::map<int32_t, std::size_t>, 2> CorrIndex; // per radar: correlation number -> group
    std::vector<target_connection_data> Groups;
    bool ShowAsAis = true;           // [Setup] show_ass_tgt_as_ais
    bool CorrIsTargetNumber = true;  // [Setup] ttd_corr_is_target_num
    bool LabelMode = false;          // radar targets 1 come as TTD (sentence kind 50)
    std::array<std::map<int32_t, int32_t>, 2> TtmNumbers;  // per radar: TTM number -> table Number

    // After a radar report changed a target's correlation or status, a new or status-changed
    // AIS vessel, or a TLB change. recursive is false from outside. Slots outside 0..1999 and
    // free slots are ignored.
    void AssociateTargets(int32_t slot, bool recursive);
    // The one-second pass: validates every group, drops empty ones, rebuilds the indexes.
    void Refresh();
    // Whether the slot is drawn as far as association is concerned.
    bool IsTargetShown(int32_t slot) const;
    // The next member of the slot's group whose display is on; -1 none.
    int32_t NextAssociated(int32_t slot) const;
    // For a radar target the AIS member of its group (-1 none); for other used slots the slot.
    int32_t AisPartnerOf(int32_t slot) const;
    // Maps a TTM target number of a radar to a table Number; ttmNumber -2 removes the first
    // entry whose value is tableNumber. radar other than 0 or 1: ignored.
    void SetTtmNumber(int32_t radar, int32_t tableNumber, int32_t ttmNumber);
    // The table Number of a radar's TTM target number, or -1.
    int32_t MapTtmNumber(int32_t radar, int32_t ttmNumber) const;
    void Clear();

    // Takes ShowAsAis, CorrIsTargetNumber and LabelMode from the loaded settings.
    void LoadSettings();

private:
    // Validates a group; returns whether a radar member is left.
    bool RefreshGroup(std::size_t g);
    int32_t GroupOf(int32_t key) const;  // group position of a key in Index, -1 none
    bool BelongsToGroup(int32_t slot, const target_connection_data& group) const;
};

// The single connector of the program.
target_connector& TargetConnector();

}  // namespace korvan::sentences
