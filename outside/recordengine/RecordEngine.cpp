#include "outside/recordengine/RecordEngine.h"

#include "outside/recordengine/FileSet.h"
#include "outside/recordengine/Rebuild.h"

#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>

namespace korvan::rec {

namespace {

constexpr size_t kMaxVarRecord = size_t(1) << 20;

}  // namespace

RecordEngine::RecordEngine() = default;

RecordEngine::~RecordEngine() {
    if (inTransaction_) Abort();
    sets_.clear();
    dataOnly_.clear();
}

Status RecordEngine::Done(Status s, int16_t file) {
    lastStatus_ = s;
    if (s != kNoError) {
        lastFile_ = file;
    } else {
        lastText_.clear();
    }
    return s;
}

template <class F>
Status RecordEngine::Guard(int16_t file, F&& body) {
    try {
        return Done(body(), file);
    } catch (const sql::Error& e) {
        const Status s = Done(StatusOfSqlite(e.code), file);
        lastText_ = e.what();
        return s;
    } catch (const std::exception& e) {
        const Status s = Done(kReadError, file);
        lastText_ = e.what();
        return s;
    }
}

// ---- lifecycle

Status RecordEngine::InitISAM(int /*indexBuffers*/, int files, int /*nodeSectors*/) {
    if (!sets_.empty() || !dataOnly_.empty()) return Done(kFileNumberInUse);
    if (files <= 0 || files > 32767) return Done(kBadDefinition);
    initialised_ = true;
    maxFiles_ = files;
    return Done(kNoError);
}

Status RecordEngine::CloseISAM() {
    if (!initialised_) return Done(kNotInitialised);
    if (inTransaction_) Abort();
    sets_.clear();
    dataOnly_.clear();
    indexes_.clear();
    initialised_ = false;
    return Done(kNoError);
}

void RecordEngine::SetStatusLogFolder(std::filesystem::path folder) { statusFolder_ = std::move(folder); }

std::filesystem::path RecordEngine::StatusLogPath() const {
    return (statusFolder_.empty() ? std::filesystem::current_path() : statusFolder_) / "CTSTATUS.FCS";
}

// ---- file sets

FileSet* RecordEngine::SetOf(int16_t fileNumber) {
    auto it = sets_.find(fileNumber);
    return it == sets_.end() ? nullptr : it->second.get();
}

bool RecordEngine::IndexOf(int16_t index, IndexRef& out) {
    auto it = indexes_.find(index);
    if (it == indexes_.end()) return false;
    out = it->second;
    return true;
}

Status RecordEngine::CheckNumbers(const FileDef& def) const {
    if (!initialised_) return kNotInitialised;
    const int last = def.dataFileNumber + int(def.indexes.size());
    if (def.dataFileNumber < 0 || last >= maxFiles_) return kBadFileNumber;
    for (int n = def.dataFileNumber; n <= last; ++n) {
        const auto no = int16_t(n);
        if (sets_.count(no) || dataOnly_.count(no) || indexes_.count(no)) return kFileNumberInUse;
    }
    return kNoError;
}

void RecordEngine::AddSet(std::unique_ptr<FileSet> set) {
    const FileDef& def = set->Def();
    for (size_t i = 0; i < def.indexes.size(); ++i)
        indexes_[int16_t(def.dataFileNumber + 1 + int(i))] = {set.get(), int(i)};
    if (inTransaction_) set->EnterTransaction();
    sets_[def.dataFileNumber] = std::move(set);
}

Status RecordEngine::OpenFileSet(const FileDef& def) { return OpenOrCreate(def, false); }

Status RecordEngine::CreateFileSet(const FileDef& def) { return OpenOrCreate(def, true); }

Status RecordEngine::OpenOrCreate(const FileDef& def, bool create) {
    if (Status s = ValidateDefinition(def)) return Done(s, def.dataFileNumber);
    if (Status s = CheckNumbers(def)) return Done(s, def.dataFileNumber);
    OpenFailure why;
    auto set = create ? FileSet::Create(def, why) : FileSet::Open(def, why);
    if (!set) {
        Done(why.status, why.fileNumber);
        lastText_ = why.text;
        return why.status;
    }
    AddSet(std::move(set));
    return Done(kNoError);
}

Status RecordEngine::RebuildOrCompact(const FileDef& def, bool compact) {
    if (Status s = ValidateDefinition(def)) return Done(s, def.dataFileNumber);
    if (Status s = CheckNumbers(def)) return Done(s, def.dataFileNumber);
    RebuildOutcome outcome = RebuildFileSet(def, compact, callback_, callbackStep_);
    if (!outcome.statusLog.empty()) {
        std::ofstream log(StatusLogPath(), std::ios::app);
        const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
        for (const std::string& line : outcome.statusLog) log << stamp << ' ' << line << "\r\n";
    }
    Done(outcome.failure.status, outcome.failure.fileNumber);
    lastText_ = outcome.failure.text;
    return outcome.failure.status;
}

Status RecordEngine::RebuildIFile(const FileDef& def) { return RebuildOrCompact(def, false); }

Status RecordEngine::CompactIFile(const FileDef& def) { return RebuildOrCompact(def, true); }

Status RecordEngine::CloseFileSet(const FileDef& def) {
    auto it = sets_.find(def.dataFileNumber);
    if (it == sets_.end()) return Done(kBadFileNumber, def.dataFileNumber);
    const Status s = Guard(def.dataFileNumber, [&] {
        if (inTransaction_) it->second->EndTransaction(true);
        return kNoError;
    });
    for (size_t i = 0; i < it->second->Def().indexes.size(); ++i) indexes_.erase(int16_t(def.dataFileNumber + 1 + int(i)));
    sets_.erase(it);
    return s;
}

Status RecordEngine::SetCallbackOnRebuild(RebuildCallback callback, long step) {
    if (step < 0) return Done(kBadDefinition);
    callback_ = std::move(callback);
    callbackStep_ = step;
    return Done(kNoError);
}

Status RecordEngine::OpenDataFile(int16_t fileNumber, const std::filesystem::path& path, uint16_t /*mode*/) {
    if (!initialised_) return Done(kNotInitialised, fileNumber);
    if (fileNumber < 0 || fileNumber >= maxFiles_) return Done(kBadFileNumber, fileNumber);
    if (sets_.count(fileNumber) || dataOnly_.count(fileNumber) || indexes_.count(fileNumber))
        return Done(kFileNumberInUse, fileNumber);
    OpenFailure why;
    auto set = FileSet::OpenDataOnly(path.string(), fileNumber, why);
    if (!set) {
        Done(why.status, why.fileNumber);
        lastText_ = why.text;
        return why.status;
    }
    dataOnly_[fileNumber] = std::move(set);
    return Done(kNoError);
}

Status RecordEngine::CloseDataFile(int16_t fileNumber) {
    return Done(dataOnly_.erase(fileNumber) ? kNoError : kBadFileNumber, fileNumber);
}

// ---- information

namespace {

FileSet* AnyFile(std::map<int16_t, std::unique_ptr<FileSet>>& a, std::map<int16_t, std::unique_ptr<FileSet>>& b,
                 int16_t n) {
    if (auto it = a.find(n); it != a.end()) return it->second.get();
    if (auto it = b.find(n); it != b.end()) return it->second.get();
    return nullptr;
}

}  // namespace

long RecordEngine::GetFileInfo(int16_t fileNumber, int item) {
    FileSet* set = AnyFile(sets_, dataOnly_, fileNumber);
    if (!set || item != 3) {
        Done(kBadFileNumber, fileNumber);
        return -1;
    }
    if (!set->HasIndexes() && set->StoredLayout().empty()) {
        Done(kIfilNotStored, fileNumber);
        return -1;
    }
    Done(kNoError);
    return set->Def().fileMode;
}

long RecordEngine::StoredIfilSize(int16_t fileNumber) {
    FileSet* set = AnyFile(sets_, dataOnly_, fileNumber);
    if (!set) {
        Done(kBadFileNumber, fileNumber);
        return 0;
    }
    if (set->StoredLayout().empty()) {
        Done(kIfilNotStored, fileNumber);
        return 0;
    }
    Done(kNoError);
    return long(set->StoredLayout().size());
}

Status RecordEngine::StoredIfil(int16_t fileNumber, FileDef& out) {
    FileSet* set = AnyFile(sets_, dataOnly_, fileNumber);
    if (!set) return Done(kBadFileNumber, fileNumber);
    auto parsed = ParseLayoutText(set->StoredLayout());
    if (!parsed) return Done(kIfilNotStored, fileNumber);
    out = *parsed;
    out.fileName = set->Def().fileName;
    out.dataFileNumber = fileNumber;
    return Done(kNoError);
}

int RecordEngine::FileType(int16_t fileNumber) {
    const long mode = GetFileInfo(fileNumber, 3);
    if (mode < 0) return -1;
    return (mode & kVariableFlag) ? 2 : 1;
}

long RecordEngine::ActiveRecordCount(int16_t fileNumber) {
    FileSet* set = AnyFile(sets_, dataOnly_, fileNumber);
    if (!set) {
        Done(kBadFileNumber, fileNumber);
        return -1;
    }
    long n = -1;
    Guard(fileNumber, [&] {
        n = set->RecordCount();
        return kNoError;
    });
    return n;
}

int16_t RecordEngine::FreeFileNumber() const {
    for (int n = 0; n < maxFiles_; ++n) {
        const auto no = int16_t(n);
        if (!sets_.count(no) && !dataOnly_.count(no) && !indexes_.count(no)) return no;
    }
    return -1;
}

// ---- keys

Status RecordEngine::PrepareKey(int16_t index, std::span<uint8_t> key) {
    IndexRef ref;
    if (!IndexOf(index, ref)) return Done(kBadFileNumber, index);
    const IndexDef& def = ref.set->Def().indexes[size_t(ref.ordinal)];
    if (key.size() < def.keyLength) return Done(kBadDefinition, index);
    PrepareKeyInPlace(def, key.first(def.keyLength));
    return Done(kNoError);
}

Status RecordEngine::RecordKeyOf(int16_t index, std::span<const uint8_t> record, Key& out) {
    IndexRef ref;
    if (!IndexOf(index, ref)) return Done(kBadFileNumber, index);
    if (record.size() < ref.set->Def().recordLength) return Done(kBadRecordLength, index);
    out = RecordKey(ref.set->Def().indexes[size_t(ref.ordinal)], record, 0);
    return Done(kNoError);
}

long RecordEngine::KeyExists(int16_t index, std::span<const uint8_t> key) {
    IndexRef ref;
    if (!IndexOf(index, ref)) {
        Done(kBadFileNumber, index);
        return 0;
    }
    if (key.size() < ref.set->Def().indexes[size_t(ref.ordinal)].keyLength) {
        Done(kBadDefinition, index);
        return 0;
    }
    long pos = 0;
    Guard(index, [&] {
        pos = ref.set->KeyExists(ref.ordinal, key);
        return kNoError;
    });
    return pos;
}

// ---- reads

Status RecordEngine::KeyedRead(int16_t index, int seekKind, std::span<const uint8_t> key, std::span<uint8_t> buffer) {
    const auto seek = static_cast<Seek>(seekKind);
    IndexRef ref;
    if (!IndexOf(index, ref)) return Done(kBadFileNumber, index);
    const FileDef& def = ref.set->Def();
    const bool needsKey = seek != Seek::First && seek != Seek::Last;
    if (needsKey && key.size() < def.indexes[size_t(ref.ordinal)].keyLength) return Done(kBadDefinition, index);
    if (buffer.size() < def.recordLength) return Done(kBufferTooSmall, index);
    return Guard(index, [&] { return ref.set->Read(ref.ordinal, seek, key, buffer); });
}

Status RecordEngine::ReadEqual(int16_t index, std::span<const uint8_t> key, std::span<uint8_t> buffer) {
    return KeyedRead(index, int(Seek::Equal), key, buffer);
}
Status RecordEngine::ReadAtLeast(int16_t index, std::span<const uint8_t> key, std::span<uint8_t> buffer) {
    return KeyedRead(index, int(Seek::AtLeast), key, buffer);
}
Status RecordEngine::ReadGreater(int16_t index, std::span<const uint8_t> key, std::span<uint8_t> buffer) {
    return KeyedRead(index, int(Seek::Greater), key, buffer);
}
Status RecordEngine::ReadLess(int16_t index, std::span<const uint8_t> key, std::span<uint8_t> buffer) {
    return KeyedRead(index, int(Seek::Less), key, buffer);
}
Status RecordEngine::ReadAtMost(int16_t index, std::span<const uint8_t> key, std::span<uint8_t> buffer) {
    return KeyedRead(index, int(Seek::AtMost), key, buffer);
}
Status RecordEngine::FirstRecord(int16_t index, std::span<uint8_t> buffer) {
    return KeyedRead(index, int(Seek::First), {}, buffer);
}
Status RecordEngine::LastRecord(int16_t index, std::span<uint8_t> buffer) {
    return KeyedRead(index, int(Seek::Last), {}, buffer);
}

Status RecordEngine::StepRead(int16_t index, bool forward, std::span<uint8_t> buffer) {
    IndexRef ref;
    if (!IndexOf(index, ref)) return Done(kBadFileNumber, index);
    if (buffer.size() < ref.set->Def().recordLength) return Done(kBufferTooSmall, index);
    return Guard(index, [&] { return ref.set->Step(ref.ordinal, forward, buffer); });
}

Status RecordEngine::ReadNext(int16_t index, std::span<uint8_t> buffer) { return StepRead(index, true, buffer); }

Status RecordEngine::ReadPrevious(int16_t index, std::span<uint8_t> buffer) { return StepRead(index, false, buffer); }

// ---- writes

Status RecordEngine::InsertRecord(int16_t fileNumber, std::span<const uint8_t> buffer) {
    FileSet* set = SetOf(fileNumber);
    if (!set) return Done(kBadFileNumber, fileNumber);
    if (set->Def().Variable()) return Done(kBadDefinition, fileNumber);
    if (buffer.size() < set->Def().recordLength) return Done(kBadRecordLength, fileNumber);
    return Guard(fileNumber, [&] { return set->Insert(buffer.first(set->Def().recordLength)); });
}

Status RecordEngine::UpdateRecord(int16_t fileNumber, std::span<const uint8_t> buffer) {
    FileSet* set = SetOf(fileNumber);
    if (!set) return Done(kBadFileNumber, fileNumber);
    if (set->Def().Variable()) return Done(kBadDefinition, fileNumber);
    if (buffer.size() < set->Def().recordLength) return Done(kBadRecordLength, fileNumber);
    return Guard(fileNumber, [&] { return set->Update(buffer.first(set->Def().recordLength)); });
}

Status RecordEngine::RemoveRecord(int16_t fileNumber) {
    FileSet* set = SetOf(fileNumber);
    if (!set) return Done(kBadFileNumber, fileNumber);
    return Guard(fileNumber, [&] { return set->Remove(); });
}

Status RecordEngine::InsertVarRecord(int16_t fileNumber, std::span<const uint8_t> record) {
    FileSet* set = SetOf(fileNumber);
    if (!set) return Done(kBadFileNumber, fileNumber);
    if (!set->Def().Variable()) return Done(kBadDefinition, fileNumber);
    if (record.size() < set->Def().recordLength || record.size() > kMaxVarRecord) return Done(kBadRecordLength, fileNumber);
    return Guard(fileNumber, [&] { return set->Insert(record); });
}

Status RecordEngine::UpdateVarRecord(int16_t fileNumber, std::span<const uint8_t> record) {
    FileSet* set = SetOf(fileNumber);
    if (!set) return Done(kBadFileNumber, fileNumber);
    if (!set->Def().Variable()) return Done(kBadDefinition, fileNumber);
    if (record.size() < set->Def().recordLength || record.size() > kMaxVarRecord) return Done(kBadRecordLength, fileNumber);
    return Guard(fileNumber, [&] { return set->Update(record); });
}

Status RecordEngine::RemoveVarRecord(int16_t fileNumber) { return RemoveRecord(fileNumber); }

long RecordEngine::VarRecordLength(int16_t fileNumber) {
    FileSet* set = SetOf(fileNumber);
    if (!set) {
        Done(kBadFileNumber, fileNumber);
        return -1;
    }
    if (!set->HasCurrent()) {
        Done(kNoCurrentRecord, fileNumber);
        return -1;
    }
    Done(kNoError);
    return long(set->CurrentData().size());
}

Status RecordEngine::ReadVarRecord(int16_t fileNumber, std::span<uint8_t> buffer) {
    FileSet* set = SetOf(fileNumber);
    if (!set) return Done(kBadFileNumber, fileNumber);
    if (!set->HasCurrent()) return Done(kNoCurrentRecord, fileNumber);
    const auto& data = set->CurrentData();
    if (buffer.size() < data.size()) return Done(kBufferTooSmall, fileNumber);
    std::memcpy(buffer.data(), data.data(), data.size());
    return Done(kNoError);
}

Status RecordEngine::BatchRead(int16_t index, BatchRequest& request, std::span<uint8_t> buffer, uint16_t mode) {
    IndexRef ref;
    if (!IndexOf(index, ref)) return Done(kBadFileNumber, index);
    return Guard(index, [&] { return ref.set->Batch(ref.ordinal, request, buffer, mode); });
}

// ---- transactions

Status RecordEngine::Begin() {
    if (!initialised_) return Done(kNotInitialised);
    if (inTransaction_) return Done(kBadDefinition);
    inTransaction_ = true;
    for (auto& [no, set] : sets_) set->EnterTransaction();
    return Done(kNoError);
}

Status RecordEngine::Commit() { return EndTransaction(true); }

Status RecordEngine::Abort() { return EndTransaction(false); }

Status RecordEngine::EndTransaction(bool commit) {
    if (!inTransaction_) return Done(kBadDefinition);
    inTransaction_ = false;
    Status first = kNoError;
    for (auto& [no, set] : sets_) {
        FileSet* s = set.get();
        const Status st = Guard(no, [&] {
            s->EndTransaction(commit);
            return kNoError;
        });
        if (first == kNoError) first = st;
    }
    return Done(first);
}

}  // namespace korvan::rec
