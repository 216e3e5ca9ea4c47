/*
 * Plays a day file with one record of lookahead: opening reads until a record of the wanted minute
 * or later is buffered, and a step consumes records until the minute changes, which leaves the
 * next minute's first record in the buffer. A step first shows the time, then stores own ship and
 * targets, frees the slots the minute did not store, lets the decoder's handling follow and runs
 * the main pass last. An empty buffer means that nothing is left to play.
 */
#include "replay/VoyageReplay.h"

#include "replay/ReplayedState.h"
#include "sentences/decoder/SentenceHandlers.h"
#include "sentences/input/InputReading.h"
#include "sentences/targets/ArpaRecord.h"

namespace korvan::replay {

void VoyageReplay::ChooseDay(std::filesystem::path file, int year, int month, int day)
{
    file_ = std::move(file);
    year_ = year;
    month_ = month;
    day_ = day;
    ownShipReplayed_ = false;
}

bool VoyageReplay::OpenReplayAt(int minuteOfDay)
{
    // Tells the program of an end even when no file was open, so each attempt to open calls
    // ReplayEnded once.
    EndReplay();
    if (!reader_.Open(file_)) return false;
    while ((buffered_ = reader_.Next()))
        if (buffered_->MinuteOfDay >= minuteOfDay) return true;
    return false;
}

bool VoyageReplay::ReplayStep()
{
    if (!reader_.IsOpen() || !buffered_) return false;
    const uint16_t minute = buffered_->MinuteOfDay;
    program_.ShowReplayedMinute(year_, month_, day_, minute);
    // Starts empty for each minute, so a slot stored only by an earlier minute counts as not
    // replayed.
    replayedSlots_.assign(sentences::kTargetSlots, false);
    int flags = 0;
    while (buffered_ && buffered_->MinuteOfDay == minute) {
        Apply(*buffered_);
        // Chart and offset records raise the target flag too, although Apply skips them.
        flags |= KindOf(buffered_->RecordTag) == ReplayRecordKind::OwnShip ? sentences::kResultPrimaryPosition
                                                                            : sentences::kResultTargetsChanged;
        buffered_ = reader_.Next();
    }
    ForgetTargetsNotReplayed();
    // As a decoded sentence batch would: the own-ship update and the target refresh follow.
    sentences::HandleDecoderResult(flags & (sentences::kResultPrimaryPosition | sentences::kResultTargetsChanged), false);
    program_.RunMainPass();
    return buffered_.has_value();
}

void VoyageReplay::EndReplay()
{
    reader_.Close();
    buffered_.reset();
    program_.ReplayEnded();
}

void VoyageReplay::Apply(const ReplayRecord& record)
{
    switch (KindOf(record.RecordTag)) {
    case ReplayRecordKind::OwnShip:
        ApplyOwnShipRecord(record);
        ownShipReplayed_ = true;
        return;
    case ReplayRecordKind::Chart:
    case ReplayRecordKind::Offset: return;
    case ReplayRecordKind::AisTarget:
        if (program_.WatchedMmsi() == int64_t(record.RecordTag)) {
            // Forgotten at the first match, so later minutes of the same target leave the view
            // where it is.
            program_.ForgetWatchedMmsi();
            program_.CentreMainViewOn({record.Lon, record.Lat});
        }
        [[fallthrough]];
    case ReplayRecordKind::RadarTarget:
        if (const int slot = StoreTargetRecord(record); slot >= 0) replayedSlots_[size_t(slot)] = true;
        return;
    }
}

// A minute's records hold every target tracked in that minute: one the minute does not hold
// was no longer tracked, and goes (its age is held while replaying, so it would never expire).
void VoyageReplay::ForgetTargetsNotReplayed()
{
    for (int s = 0; s < sentences::kTargetSlots; ++s)
        if (sentences::IsUsedTargetSlot(s) && !replayedSlots_[size_t(s)]) sentences::FreeTargetSlot(s);
}

}  // namespace korvan::replay
