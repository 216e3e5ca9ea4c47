/*
 * Keeps received AIS text messages in memory, newest first, and writes the ordinary ones to a text
 * file. Each change marks the store dirty and runs Refresh, which sorts, drops expired messages,
 * rebuilds the counts and MMSI sets that the queries read, picks the next free id and requests a
 * save. Tick counts down to that save and to the next refresh. Save, Refresh, Changed and Find
 * take no lock themselves; their callers here already hold it.
 */
#include "targets/AisMessageManager.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/win/AtomicWrite.h"
#include "platform/win/Trace.h"

namespace korvan::targets {

namespace {

// Not owned. Null until a store is connected, and null again when null is passed to
// ConnectAisMessageManager.
AISMessageManager* g_store = nullptr;

constexpr int32_t kFirstLocatingDevice = 30;
constexpr int32_t kFirstAtoN = 40;
constexpr int32_t kLastAtoN = 49;

// Ordinary messages are the ones that are saved, can be kept and count towards the class limits.
// The others exist only in memory.
bool Ordinary(int32_t stationType) { return stationType < kFirstLocatingDevice; }

// The lines of a text file ended by CR LF, LF or CR.
std::vector<std::string> Lines(const std::string& bytes) {
    // CR LF is one line end, and blank lines are kept as empty entries: "a", CR LF, LF, "b" gives
    // "a", "" and "b". A last line without an end still counts.
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

AISMessageManager* TheAisMessageManager() { return g_store; }
void ConnectAisMessageManager(AISMessageManager* store) { g_store = store; }

AISMessageManager::AISMessageManager(std::filesystem::path file, Clock clock)
    : file_(std::move(file)), clock_(std::move(clock)) {
    Load();
}

AISMessageManager::~AISMessageManager() {
    // Changes still waiting for their countdown are written now.
    std::scoped_lock guard(lock_);
    if (dirty_) Save();
}

void AISMessageManager::Load() {
    std::scoped_lock guard(lock_);
    std::ifstream in(file_, std::ios::binary);
    // A file that cannot be opened leaves the store empty. Lines that do not parse are skipped
    // below.
    if (!in) return;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::vector<std::string> lines = Lines(bytes.str());
    for (const std::string& line : lines)
        if (auto message = AISTextMessage::ParseLine(line)) messages_.push_back(std::move(*message));
    if (lines.empty()) return;
    Refresh();
    // Refresh may have marked the store dirty by dropping expired messages. Clearing the mark and
    // the countdown keeps loading from causing a save.
    dirty_ = false;
    saveCountdown_ = -1;
    if (!messages_.empty()) refreshCountdown_ = kRefreshSeconds;
}

bool AISMessageManager::Save() {
    if (!dirty_) return true;
    std::string bytes;
    for (const AISTextMessage& m : messages_)
        if (Ordinary(m.StationType)) bytes += m.FormatLine() + "\r\n";
    if (const win::WriteResult written = win::AtomicWriteFile(file_, bytes); !written) {
        win::LogError("AISMessageManager::Save", written.error);
        return false;  // stays dirty: the next save tries again
    }
    dirty_ = false;
    return true;
}

// Returns true while there are unsaved changes, and then asks for a save; this is also how a
// failed save gets another attempt. Sorting and erasing move the elements, so pointers from Find
// must not be used after it.
bool AISMessageManager::Refresh() {
    keptCount_ = addressedCount_ = broadcastCount_ = 0;
    withMessages_.clear();
    withUnread_.clear();
    std::stable_sort(messages_.begin(), messages_.end(),
                     [](const AISTextMessage& a, const AISTextMessage& b) { return a.Received > b.Received; });
    const double now = clock_();
    bool refreshDue = false;
    for (auto it = messages_.begin(); it != messages_.end();) {
        if (it->StationType >= kFirstAtoN && it->StationType <= kLastAtoN && now - it->Received > kAtoNMaxAgeDays) {
            it = messages_.erase(it);
            dirty_ = true;
            continue;
        }
        if (Ordinary(it->StationType)) {
            // Kept messages have their own count and take no room in the addressed or broadcast
            // class.
            if (it->Keep)
                ++keptCount_;
            else if (it->Addressed)
                ++addressedCount_;
            else
                ++broadcastCount_;
        } else if (it->StationType >= kFirstAtoN) {
            // Types from 40 up restart the refresh countdown, so expired messages go even when
            // nothing new arrives. Types 30 to 39 do not restart it.
            refreshDue = true;
        }
        if (!it->Read) withUnread_.insert(it->Mmsi);
        withMessages_.insert(it->Mmsi);
        ++it;
    }
    // Collected after the erasing, so ids of dropped messages are free again. The smallest unused
    // one is next: with 1, 2 and 4 in use it is 3.
    std::set<int32_t> ids;
    for (const AISTextMessage& m : messages_) ids.insert(m.Id);
    nextId_ = 1;
    while (ids.count(nextId_) != 0) ++nextId_;
    if (refreshDue) refreshCountdown_ = kRefreshSeconds;
    if (!dirty_) return false;
    RequestSave();
    return true;
}

void AISMessageManager::Changed() {
    dirty_ = true;
    Refresh();
}

AISTextMessage* AISMessageManager::Find(int32_t id) {
    auto it = std::find_if(messages_.begin(), messages_.end(), [id](const AISTextMessage& m) { return m.Id == id; });
    return it == messages_.end() ? nullptr : &*it;
}

const AISTextMessage* AISMessageManager::Find(int32_t id) const {
    return const_cast<AISMessageManager*>(this)->Find(id);
}

void AISMessageManager::AddMessage(uint32_t mmsi, int32_t stationType, bool addressed, const std::string& text) {
    std::scoped_lock guard(lock_);
    const double now = clock_();
    for (AISTextMessage& m : messages_) {
        // A repeat from the same station updates the existing message, whose id and read and keep
        // marks stay as they were. The return is needed because Changed reorders the vector this
        // loop runs over.
        if (m.Mmsi == mmsi && m.Text == text) {
            m.Received = now;
            m.StationType = stationType;
            m.Addressed = addressed;
            Changed();
            return;
        }
    }
    AISTextMessage added;
    added.Id = nextId_;
    added.Received = now;
    added.Mmsi = mmsi;
    added.StationType = stationType;
    added.Addressed = addressed;
    added.Text = text;
    // The counts come from the last Refresh, which follows every change. The test is >= because
    // releasing a kept message can lift its class above the limit.
    const bool full = Ordinary(stationType) && (addressed ? addressedCount_ : broadcastCount_) >= kClassLimit;
    if (full) {
        // The oldest message of the full class gives way: an unkept ordinary message with the
        // same addressing. Kept messages and those of other stations are never pushed out.
        auto oldest = messages_.end();
        for (auto it = messages_.begin(); it != messages_.end(); ++it) {
            if (!Ordinary(it->StationType) || it->Keep || it->Addressed != addressed) continue;
            if (oldest == messages_.end() || it->Received < oldest->Received) oldest = it;
        }
        if (oldest != messages_.end()) {
            *oldest = std::move(added);
            Changed();
            return;
        }
    }
    messages_.push_back(std::move(added));
    Changed();
}

bool AISMessageManager::Tick() {
    std::scoped_lock guard(lock_);
    bool result = false;
    // -1 means idle. A countdown of 3 fires on the third call, and it is reset first, so it fires
    // once per request.
    if (saveCountdown_ >= 0 && --saveCountdown_ <= 0) {
        saveCountdown_ = -1;
        Save();
        result = true;
    }
    if (refreshCountdown_ >= 0 && --refreshCountdown_ <= 0) {
        refreshCountdown_ = -1;
        result = Refresh();
    }
    return result;
}

uint8_t AISMessageManager::GetTargetMessageState(uint32_t mmsi) const {
    std::scoped_lock guard(lock_);
    // MMSI 0 asks about all stations together. The result is 2 with something unread, 1 when all
    // is read and 0 without messages.
    if (mmsi == 0) return !withUnread_.empty() ? 2 : (messages_.empty() ? 0 : 1);
    if (withUnread_.count(mmsi) != 0) return 2;
    return withMessages_.count(mmsi) != 0 ? 1 : 0;
}

void AISMessageManager::GetMessageList(uint32_t mmsi, std::vector<AISTextData>& list) const {
    std::scoped_lock guard(lock_);
    list.clear();
    // The entries are copies in the order left by the last Refresh, newest first, so they stay
    // valid when the store changes.
    for (const AISTextMessage& m : messages_)
        if (mmsi == 0 || m.Mmsi == mmsi) list.push_back(m);
}

AISTextData AISMessageManager::GetMessageData(int32_t id) const {
    std::scoped_lock guard(lock_);
    const AISTextMessage* m = Find(id);
    return m != nullptr ? static_cast<AISTextData>(*m) : AISTextData{};
}

std::string AISMessageManager::GetMessageText(int32_t id) const {
    std::scoped_lock guard(lock_);
    const AISTextMessage* m = Find(id);
    return m != nullptr ? m->Text : std::string();
}

void AISMessageManager::SetRead(int32_t id, bool read) {
    std::scoped_lock guard(lock_);
    AISTextMessage* m = Find(id);
    if (m == nullptr) return;
    m->Read = read;
    Changed();
}

void AISMessageManager::SetKeep(int32_t id, bool keep) {
    std::scoped_lock guard(lock_);
    // Tested before the message is looked up, so at the limit a keep request does nothing.
    // Releasing is not limited.
    if (keep && !CanKeepMore()) return;
    AISTextMessage* m = Find(id);
    if (m == nullptr) return;
    if (Ordinary(m->StationType)) {
        m->Keep = keep;
        // Keeping a message also marks it read; releasing it later does not make it unread again.
        if (keep) m->Read = true;
        dirty_ = true;
    }
    Refresh();
}

// Uses the count from the last Refresh, which covers ordinary kept messages only.
bool AISMessageManager::CanKeepMore() const { return keptCount_ < kClassLimit; }

void AISMessageManager::DeleteMessage(int32_t id) {
    std::scoped_lock guard(lock_);
    const auto before = messages_.size();
    // Removes the message even if it is kept, unlike the two bulk deletions, which ask through
    // includeKept.
    std::erase_if(messages_, [id](const AISTextMessage& m) { return m.Id == id; });
    if (messages_.size() != before) Changed();
}

void AISMessageManager::DeleteMessages(uint32_t mmsi, bool includeKept) {
    std::scoped_lock guard(lock_);
    const auto before = messages_.size();
    // MMSI 0 is compared like any other number here; it does not stand for all stations as it does
    // in GetMessageList.
    std::erase_if(messages_, [&](const AISTextMessage& m) { return m.Mmsi == mmsi && (includeKept || !m.Keep); });
    if (messages_.size() != before) dirty_ = true;
    Refresh();
}

void AISMessageManager::DeleteAllMessages(bool includeKept) {
    std::scoped_lock guard(lock_);
    const auto before = messages_.size();
    std::erase_if(messages_, [&](const AISTextMessage& m) { return includeKept || !m.Keep; });
    if (messages_.size() != before) dirty_ = true;
    Refresh();
}

size_t AISMessageManager::Count() const {
    std::scoped_lock guard(lock_);
    return messages_.size();
}

}  // namespace korvan::targets
