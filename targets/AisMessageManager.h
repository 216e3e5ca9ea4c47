#pragma once
// The AIS text message store: the safety-related text messages other AIS stations send to the
// own ship (addressed) or to everybody (broadcast), with the operator's read and keep marks.
//
// Classes by the sender's station type:
//   0..29  ordinary stations: kept in aistextmsgs.txt across restarts; at most 20 unkept
//          addressed, 20 unkept broadcast and 20 kept messages
//   30..39 locating devices: in memory only, deleted with their target
//   40..49 aids to navigation: in memory only, gone 18 minutes after their reception
//   50..   other stations: in memory only, until deleted
//
// One store for the whole run, made before the main window; every change is written at the
// next Tick (once a second), and a pending change at destruction. Every operation holds one
// re-entrant lock; callers are on the main thread.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "targets/AisTextMessage.h"

namespace korvan::targets {

class AISMessageManager {
public:
    static constexpr int kClassLimit = 20;          // unkept addressed, unkept broadcast, kept
    static constexpr double kAtoNMaxAgeDays = 0.0125;  // 18 minutes
    static constexpr int kRefreshSeconds = 10;

    // The program's clock as a day number (NowWithOffset in the program).
    using Clock = std::function<double()>;

    // Loads `file` when it exists.
    AISMessageManager(std::filesystem::path file, Clock clock);
    ~AISMessageManager();
    AISMessageManager(const AISMessageManager&) = delete;
    AISMessageManager& operator=(const AISMessageManager&) = delete;

    // A received message; the same text again from the same station updates the stored one.
    void AddMessage(uint32_t mmsi, int32_t stationType, bool addressed, const std::string& text);
    // The one-second step: a requested save and the periodic refresh. True when the message
    // states of the targets must be taken again.
    bool Tick();
    // 2 unread messages, 1 only read messages, 0 none; for MMSI 0 over all messages.
    uint8_t GetTargetMessageState(uint32_t mmsi) const;
    // The messages of an MMSI (all for 0), newest first; the list is emptied first.
    void GetMessageList(uint32_t mmsi, std::vector<AISTextData>& list) const;
    // All zero when there is no message with this id.
    AISTextData GetMessageData(int32_t id) const;
    std::string GetMessageText(int32_t id) const;
    void SetRead(int32_t id, bool read);
    // Keeping marks the message read; refused when 20 are kept already or the sender is a
    // locating device, an aid to navigation or another station (type 30 and above).
    void SetKeep(int32_t id, bool keep);
    bool CanKeepMore() const;
    void DeleteMessage(int32_t id);
    void DeleteMessages(uint32_t mmsi, bool includeKept);
    void DeleteAllMessages(bool includeKept);

    size_t Count() const;
    const std::filesystem::path& File() const { return file_; }

private:
    void Load();
    bool Save();
    void RequestSave() { saveCountdown_ = 1; }
    bool Refresh();
    void Changed();  // refresh, mark dirty, request a save
    AISTextMessage* Find(int32_t id);
    const AISTextMessage* Find(int32_t id) const;

    mutable std::recursive_mutex lock_;
    std::filesystem::path file_;
    Clock clock_;
    std::vector<AISTextMessage> messages_;  // newest first after every refresh
    int32_t nextId_ = 1;
    int keptCount_ = 0;
    int addressedCount_ = 0;  // unkept addressed ordinary messages
    int broadcastCount_ = 0;  // unkept broadcast ordinary messages
    std::set<uint32_t> withMessages_;
    std::set<uint32_t> withUnread_;
    bool dirty_ = false;
    int saveCountdown_ = -1;
    int refreshCountdown_ = -1;
};

// The store the program made, or null.
AISMessageManager* TheAisMessageManager();
// Connects the program's store (null: none). The caller keeps it alive.
void ConnectAisMessageManager(AISMessageManager* store);

}  // namespace korvan::targets
