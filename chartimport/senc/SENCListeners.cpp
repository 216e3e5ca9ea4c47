/*
 * Collects what the toolkit reports during a job and holds it for another thread to read. The
 * callbacks of both listeners go through Locked, which updates the progress and queues messages
 * under the record's mutex; the reader fetches them with GetProgress and TakeMessages. Cancel goes
 * the other way: it only sets a flag, which the next progress callback passes back to the toolkit.
 */
#include "chartimport/senc/SENCListeners.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <exception>
#include <utility>

namespace sorna {

namespace {

// Indexed by the toolkit's stage number, so the order is fixed. The two null entries, 14 and 15,
// hold the places of stages without a text and keep 16 and later in line.
constexpr std::array<const char*, 26> kStageTexts{
    "Reading source ENC database CATALOG.031",
    "Processing source ENC database CATALOG.031",
    "Processing source NavStick database",
    "Processing source ENC database",
    "Processing old SENC database",
    "Forming list of SENC updates",
    "Reading internal ENC database CATALOG.031",
    "Processing internal ENC database CATALOG.031",
    "Updating internal ENC database",
    "Updating internal ENC database CATALOG.031",
    "Saving internal ENC database CATALOG.031",
    "Updating list of SENC updates",
    "Generating temporary CATALOG.031",
    "Saving temporary CATALOG.031",
    nullptr,
    nullptr,
    "Generating temporary cells_to_delete.json",
    "Saving temporary cells_to_delete.json",
    "Running S-57 to SENC converter tool",
    "Running Make SENC tool",
    "Forming a list of cells to delete from SENC",
    "Forming a list of updates to delete from SENC",
    "Saving a list of SENC cells CRCs",
    "Copying SENC database",
    "Reading source AIO database CATALOG.031",
    "Processing source AIO database CATALOG.031",
};

WideString TextOf(const sdk::SDKString* text) { return text ? *text : WideString(); }

}  // namespace

WideString SencStageText(int32_t stage)
{
    // The sign is tested before the cast, since -1 would turn into a huge index. Stages -1, 14 and
    // 26 all give "Unknown stage".
    const char* text = stage >= 0 && std::size_t(stage) < kStageTexts.size() ? kStageTexts[std::size_t(stage)] : nullptr;
    return NarrowToWide(text ? text : "Unknown stage");
}

void SencJobRecord::GetProgress(SencProgress& out) const
{
    std::lock_guard lock(mutex_);
    out = progress_;
}

// Replaces the contents of `out` and empties the queue, so each message is delivered once. The
// count of dropped messages is not reset.
void SencJobRecord::TakeMessages(std::vector<CompilationMessage>& out)
{
    std::lock_guard lock(mutex_);
    out.assign(std::make_move_iterator(messages_.begin()), std::make_move_iterator(messages_.end()));
    messages_.clear();
}

void SencJobRecord::Cancel()
{
    std::lock_guard lock(mutex_);
    cancelled_ = true;
}

std::size_t SencJobRecord::DroppedMessages() const
{
    std::lock_guard lock(mutex_);
    return dropped_;
}

// Runs `change` with the lock held, which is why the callbacks can read cancelled_ directly.
// Standard exceptions, such as a failed allocation, become a result code and do not travel into
// the toolkit that made the callback.
template <class Change>
sdk::SDKResult SencJobRecord::Locked(Change&& change)
{
    try {
        std::lock_guard lock(mutex_);
        // Work on copies, so that a failure half-way keeps the stored state whole.
        SencProgress progress = progress_;
        std::vector<CompilationMessage> added;
        change(progress, added);
        for (auto& message : added) Append(std::move(message));
        progress_ = progress;
        return sdk::SDK_OK;
    } catch (const std::exception&) {
        return sdk::SDK_E_GENERAL;
    }
}

// The caller must hold mutex_. At the limit the oldest message makes room for the new one, so a
// reader that falls behind keeps the latest messages and memory stays bounded.
void SencJobRecord::Append(CompilationMessage message)
{
    if (messages_.size() >= kMaxQueuedMessages) {
        messages_.pop_front();
        ++dropped_;
    }
    messages_.push_back(std::move(message));
}

sdk::SDKResult SENCBuilderEventsListener::OnStage(const int32_t* stage, const int32_t* step, const int32_t* stepCount,
                                                  const int32_t* percent, bool* cancel)
{
    if (!stage || !step || !stepCount || !percent) return sdk::SDK_E_POINTER;
    return Locked([&](SencProgress& progress, std::vector<CompilationMessage>& added) {
        // Compared before the new stage is stored, so a message is queued only on a change:
        // reports 18, 18, 19 after stage 5 queue two.
        if (*stage != progress.stage) added.push_back({SencMessageKind::Stage, 0, false, SencStageText(*stage)});
        progress.stage = *stage;
        progress.step = *step;
        progress.stepCount = *stepCount;
        progress.stepPercent = *percent;
        if (cancel) *cancel = cancelled_;
    });
}

sdk::SDKResult SENCBuilderEventsListener::OnBuilderMessage(const sdk::SDKResult* code, const sdk::SDKString* cell)
{
    return Locked([&](SencProgress&, std::vector<CompilationMessage>& added) {
        // Always marked as an error; a missing code is stored as 0 and a missing cell as empty
        // text.
        added.push_back({SencMessageKind::Builder, code ? *code : 0, true, TextOf(cell)});
    });
}

sdk::SDKResult SENCBuilderEventsListener::ToolMessage(SencMessageKind kind, const bool* isError, const sdk::SDKString* message)
{
    return Locked([&](SencProgress&, std::vector<CompilationMessage>& added) {
        added.push_back({kind, 0, isError && *isError, TextOf(message)});
    });
}

sdk::SDKResult SENCBuilderEventsListener::OnConverterMessage(const bool* isError, const sdk::SDKString* message)
{
    return ToolMessage(SencMessageKind::Converter, isError, message);
}

sdk::SDKResult SENCBuilderEventsListener::OnMakeSencMessage(const bool* isError, const sdk::SDKString* message)
{
    return ToolMessage(SencMessageKind::MakeSenc, isError, message);
}

// A null pointer leaves that value as it was. The values are copied before the call returns, so
// the caller may pass the addresses of locals.
void SENCBuilderEventsListener::SetFilePosition(const int32_t* fileIndex, const int32_t* fileCount)
{
    Locked([&](SencProgress& progress, std::vector<CompilationMessage>&) {
        if (fileIndex) progress.fileIndex = *fileIndex;
        if (fileCount) progress.fileCount = *fileCount;
    });
}

sdk::SDKResult SENCValidationEventsListener::OnProgress(int32_t step, double percent, bool* cancel)
{
    return Locked([&](SencProgress& progress, std::vector<CompilationMessage>& added) {
        if (step != progress.step) added.push_back({SencMessageKind::Stage, 0, false, NarrowToWide(kValidationStageText)});
        // Truncated towards zero; a value that is no number counts as 0.
        const double bounded = percent == percent ? std::clamp(percent, -1e9, 1e9) : 0.0;
        // Replaces the whole record, file position included, so the step comparison above has to
        // come first.
        progress = {1, 1, 4, step, step, static_cast<int32_t>(bounded)};
        if (cancel) *cancel = cancelled_;
    });
}

}  // namespace sorna
