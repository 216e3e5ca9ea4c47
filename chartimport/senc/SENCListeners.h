#pragma once
// The listeners of a SENC job: the toolkit calls them on the worker thread while the job runs
// (stages, progress, messages) and reads back their cancel flag; the chart loading window reads
// their latest progress, takes the collected messages and cancels from the main thread. Every
// operation holds the listener's own lock for its whole work.
//
// A listener keeps at most kMaxQueuedMessages messages between two TakeMessages; older ones are
// dropped and counted (DroppedMessages), so that a job that nobody polls cannot fill memory.

#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "chartimport/senc/ToolkitCalls.h"
#include "outside/charttoolkit/builder/SencBuilder.h"
#include "outside/charttoolkit/Workspace.h"

namespace sorna {

struct SencProgress {
    int32_t fileIndex = 0;  // 1-based position of the source within the job's list
    int32_t fileCount = 0;
    int32_t stage = 0;      // the builder's stage (SencStageText)
    int32_t step = 0;       // 1-based step within the stage
    int32_t stepCount = 1;
    int32_t stepPercent = 0;  // 0..100 of the current step
    friend bool operator==(const SencProgress&, const SencProgress&) = default;
};

enum class SencMessageKind : int32_t { Builder = 1, Converter = 2, MakeSenc = 3, Stage = 4 };

struct CompilationMessage {
    SencMessageKind kind = SencMessageKind::Stage;
    int32_t code = 0;      // Builder: the toolkit's result code for the cell; else 0
    bool isError = false;  // Builder: always; Converter and MakeSenc: the tool's flag; Stage: never
    WideString text;       // Builder: the cell name; Converter, MakeSenc: the message; Stage: its text
    friend bool operator==(const CompilationMessage&, const CompilationMessage&) = default;
};

inline constexpr std::size_t kMaxQueuedMessages = 10000;

// The text of a builder stage; "Unknown stage" for a number without one.
WideString SencStageText(int32_t stage);
inline constexpr const char* kValidationStageText = "Verifying...";

// What both listeners hold, under their lock.
class SencJobRecord {
public:
    void GetProgress(SencProgress& out) const;
    void TakeMessages(std::vector<CompilationMessage>& out);
    void Cancel();
    // Messages dropped since the job began because the queue was full.
    std::size_t DroppedMessages() const;

protected:
    // Runs `change` under the lock; a failure inside gives the toolkit 0x80000002 and keeps
    // what was stored before.
    template <class Change>
    sdk::SDKResult Locked(Change&& change);
    void Append(CompilationMessage message);  // with the lock held

    mutable std::mutex mutex_;
    SencProgress progress_;
    std::deque<CompilationMessage> messages_;
    std::size_t dropped_ = 0;
    bool cancelled_ = false;
};

class SENCBuilderEventsListener final : public util::SDKComponentImpl<sdk::gdb::senc::ISENCBuilderCallback>, public SencJobRecord {
public:
    using CompilationMessage = sorna::CompilationMessage;

    sdk::SDKResult OnStage(const int32_t* stage, const int32_t* step, const int32_t* stepCount, const int32_t* percent,
                           bool* cancel) override;
    sdk::SDKResult OnBuilderMessage(const sdk::SDKResult* code, const sdk::SDKString* cell) override;
    sdk::SDKResult OnConverterMessage(const bool* isError, const sdk::SDKString* message) override;
    sdk::SDKResult OnMakeSencMessage(const bool* isError, const sdk::SDKString* message) override;
    // Called by the builder manager before each source of a job.
    void SetFilePosition(const int32_t* fileIndex, const int32_t* fileCount);

private:
    sdk::SDKResult ToolMessage(SencMessageKind kind, const bool* isError, const sdk::SDKString* message);
};

class SENCValidationEventsListener final : public util::SDKComponentImpl<sdk::gdb::IValidationProgress>, public SencJobRecord {
public:
    sdk::SDKResult OnProgress(int32_t step, double percent, bool* cancel) override;
};

}  // namespace sorna
