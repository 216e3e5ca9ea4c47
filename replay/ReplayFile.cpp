/*
 * Turns a date into a day-file path, appends a minute's records there and reads records back one
 * at a time. Appending starts on a raw descriptor, needed for the file type check and the cut, and
 * ends on a stdio stream that takes the descriptor over. Append failures come back as text built
 * from errno, whereas the readers simply yield nothing.
 */
#include "replay/ReplayFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/win/Paths.h"

namespace korvan::replay {

namespace {

std::string Failure(const char* what, const std::filesystem::path& file, int error)
{
    return std::string(what) + " " + file.string() + ": " + std::strerror(error);
}

}  // namespace

std::filesystem::path ReplayFileOf(const std::filesystem::path& programFolder, int year, int month, int day)
{
    // 2024, 3, 7 gives Replay\240307.rpl.
    char name[32];
    std::snprintf(name, sizeof name, "Replay\\%02d%02d%02d.rpl", year - 2000, month, day);
    return win::ResolveNoCase(programFolder, name);
}

AppendResult AppendReplayRecords(const std::filesystem::path& file, std::span<const ReplayRecord> records)
{
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // No O_TRUNC, so earlier minutes survive. A folder that could not be created shows up here as
    // a failed open.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return {false, Failure("cannot open", file, errno)};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = errno != 0 ? errno : EINVAL;
        ::close(fd);
        return {false, Failure("not a regular file:", file, error)};
    }
    // Whole records only: a torn tail goes before anything is appended after it.
    const off_t whole = st.st_size - st.st_size % off_t(kReplayRecordBytes);
    // A 50-byte file has whole = 40, so 10 bytes go. The seek is needed because the file is not
    // opened with O_APPEND and would be written from its start.
    if ((whole != st.st_size && ::ftruncate(fd, whole) != 0) || ::lseek(fd, whole, SEEK_SET) < 0) {
        const int error = errno;
        ::close(fd);
        return {false, Failure("cannot cut the torn record of", file, error)};
    }
    std::FILE* out = ::fdopen(fd, "wb");  // keeps the position: the file is not truncated
    if (out == nullptr) {
        const int error = errno;
        ::close(fd);
        return {false, Failure("cannot write", file, error)};
    }
    // Flushing here brings out a full disk while the descriptor is still open for the cut below.
    // An empty span counts as written.
    const bool written = std::fwrite(records.data(), kReplayRecordBytes, records.size(), out) == records.size() &&
                         std::fflush(out) == 0;
    // Saved before ftruncate and fclose can change errno.
    const int error = errno;
    if (!written) (void)!::ftruncate(fd, whole);  // nothing of this minute stays
    if (std::fclose(out) != 0 && written) return {false, Failure("cannot close", file, errno)};
    if (!written) return {false, Failure("cannot write", file, error)};
    return {true, {}};
}

ReplayFileReader::~ReplayFileReader() { Close(); }

bool ReplayFileReader::Open(const std::filesystem::path& file)
{
    Close();
    file_ = std::fopen(file.c_str(), "rbe");
    return file_ != nullptr;
}

void ReplayFileReader::Close()
{
    if (file_ != nullptr) std::fclose(file_);
    // Cleared so that a second Close or the destructor does not close the stream twice.
    file_ = nullptr;
}

std::optional<ReplayRecord> ReplayFileReader::Next()
{
    if (file_ == nullptr) return std::nullopt;
    ReplayRecord record;
    if (std::fread(&record, kReplayRecordBytes, 1, file_) != 1) return std::nullopt;
    return record;
}

std::vector<ReplayRecord> ReadReplayFile(const std::filesystem::path& file)
{
    std::vector<ReplayRecord> records;
    ReplayFileReader reader;
    if (!reader.Open(file)) return records;
    while (auto record = reader.Next()) records.push_back(*record);
    return records;
}

}  // namespace korvan::replay
