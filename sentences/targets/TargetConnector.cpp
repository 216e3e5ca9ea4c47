/*
 * Groups holds the association groups, while Index and CorrIndex only hold positions in it, so
 * whatever moves a group must rebuild both. AssociateTargets puts one slot into its group, pulls
 * in the other slots that match and ends in RefreshGroup, which drops members that no longer fit
 * and writes the flags into the target table. Refresh repeats that check for every group and
 * closes the gaps. The display queries change nothing and rely on the flags and positions these
 * two left behind.
 */
#include "sentences/targets/TargetConnector.h"

#include <cstring>

#include "core/settings/IniGlobals.h"
#include "sentences/targets/ArpaRecord.h"
#include "sentences/targets/TargetLinks.h"

namespace korvan::sentences {

namespace {

Arpa_typ& Slot(int32_t s) { return TargetTable[static_cast<size_t>(s)]; }

bool IsRadar(const Arpa_typ& t) { return t.Kind == kKindRadar; }
// The Number alone tells the radar: 3000 and above is index 1, everything below is index 0.
int RadarOf(const Arpa_typ& t) { return t.Number >= 3000 ? 1 : 0; }
bool HasHeading(const Arpa_typ& t) { return t.Dynamic.Heading < 4095; }
bool Tracking(const Arpa_typ& t) { return t.Status == 'T' || t.Status == 'Q'; }
// The Number that the correlation number points to within the target's own block of a thousand:
// Number 3005 with correlation 42 gives 3000 + 42 = 3042.
int32_t CorrKey(const Arpa_typ& t) { return t.Number / 1000 * 1000 + t.Dynamic.SourceFlags; }

void ClearAssociation(int32_t s) {
    if (s >= 0 && s < kTableSlots) Slot(s).Association = 0;
}

void CopyName(int32_t from, int32_t to) {
    std::memcpy(Slot(to).Name, Slot(from).Name, sizeof(Arpa_typ::Name));
}

}  // namespace

void target_connection_data::Reset() {
    Corr = {0, 0};
    Mmsi = 0;
    AisSlot = -1;
    HeadingSlot = {-1, -1};
    TrackSlot = {-1, -1};
}

target_connector& TargetConnector() {
    static target_connector connector;
    return connector;
}

void target_connector::LoadSettings() {
    ShowAsAis = core::IniGlobals.show_ass_tgt_as_ais;
    CorrIsTargetNumber = core::IniGlobals.ttd_corr_is_target_num;
    LabelMode = core::IniGlobals.ttdMode;
}

void target_connector::Clear() {
    Index.clear();
    CorrIndex[0].clear();
    CorrIndex[1].clear();
    Groups.clear();
    TtmNumbers[0].clear();
    TtmNumbers[1].clear();
}

// Keys are MMSIs and member Numbers alike, so a caller that needs an MMSI match has to compare the
// group's Mmsi as well.
int32_t target_connector::GroupOf(int32_t key) const {
    const auto it = Index.find(key);
    if (it == Index.end() || it->second >= Groups.size()) return -1;
    return static_cast<int32_t>(it->second);
}

// Members are tested in a fixed order, AIS, then heading and track per radar, because the test of
// a track depends on whether the heading slot of the same radar survived. `count` ends as the
// number of members left and decides whether flags are written.
bool target_connector::RefreshGroup(size_t g) {
    target_connection_data& group = Groups[g];
    int count = 0;
    // Takes the member by reference, so the group's own field becomes -1; the flags are cleared
    // first, while the slot number is still known.
    auto drop = [&](int32_t& member) {
        ClearAssociation(member);
        member = -1;
        --count;
    };
    if (group.AisSlot != -1) {
        ++count;
        const Arpa_typ& t = Slot(group.AisSlot);
        if (t.Number == -1 || t.Status == 'X' || t.Dynamic.Mmsi == 0 ||
            t.Dynamic.Mmsi != static_cast<uint32_t>(group.Mmsi))
            drop(group.AisSlot);
    }
    for (int r = 0; r < 2; ++r) {
        int32_t& heading = group.HeadingSlot[static_cast<size_t>(r)];
        if (heading != -1) {
            ++count;
            const Arpa_typ& t = Slot(heading);
            const uint32_t mmsi = t.Static.StaticMmsi;
            // A heading member must still carry the group's MMSI. Its correlation number counts
            // only when it is not a target number, and 0 is then accepted as not reported.
            if (t.Number == -1 || !Tracking(t) || mmsi == 0 || mmsi != static_cast<uint32_t>(group.Mmsi) ||
                (!CorrIsTargetNumber && t.Dynamic.SourceFlags != 0 &&
                 t.Dynamic.SourceFlags != group.Corr[static_cast<size_t>(r)]))
                drop(heading);
        }
        int32_t& track = group.TrackSlot[static_cast<size_t>(r)];
        if (track != -1) {
            ++count;
            const Arpa_typ& t = Slot(track);
            const uint32_t mmsi = t.Static.StaticMmsi;
            const uint8_t corr = t.Dynamic.SourceFlags;
            // A track may lack an MMSI, but then it needs both a correlation number and a heading
            // member of the same radar to hang on to. An MMSI that is present must be the group's.
            if (t.Number == -1 || !Tracking(t) || (mmsi == 0 && corr == 0) ||
                (mmsi != 0 && mmsi != static_cast<uint32_t>(group.Mmsi)) || (mmsi == 0 && heading == -1) ||
                (!CorrIsTargetNumber && corr != 0 && corr != group.Corr[static_cast<size_t>(r)])) {
                // Here an unlabelled track is known to have a heading member, since the test above
                // dropped it otherwise; Slot(heading) is therefore not read with -1.
                drop(track);
            } else if (mmsi == 0 && CorrIsTargetNumber && CorrKey(t) != Slot(heading).Number) {
                drop(track);
            }
        }
    }
    const bool radarLeft = group.HeadingSlot[0] != -1 || group.HeadingSlot[1] != -1 || group.TrackSlot[0] != -1 ||
                           group.TrackSlot[1] != -1;
    // An AIS target alone is no association, so it leaves with the last radar member.
    if (group.AisSlot != -1 && !radarLeft) drop(group.AisSlot);

    uint8_t flags = 0;
    // Flags need at least two members; a single one left over gets 0 and is treated as
    // unassociated. An AIS target with a track of radar 1 gives 16 + 2 = 18 on both.
    if (count >= 2) {
        if (group.HeadingSlot[0] != -1) flags |= kAssocRadar1Heading;
        if (group.TrackSlot[0] != -1) flags |= kAssocRadar1Track;
        if (group.HeadingSlot[1] != -1) flags |= kAssocRadar2Heading;
        if (group.TrackSlot[1] != -1) flags |= kAssocRadar2Track;
        if (group.AisSlot != -1) flags |= kAssocAis;
    }
    for (int32_t member : {group.AisSlot, group.HeadingSlot[0], group.TrackSlot[0], group.HeadingSlot[1],
                           group.TrackSlot[1]}) {
        if (member == -1) continue;
        Slot(member).Association = flags;
        if (flags != 0) Slot(member).Activated = 1;
    }
    return radarLeft;
}

bool target_connector::BelongsToGroup(int32_t s, const target_connection_data& group) const {
    const Arpa_typ& t = Slot(s);
    if (t.Kind == kKindAisVessel) return group.Mmsi != 0 && t.Number == group.Mmsi;
    if (!IsRadar(t)) return false;
    if (group.Mmsi != 0 && t.Static.StaticMmsi == static_cast<uint32_t>(group.Mmsi)) return true;
    const uint8_t corr = t.Dynamic.SourceFlags;
    if (corr == 0) return false;
    const int r = RadarOf(t);
    if (!CorrIsTargetNumber) return corr == group.Corr[static_cast<size_t>(r)];
    // The heading member is preferred as the partner; the track stands in only when this radar has
    // none.
    const int32_t partner = group.HeadingSlot[static_cast<size_t>(r)] != -1 ? group.HeadingSlot[static_cast<size_t>(r)]
                                                                            : group.TrackSlot[static_cast<size_t>(r)];
    return partner != -1 && CorrKey(t) == Slot(partner).Number;
}

// Works in three steps: recheck the group the slot was in, find or create the group it belongs to
// now and take its place there, then offer every other matching slot the same treatment. Only a
// radar target with an MMSI creates a group; unlabelled tracks and AIS vessels can only join one.
void target_connector::AssociateTargets(int32_t slot, bool recursive) {
    if (!IsUsedTargetSlot(slot)) return;
    Arpa_typ& t = Slot(slot);
    if (!recursive) {
        const int32_t g = GroupOf(t.Number);
        if (g >= 0) {
            // A copy, because RefreshGroup sets dropped members to -1 and their Numbers are still
            // needed to erase the keys. The dead group itself stays in Groups until Refresh, so
            // the positions of the others remain valid.
            const target_connection_data before = Groups[static_cast<size_t>(g)];
            if (!RefreshGroup(static_cast<size_t>(g))) {
                Index.erase(before.Mmsi);
                for (int r = 0; r < 2; ++r) {
                    for (int32_t member : {before.HeadingSlot[static_cast<size_t>(r)], before.TrackSlot[static_cast<size_t>(r)]})
                        if (member != -1) Index.erase(+Slot(member).Number);
                    if (!CorrIsTargetNumber && before.Corr[static_cast<size_t>(r)] != 0)
                        CorrIndex[static_cast<size_t>(r)].erase(before.Corr[static_cast<size_t>(r)]);
                }
            }
        }
    }
    int32_t g = -1;
    if (IsRadar(t)) {
        const size_t r = static_cast<size_t>(RadarOf(t));
        const int32_t corr = t.Dynamic.SourceFlags;
        const int32_t mmsi = static_cast<int32_t>(t.Static.StaticMmsi);
        if (mmsi != 0) {
            g = GroupOf(mmsi);
            if (g < 0) {
                target_connection_data group;
                group.Reset();
                group.Mmsi = mmsi;
                group.Corr[r] = corr;
                Groups.push_back(group);
                g = static_cast<int32_t>(Groups.size() - 1);
                Index[mmsi] = static_cast<size_t>(g);
                if (!CorrIsTargetNumber && corr != 0) CorrIndex[r][corr] = static_cast<size_t>(g);
            } else if (Groups[static_cast<size_t>(g)].Corr[r] != corr) {
                Groups[static_cast<size_t>(g)].Corr[r] = corr;
                if (!CorrIsTargetNumber && corr != 0) CorrIndex[r][corr] = static_cast<size_t>(g);
            }
        } else {
            // Without an MMSI the correlation number leads to the group, through CorrIndex or,
            // when it is a target number, through the Number it points to. If that finds nothing,
            // the group already indexed under the target's own Number is kept.
            if (!CorrIsTargetNumber && corr != 0) {
                const auto it = CorrIndex[r].find(corr);
                if (it != CorrIndex[r].end() && it->second < Groups.size()) g = static_cast<int32_t>(it->second);
            } else if (CorrIsTargetNumber) {
                g = GroupOf(CorrKey(t));
            }
            if (g < 0) g = GroupOf(t.Number);
            if (g >= 0 && !CorrIsTargetNumber && corr != 0) CorrIndex[r][corr] = static_cast<size_t>(g);
        }
        if (g >= 0) {
            target_connection_data& group = Groups[static_cast<size_t>(g)];
            // Each radar has one heading and one track place per group; a newcomer pushes out the
            // previous holder, whose flags are then cleared.
            int32_t displaced = -1;
            if (HasHeading(t)) {
                const bool wasHeading = group.HeadingSlot[r] == slot;
                // A target that has gained a heading gives up its track place, so that one slot
                // never fills both and is not counted twice.
                if (group.TrackSlot[r] == slot) group.TrackSlot[r] = -1;
                if (!wasHeading) displaced = group.HeadingSlot[r];
                group.HeadingSlot[r] = slot;
                // The AIS name is copied when the heading member joins; if the AIS target comes
                // later, the branch for vessels below copies it then.
                if (!wasHeading && group.AisSlot != -1) CopyName(group.AisSlot, slot);
            } else {
                if (group.HeadingSlot[r] == slot) group.HeadingSlot[r] = -1;
                if (group.TrackSlot[r] != slot) displaced = group.TrackSlot[r];
                group.TrackSlot[r] = slot;
            }
            if (displaced != -1 && displaced != slot) ClearAssociation(displaced);
            Index[+t.Number] = static_cast<size_t>(g);
        }
    } else if (t.Kind == kKindAisVessel) {
        g = GroupOf(t.Number);
        // The comparison rejects a group that was found only because a radar member's Number
        // equals this key.
        if (g >= 0 && Groups[static_cast<size_t>(g)].Mmsi == t.Number) {
            target_connection_data& group = Groups[static_cast<size_t>(g)];
            if (group.AisSlot != slot) {
                ClearAssociation(group.AisSlot);
                for (int32_t heading : group.HeadingSlot)
                    if (heading != -1) CopyName(slot, heading);
                group.AisSlot = slot;
            }
        } else {
            g = -1;
        }
    }
    // Recursive calls end here, so the scan below goes one level deep and flags are written once,
    // by the outer call.
    if (g < 0 || recursive) return;
    // A copy, since the recursive calls may append to Groups and move its storage, and may change
    // this group while the scan still compares against it.
    const target_connection_data snapshot = Groups[static_cast<size_t>(g)];
    for (int32_t i = 0; i < kTargetSlots; ++i) {
        if (i == slot || Slot(i).Number == -1) continue;
        if (BelongsToGroup(i, snapshot)) AssociateTargets(i, true);
    }
    RefreshGroup(static_cast<size_t>(g));
}

// Dropping a group shifts those behind it: if group 1 of 0, 1 and 2 goes, the old group 2 becomes
// 1. The indexes are therefore emptied and filled anew from the final positions.
void target_connector::Refresh() {
    Index.clear();
    CorrIndex[0].clear();
    CorrIndex[1].clear();
    std::vector<target_connection_data> kept;
    kept.reserve(Groups.size());
    for (size_t g = 0; g < Groups.size(); ++g) {
        if (RefreshGroup(g)) {
            kept.push_back(Groups[g]);
        } else {
            ClearAssociation(Groups[g].AisSlot);
        }
    }
    Groups.swap(kept);
    for (size_t g = 0; g < Groups.size(); ++g) {
        const target_connection_data& group = Groups[g];
        if (group.Mmsi != 0) Index[group.Mmsi] = g;
        for (size_t r = 0; r < 2; ++r) {
            if (!CorrIsTargetNumber && group.Corr[r] != 0) CorrIndex[r][group.Corr[r]] = g;
            for (int32_t member : {group.HeadingSlot[r], group.TrackSlot[r]})
                if (member != -1) Index[+Slot(member).Number] = g;
        }
    }
}

// A member is hidden when a member of higher rank is in its group and that one's display is on.
// With ShowAsAis the rank is radar 1 heading, radar 2 heading, AIS, radar 1 track, radar 2 track;
// without it both tracks come first, then both headings, then AIS. With flags 1 + 2 + 16 = 19 and
// all displays on, ShowAsAis leaves only the heading target of radar 1, otherwise only its track.
bool target_connector::IsTargetShown(int32_t slot) const {
    if (slot < 0 || slot >= kTableSlots) return false;
    const Arpa_typ& t = Slot(slot);
    const uint8_t f = t.Association;
    if (f == 0) return true;
    const bool r1 = TargetInputs.arpa1Shown, r2 = TargetInputs.arpa2Shown, ais = TargetInputs.aisShown;
    auto has = [f](uint8_t bits) { return (f & bits) != 0; };
    bool hidden = false;
    if (!IsRadar(t)) {
        hidden = ShowAsAis ? (r1 && has(1)) || (r2 && has(4)) : (r1 && has(1 | 2)) || (r2 && has(4 | 8));
    } else if (HasHeading(t)) {
        if (RadarOf(t) == 0)
            hidden = ShowAsAis ? false : (r1 && has(2)) || (r2 && has(8));
        else
            hidden = ShowAsAis ? (r1 && has(1)) : (r1 && has(1 | 2)) || (r2 && has(8));
    } else {
        if (RadarOf(t) == 0)
            hidden = ShowAsAis ? (r1 && has(1)) || (r2 && has(4)) || (ais && has(16)) : false;
        else
            hidden = ShowAsAis ? (r1 && has(1 | 2)) || (r2 && has(4)) || (ais && has(16)) : (r1 && has(2));
    }
    return !hidden;
}

int32_t target_connector::NextAssociated(int32_t slot) const {
    if (!IsUsedTargetSlot(slot)) return -1;
    const int32_t g = GroupOf(Slot(slot).Number);
    if (g < 0) return -1;
    const target_connection_data& group = Groups[static_cast<size_t>(g)];
    const std::array<int32_t, 5> members{group.HeadingSlot[0], group.TrackSlot[0], group.HeadingSlot[1],
                                         group.TrackSlot[1], group.AisSlot};
    const std::array<bool, 5> shown{TargetInputs.arpa1Shown, TargetInputs.arpa1Shown, TargetInputs.arpa2Shown,
                                    TargetInputs.arpa2Shown, TargetInputs.aisShown};
    int b = -1;
    for (int i = 0; i < 5; ++i)
        if (members[static_cast<size_t>(i)] == slot) b = i;
    if (b < 0) return -1;
    // Walks the places in a circle from the one after the slot. With b = 0, no radar 1 track,
    // radar 2 off and AIS on, step 1 stops at the empty place 1, and step 2 skips 2 and 3 and
    // returns the AIS slot. The fifth step comes back to the slot itself, which is the answer when
    // no other member qualifies and its own display is on.
    for (int step = 1; step <= 5; ++step) {
        const int c = (b + step) % 5;
        for (int p = c; p < 5; ++p) {
            if (!shown[static_cast<size_t>(p)]) continue;
            if (members[static_cast<size_t>(p)] != -1) return members[static_cast<size_t>(p)];
            break;
        }
    }
    return -1;
}

int32_t target_connector::AisPartnerOf(int32_t slot) const {
    if (!IsUsedTargetSlot(slot)) return -1;
    const Arpa_typ& t = Slot(slot);
    if (!IsRadar(t)) return slot;
    const int32_t g = GroupOf(t.Number);
    // The group may exist without an AIS member; AisSlot is then -1 too.
    return g < 0 ? -1 : Groups[static_cast<size_t>(g)].AisSlot;
}

void target_connector::SetTtmNumber(int32_t radar, int32_t tableNumber, int32_t ttmNumber) {
    if (radar != 0 && radar != 1) return;
    auto& map = TtmNumbers[static_cast<size_t>(radar)];
    if (ttmNumber == -2) {
        for (auto it = map.begin(); it != map.end(); ++it) {
            if (it->second == tableNumber) {
                map.erase(it);
                return;
            }
        }
        return;
    }
    // A TTM number that is already mapped gets the new table Number; two TTM numbers may lead to
    // the same one.
    map[ttmNumber] = tableNumber;
}

int32_t target_connector::MapTtmNumber(int32_t radar, int32_t ttmNumber) const {
    if (radar != 0 && radar != 1) return -1;
    const auto& map = TtmNumbers[static_cast<size_t>(radar)];
    const auto it = map.find(ttmNumber);
    return it == map.end() ? -1 : it->second;
}

}  // namespace korvan::sentences
